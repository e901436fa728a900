# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64). The posix-threads
# variant gives GoogleTest and the tests std::thread and std::mutex. The compiler's runtime is
# linked as DLLs (libstdc++-6, libgcc_s_seh-1, libwinpthread-1), as the Qt DLLs are: one runtime
# in the process. scripts/wine-env puts their folder and Qt's on Wine's PATH; the package copies
# them beside the program.
#
#   cmake -S . -B build/mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#     -DCMAKE_PREFIX_PATH="$(scripts/build-qt-mingw)"
#
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SORVANTA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SORVANTA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SORVANTA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SORVANTA_MINGW_TRIPLET}-windres)

# The Qt for Windows (CMAKE_PREFIX_PATH) is searched as a root too.
set(CMAKE_FIND_ROOT_PATH /usr/${SORVANTA_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest and GoogleTest's test discovery run the .exe files through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
