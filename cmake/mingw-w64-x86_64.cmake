# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the POSIX thread
# model, which std::thread and std::mutex need). Programs link the C and C++
# runtimes statically, so that an .exe runs without any mingw DLL beside it.
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Libraries built for Windows elsewhere (expat, GoogleTest) are passed by
# their paths (EXPAT_LIBRARY, GTest_DIR, ...); tools/windows-check does so.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LOOTFORGE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LOOTFORGE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LOOTFORGE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${LOOTFORGE_MINGW_TRIPLE}-windres)

# Headers and libraries come from the mingw-w64 tree only, never from the
# host's /usr/include; programs (the build's own tools) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${LOOTFORGE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs built here run under Wine when CTest or GoogleTest's
# discovery starts them.
find_program(LOOTFORGE_WINE NAMES wine64 wine-stable wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(LOOTFORGE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LOOTFORGE_WINE})
endif()
