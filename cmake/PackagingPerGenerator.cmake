# Read by CPack for each generator: the zip unpacks into a folder of its own
# name; the installer has a folder chosen by the player instead.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
