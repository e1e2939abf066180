# glutwacht_add_library(NAME SOURCES...): the library of one folder of the
# project, its headers included as "folder/Header.h" from the project's root.
function(glutwacht_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  glutwacht_set_warnings(${name})
endfunction()
