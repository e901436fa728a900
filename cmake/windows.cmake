# The Windows build: the whole program with the link over user32 and the GIS's atom library (the
# Win32 link platform and the native link window) in place of the socket layer, and the tests
# that run under Wine. The layers above the link are the same as on Linux. Needs a Qt 6 for
# Windows (CMAKE_PREFIX_PATH; scripts/build-qt-mingw makes one for the cross build) and a PROJ for
# Windows (scripts/build-proj-mingw): the sheet checks of a sheet opened again use it.
add_subdirectory(src/geometry)
add_subdirectory(src/codepage)
add_subdirectory(src/gislink)
add_subdirectory(src/winmsg)
add_subdirectory(src/dataset)
find_package(PROJ CONFIG REQUIRED)
add_subdirectory(src/crs)
add_subdirectory(src/sheets)
# PROJ's database: share/proj of the PROJ found, or its package folder (vcpkg keeps both there).
# The program looks for it in the folder "proj" beside itself (main_win32.cpp), where the package
# puts it; so does the build, for the programs it makes.
find_file(SORVANTA_PROJ_DB proj.db HINTS "${PROJ_DIR}/../../../share/proj" "${PROJ_DIR}"
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT SORVANTA_PROJ_DB)
  message(FATAL_ERROR "no proj.db beside the PROJ for Windows found in ${PROJ_DIR}")
endif()
file(COPY ${SORVANTA_PROJ_DB} DESTINATION ${CMAKE_BINARY_DIR}/proj)

# The sheet checks the main window lists, linked into the program (Linux loads them as a module).
add_library(sheet_checks_run STATIC src/sheet_checks_run.cpp)
target_include_directories(sheet_checks_run PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(sheet_checks_run PUBLIC dataset PRIVATE sheets)
add_library(sheet_findings STATIC src/sheet_findings_linked.cpp)
target_include_directories(sheet_findings PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(sheet_findings PUBLIC dataset PRIVATE sheet_checks_run)

find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_subdirectory(src/desktop)
add_subdirectory(src/shell)
add_subdirectory(src/capture)
add_subdirectory(src/capture_pages)

# The link window the shell asks for, over the native one (the shell's interface is plain C++).
add_library(win32_link_window_host STATIC src/win32_link_window_host.cpp)
target_include_directories(win32_link_window_host PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(win32_link_window_host PUBLIC winmsg_win32)

# Which page follows which: the shell's pages and the capture pages put together.
add_library(wizard_pages STATIC src/wizard_pages.cpp)
target_link_libraries(wizard_pages PUBLIC shell capture_pages)

# A desktop program: no console window of its own.
add_executable(sorvanta WIN32 src/main_win32.cpp src/program_start.cpp src/test_hook_none.cpp)
target_link_libraries(sorvanta PRIVATE win32_link_window_host wizard_pages shell desktop winmsg_win32 sheet_findings)

if(SORVANTA_BUILD_TESTS)
  enable_testing()
  # Debian's googletest sources, built with the cross compiler; empty: an installed GoogleTest
  # (vcpkg, MSYS2, a Visual Studio build).
  set(SORVANTA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build, or empty")
  if(SORVANTA_GOOGLETEST_SOURCE AND EXISTS ${SORVANTA_GOOGLETEST_SOURCE}/CMakeLists.txt)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${SORVANTA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    foreach(lib gtest gtest_main gmock gmock_main)
      if(NOT TARGET GTest::${lib})
        add_library(GTest::${lib} ALIAS ${lib})
      endif()
    endforeach()
  else()
    find_package(GTest REQUIRED)
  endif()
  # sis's engine, for the capture pages' suites that run it in the test process.
  add_subdirectory(sis/engine)
  # The tests are listed when ctest runs, under Wine, so that building needs no Wine prefix.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  add_subdirectory(tests)
endif()

# Last, once every target exists: every target links only what the layers table lets it.
include(cmake/layers.cmake)
sorvanta_check_layers(PRODUCT_FOLDERS src sis tools)
