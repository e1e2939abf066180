# Windows, 64 bits, with Debian's MinGW-w64 (package g++-mingw-w64-x86-64-posix):
# the build whose tests run under Debian's wine64.
set(GLUTWACHT_MINGW_TRIPLET x86_64-w64-mingw32)
set(GLUTWACHT_WINE_LOADER wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
