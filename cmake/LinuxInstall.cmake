# Where `cmake --install` puts Glutwacht on Linux, each file where the system
# looks for it (GNUInstallDirs): the programs, the menu entry and its icons, the
# AppStream metadata, the manual pages, the shell completion, the manual and
# the documentation, and the sample game that --demo copies (looked for in
# <prefix>/share/glutwacht/demo). Included by gui/CMakeLists.txt, which knows
# the manual PDFs (German and English) and the icons' sizes.

include(GNUInstallDirs)
include(Metainfo)

# The documentation folder is named after the programs, not the project (as
# GNUInstallDirs' DOCDIR would be: share/doc/Glutwacht).
set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/glutwacht)
set(demo_dir ${CMAKE_INSTALL_DATADIR}/glutwacht/demo)
# The manual pages name both folders as the installed system has them: the
# prefix, which `cmake --install --prefix` and a package choose only when they
# install, stands in the built pages as a mark that the install replaces.
set(man_prefix_mark "%%GLUTWACHT_PREFIX%%")
set(GLUTWACHT_DOC_FOLDER ${man_prefix_mark}/${doc_dir})
set(GLUTWACHT_DEMO_FOLDER ${man_prefix_mark}/${demo_dir})

set(linux_resources ${PROJECT_SOURCE_DIR}/resources/linux)
# The id of the desktop file and of the AppStream metadata, as gui/Program.cpp names it.
set(app_id io.github.glutwacht.Glutwacht)

install(TARGETS glutwacht RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${GLUTWACHT_RESOURCES}/demo/game/ DESTINATION ${demo_dir})

# The icons bear the application's id, as the desktop entry and the software
# centres look for them.
foreach(size IN LISTS icon_sizes)
  install(FILES ${linux_resources}/icons/hicolor/${size}x${size}/apps/glutwacht.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${app_id}.png)
endforeach()
install(FILES ${linux_resources}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(GLUTWACHT_HOMEPAGE "https://github.com/glutwacht/glutwacht" CACHE STRING
    "The project's home page, for the AppStream metadata")
set(GLUTWACHT_SCREENSHOT_URL
    "https://raw.githubusercontent.com/glutwacht/glutwacht/main/docs/screenshot.png" CACHE STRING
    "Web address of docs/screenshot.png as published, for the AppStream metadata")
set(metainfo ${PROJECT_BINARY_DIR}/linux/${app_id}.metainfo.xml)
glutwacht_write_metainfo(${linux_resources}/${app_id}.metainfo.xml.in ${metainfo}
                         "${GLUTWACHT_SCREENSHOT_URL}")
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${linux_resources}/completions/glutwacht-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME glutwacht-cli)
install(FILES ${linux_resources}/completions/_glutwacht-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)

# The change log as Debian keeps it (compressed, without a time stamp) and the
# copyright in Debian's machine-readable form, beside the other documents.
set(changelog_gz ${PROJECT_BINARY_DIR}/linux/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
                   COMMAND sh -c "gzip -9nc < \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/CHANGELOG.md
                           ${changelog_gz}
                   DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md VERBATIM)
add_custom_target(glutwacht_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} ${linux_resources}/copyright DESTINATION ${doc_dir})

