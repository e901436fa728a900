# The layers that link no Qt, and the check that keeps them so: at the end of configure, every
# library or program named here has its whole link closure walked, and a Qt target met on the way
# stops the configure with the chain of targets that led to it.

set(SORVANTA_PLAIN_TARGETS
  geometry modules codepage gislink dataset capture_rules segment_capture winmsg winmsg_link
  crs sheets sis_engine sis_trace trace_arguments sis_inprocess sis_server sis_review sis_world_file sis_placing gislink_send_args gislink-send
  test_support wizard_drawing fuzz_interpreter_harness capture_entry_tests capture_segment_rules_tests capture_step_tests capture_pass_rule_tests pass_model_tests sis_review_tests river_network_tests)

# The names a target's link entries stand for, its own and its users': generator expressions such
# as $<LINK_ONLY:x> unwrapped.
function(sorvanta_link_entries out target)
  set(entries "")
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(linked ${target} LINK_LIBRARIES)
    if(linked)
      list(APPEND entries ${linked})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND entries ${interface})
  endif()
  set(names "")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "\\$<[A-Z_]+:([^>]*)>" "\\1" entry "${entry}")
    string(REPLACE "$<" "" entry "${entry}")
    string(REPLACE ">" "" entry "${entry}")
    if(entry)
      list(APPEND names ${entry})
    endif()
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

function(_sorvanta_reaches_qt target chain out)
  get_property(seen GLOBAL PROPERTY _SORVANTA_PLAIN_SEEN)
  if(target IN_LIST seen)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _SORVANTA_PLAIN_SEEN ${target})
  sorvanta_link_entries(names ${target})
  foreach(name IN LISTS names)
    if(name MATCHES "^Qt[0-9]*::")
      set(${out} "${chain} -> ${name}" PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${name})
      _sorvanta_reaches_qt(${name} "${chain} -> ${name}" found)
      if(found)
        set(${out} "${found}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Fails the configure when a plain target reaches Qt; a name that is no target here (a Windows
# configure builds fewer) is passed over.
function(sorvanta_check_plain_targets)
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      continue()
    endif()
    set_property(GLOBAL PROPERTY _SORVANTA_PLAIN_SEEN "")
    _sorvanta_reaches_qt(${target} ${target} found)
    if(found)
      message(FATAL_ERROR "${target} must link no Qt; its link closure reaches it:\n  ${found}")
    endif()
  endforeach()
endfunction()
