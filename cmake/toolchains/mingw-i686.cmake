# Windows, 32 bits, with Debian's MinGW-w64 (package g++-mingw-w64-i686-posix):
# the release build players install, a 32-bit program like the game.
set(GLUTWACHT_MINGW_TRIPLET i686-w64-mingw32)
set(GLUTWACHT_WINE_LOADER wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
