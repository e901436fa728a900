# The Windows build: the link client, its Win32 platform, the code page conversion and their
# tests. The rest of the program (the socket layer, the Qt windows) is Linux's so far;
# docs/windows.md says what porting it needs.
add_subdirectory(src/codepage)
add_subdirectory(src/gislink)
add_subdirectory(src/winmsg)
# The link window the shell asks for, over the native one (the shell's interface is plain C++).
add_library(win32_link_window_host STATIC src/win32_link_window_host.cpp)
target_include_directories(win32_link_window_host PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(win32_link_window_host PUBLIC winmsg_win32)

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
  # The tests are listed when ctest runs, under Wine, so that building needs no Wine prefix.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  add_subdirectory(tests)
endif()
