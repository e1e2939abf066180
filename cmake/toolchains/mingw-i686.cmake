# Windows, 32 bits, with Debian's MinGW-w64 (package g++-mingw-w64-i686-posix):
# the release build players install, a 32-bit program like the game.
set(GLUTWACHT_MINGW_TRIPLET i686-w64-mingw32)
# Its tests run through scripts/wine32, which runs a 32-bit Windows program on
# any x86-64 machine: with wine32 where the kernel runs 32-bit code, emulated
# where it does not.
get_filename_component(GLUTWACHT_WINE_RUNNER ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine32 ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
