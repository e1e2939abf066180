# Installs the build into a fresh prefix and compares what landed there with
# installed-files.txt, the sample game's and the fonts' source folders; the
# programs must be executable and the manual a PDF. With INSTALLED=ON the files
# are there already (a package's unpacked tree) and only compared.
# Usage: cmake -D BUILD_DIR=… -D PREFIX=… -D SOURCE_DIR=… -D MAN_PAGES=ON|OFF [-D INSTALLED=ON]
#        -P check-install.cmake
if(NOT INSTALLED)
  file(REMOVE_RECURSE ${PREFIX})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install ist gescheitert (${status}):\n${errors}")
  endif()
endif()

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/installed-files.txt expected REGEX "^[^#]")
if(NOT MAN_PAGES)
  list(FILTER expected EXCLUDE REGEX "^share/man/")
endif()
set(demo ${SOURCE_DIR}/resources/demo/game)
file(GLOB_RECURSE demo_files RELATIVE ${demo} LIST_DIRECTORIES false ${demo}/*)
list(TRANSFORM demo_files PREPEND share/glutwacht/demo/)
file(GLOB font_licences RELATIVE ${SOURCE_DIR}/resources/fonts
     ${SOURCE_DIR}/resources/fonts/*-COPYRIGHT.txt)
list(TRANSFORM font_licences PREPEND share/doc/glutwacht/fonts/)
list(APPEND expected ${demo_files} ${font_licences})

file(GLOB_RECURSE installed RELATIVE ${PREFIX} LIST_DIRECTORIES false ${PREFIX}/*)
set(missing ${expected})
list(REMOVE_ITEM missing ${installed})
set(unexpected ${installed})
list(REMOVE_ITEM unexpected ${expected})
if(missing OR unexpected)
  list(JOIN missing "\n  " missing)
  list(JOIN unexpected "\n  " unexpected)
  message(FATAL_ERROR "Die Installation in ${PREFIX} weicht ab.\n"
                      "Fehlt:\n  ${missing}\nUnerwartet:\n  ${unexpected}")
endif()

foreach(program glutwacht glutwacht-cli)
  execute_process(COMMAND test -x ${PREFIX}/bin/${program} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "bin/${program} ist nicht ausführbar")
  endif()
endforeach()
file(READ ${PREFIX}/share/doc/glutwacht/Glutwacht.pdf head LIMIT 5 HEX)
if(NOT head STREQUAL "255044462d")  # "%PDF-"
  message(FATAL_ERROR "share/doc/glutwacht/Glutwacht.pdf ist kein PDF")
endif()
list(LENGTH installed count)
message(STATUS "${count} Dateien, jede an ihrem Ort")
