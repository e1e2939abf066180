# What both MinGW-w64 toolchains share; GLUTWACHT_MINGW_TRIPLET names the target.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${GLUTWACHT_MINGW_TRIPLET})

# The posix flavour of the compiler, whose C++ library has std::thread and the
# other parts of the standard that the win32 flavour leaves out.
set(CMAKE_C_COMPILER ${GLUTWACHT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GLUTWACHT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${GLUTWACHT_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GLUTWACHT_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own runtime goes into every program, so that a program runs
# without MinGW's DLLs beside it, on Windows and under Wine alike.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Tests run as Windows programs under Wine: a 32-bit build through the
# runner its toolchain names (GLUTWACHT_WINE_RUNNER), a 64-bit one with the
# loader of its width (GLUTWACHT_WINE_LOADER, wine64), which Debian keeps
# outside PATH.
if(GLUTWACHT_WINE_RUNNER)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GLUTWACHT_WINE_RUNNER})
else()
  find_program(GLUTWACHT_WINE NAMES ${GLUTWACHT_WINE_LOADER} PATHS /usr/lib/wine NO_DEFAULT_PATH)
  if(GLUTWACHT_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${GLUTWACHT_WINE})
  endif()
endif()