file(GLOB font_licences ${GLUTWACHT_RESOURCES}/fonts/*-COPYRIGHT.txt)
install(FILES ${manual_pdf} ${manual_pdf_en} ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE
              ${PROJECT_SOURCE_DIR}/docs/cli.md
        DESTINATION ${doc_dir})
# The window carries the fonts; their licence goes with them.
install(FILES ${font_licences} DESTINATION ${doc_dir}/fonts)

# The manual pages, set from their scdoc sources, with the version and the
# folders of this build: in English (docs/man/), and in German (docs/man/de/)
# under the folder man looks in on a German system.
find_program(GLUTWACHT_SCDOC scdoc)
set(GLUTWACHT_MAN_PAGES OFF)
if(GLUTWACHT_SCDOC)
  set(GLUTWACHT_MAN_PAGES ON)
  set(man_pages)
  set(installed_pages ${PROJECT_BINARY_DIR}/man/installed)
  foreach(language IN ITEMS en de)
    if(language STREQUAL "en")
      set(language_folder "")
    else()
      set(language_folder ${language}/)
    endif()
    set(installed_${language})
    foreach(page glutwacht glutwacht-cli)
      set(source ${PROJECT_BINARY_DIR}/man/${language_folder}${page}.1.scd)
      set(page_file ${PROJECT_BINARY_DIR}/man/${language_folder}${page}.1)
      configure_file(${PROJECT_SOURCE_DIR}/docs/man/${language_folder}${page}.1.scd ${source} @ONLY)
      add_custom_command(
        OUTPUT ${page_file}
        COMMAND sh -c "\"$0\" < \"$1\" > \"$2\"" ${GLUTWACHT_SCDOC} ${source} ${page_file}
        DEPENDS ${source}
        COMMENT "Setting the manual page ${page}(1) ${language}"
        VERBATIM)
      list(APPEND man_pages ${page_file})
      list(APPEND installed_${language} ${installed_pages}/${language_folder}${page}.1.gz)
    endforeach()
  endforeach()
  add_custom_target(glutwacht_man_pages ALL DEPENDS ${man_pages})
  install(CODE "
    foreach(page ${man_pages})
      file(READ \"\${page}\" text)
      string(REPLACE \"${man_prefix_mark}\" \"\${CMAKE_INSTALL_PREFIX}\" text \"\${text}\")
      file(RELATIVE_PATH name \"${PROJECT_BINARY_DIR}/man\" \"\${page}\")
      file(WRITE \"${installed_pages}/\${name}\" \"\${text}\")
      # Compressed as Debian's policy asks, without a time stamp, so that
      # every install of one build is byte for byte the same.
      execute_process(COMMAND gzip -9nf \"${installed_pages}/\${name}\")
    endforeach()")
  install(FILES ${installed_en} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${installed_de} DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
else()
  message(WARNING "scdoc not found: the manual pages are neither built nor installed")
endif()

if(GLUTWACHT_BUILD_TESTS)
  # An install into a fresh prefix, its list of files, and each file checked
  # by the tool its readers use. A tool that is missing skips its test.
  set(tests ${PROJECT_SOURCE_DIR}/tests/install)
  set(prefix ${PROJECT_BINARY_DIR}/tests/install/prefix)
  add_test(NAME linux_install_layout
           COMMAND ${CMAKE_COMMAND} -D BUILD_DIR=${PROJECT_BINARY_DIR} -D PREFIX=${prefix}
                   -D SOURCE_DIR=${PROJECT_SOURCE_DIR} -D MAN_PAGES=${GLUTWACHT_MAN_PAGES}
                   -P ${tests}/check-install.cmake)
  set_tests_properties(linux_install_layout PROPERTIES FIXTURES_SETUP linux_install)

  add_test(NAME linux_desktop_file_valid
           COMMAND ${tests}/with-tool.sh desktop-file-validate
                   ${prefix}/${CMAKE_INSTALL_DATADIR}/applications/${app_id}.desktop)
  add_test(NAME linux_metainfo_valid
           COMMAND ${tests}/with-tool.sh appstreamcli validate --pedantic --no-net
                   ${prefix}/${CMAKE_INSTALL_DATADIR}/metainfo/${app_id}.metainfo.xml)
  add_test(NAME linux_metainfo_with_screenshot_valid
           COMMAND ${tests}/metainfo-with-screenshot.sh ${PROJECT_SOURCE_DIR}
                   ${PROJECT_BINARY_DIR}/tests/install/screenshot)
  add_test(NAME linux_documented_options
           COMMAND ${tests}/documented-options.sh ${prefix} ${GLUTWACHT_MAN_PAGES})
  add_test(NAME linux_bash_completion
           COMMAND ${tests}/with-tool.sh bash ${tests}/bash-completion.sh ${prefix})
  add_test(NAME linux_zsh_completion
           COMMAND ${tests}/with-tool.sh zsh ${tests}/zsh-completion.zsh ${prefix})
  set_tests_properties(linux_desktop_file_valid linux_metainfo_valid linux_documented_options
                       linux_bash_completion linux_zsh_completion
                       PROPERTIES FIXTURES_REQUIRED linux_install SKIP_RETURN_CODE 77)
  set_tests_properties(linux_metainfo_with_screenshot_valid PROPERTIES SKIP_RETURN_CODE 77)
  # The completions' checks read the programs' German help, whatever the machine's language;
  # the documented options ask for each language themselves.
  set_tests_properties(linux_bash_completion linux_zsh_completion
                       PROPERTIES ENVIRONMENT "LANGUAGE=de")
  add_test(NAME linux_debian_package
           COMMAND ${tests}/debian-package.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}
                   ${PROJECT_BINARY_DIR}/tests/install/deb ${GLUTWACHT_MAN_PAGES})
  set_tests_properties(linux_debian_package PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
  if(GLUTWACHT_MAN_PAGES)
    add_test(NAME linux_man_pages_render
             COMMAND ${tests}/man-pages-render.sh ${prefix} ${PROJECT_VERSION})
    set_tests_properties(linux_man_pages_render PROPERTIES FIXTURES_REQUIRED linux_install
                                                           SKIP_RETURN_CODE 77)
  endif()
endif()
