# The texts' catalogs, one per language (po/*.po, gettext's format): checked and compiled by
# msgfmt, and built into every program as arrays of bytes, so that no file beside a program can
# go missing and no library the Windows build lacks is needed.
find_program(GLUTWACHT_MSGFMT msgfmt REQUIRED)

set(GLUTWACHT_CATALOGS ${PROJECT_SOURCE_DIR}/po/de.po ${PROJECT_SOURCE_DIR}/po/en.po)
set(_catalog_folder ${PROJECT_BINARY_DIR}/generated/text)
set(GLUTWACHT_CATALOGS_INCLUDE ${_catalog_folder}/Catalogs.inc)
add_custom_command(
  OUTPUT ${GLUTWACHT_CATALOGS_INCLUDE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_catalog_folder}
  COMMAND ${GLUTWACHT_MSGFMT} --check --output-file=${_catalog_folder}/de.mo
          ${PROJECT_SOURCE_DIR}/po/de.po
  COMMAND ${GLUTWACHT_MSGFMT} --check --output-file=${_catalog_folder}/en.mo
          ${PROJECT_SOURCE_DIR}/po/en.po
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${GLUTWACHT_CATALOGS_INCLUDE}
          -DGERMAN=${_catalog_folder}/de.mo -DENGLISH=${_catalog_folder}/en.mo
          -P ${PROJECT_SOURCE_DIR}/cmake/embed-catalogs.cmake
  DEPENDS ${GLUTWACHT_CATALOGS} ${PROJECT_SOURCE_DIR}/cmake/embed-catalogs.cmake
  COMMENT "Compiling the texts' catalogs"
  VERBATIM)
