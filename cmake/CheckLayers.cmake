# A build step that fails when a folder includes a header of a folder it does
# not link: the layers point one way, and the link lines alone cannot catch a
# header-only use against them.
add_custom_target(check_layers ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/check-layers.cmake
  COMMENT "Checking that every folder includes only the folders below it"
  VERBATIM)
