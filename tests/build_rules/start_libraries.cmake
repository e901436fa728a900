# Fails when the program names one of the libraries it must load only when first used (for sis
# PROJ at the first conversion and GDAL at the first scan read through its module; for the
# wizard those of its sheet tools module) among those loaded at its start:
# `cmake -DPROGRAM=... -DREADELF=... -DLATE="proj;gdal" -P start_libraries.cmake`.
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read ${PROGRAM}'s dynamic section")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
foreach(entry IN LISTS needed)
  foreach(late IN LISTS LATE)
    if(entry MATCHES "\\[lib${late}[.-]")
      message(FATAL_ERROR "${PROGRAM} loads ${entry} at its start: a call of it was added that the program's on-demand loading does not pass on")
    endif()
  endforeach()
endforeach()
message(STATUS "${PROGRAM} needs: ${needed}")
