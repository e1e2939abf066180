# The header-only libraries the command-line program and its tests use: CLI11,
# nlohmann's JSON and stb (whose PNG reader checks the previews), from Debian's packages.
#
# A native build finds them as installed. A Windows build uses the same headers
# as they are, but cannot put /usr/include on its include path, where the host's
# C library would shadow MinGW's: it links each library's own folder into a
# folder of the build tree and includes that.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(CLI11 REQUIRED)
  find_package(nlohmann_json REQUIRED)
  find_path(GLUTWACHT_STB_INCLUDE_DIR stb/stb_image.h REQUIRED)
  return()
endif()

set(GLUTWACHT_HOST_INCLUDE_DIR /usr/include CACHE PATH
    "Where the host keeps the header-only libraries for the Windows build")
set(_glutwacht_headers ${CMAKE_BINARY_DIR}/header-only)
foreach(library CLI nlohmann stb)
  if(NOT EXISTS ${GLUTWACHT_HOST_INCLUDE_DIR}/${library})
    message(FATAL_ERROR "Header-only library ${library} not found in ${GLUTWACHT_HOST_INCLUDE_DIR}; "
                        "install libcli11-dev, nlohmann-json3-dev and libstb-dev")
  endif()
  file(MAKE_DIRECTORY ${_glutwacht_headers})
  file(CREATE_LINK ${GLUTWACHT_HOST_INCLUDE_DIR}/${library} ${_glutwacht_headers}/${library} SYMBOLIC)
endforeach()

add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_glutwacht_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES ${_glutwacht_headers})
set(GLUTWACHT_STB_INCLUDE_DIR ${_glutwacht_headers})
