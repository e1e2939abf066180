# What a Windows player downloads: a portable zip and an installer, both from
# `cmake --build --preset windows-i686 --target package`.
# The zip holds the two programs, the sample game beside them (where --demo
# looks), the README for players in German and English, the licence and the fonts' licences.
# All of it in the component "windows", the one the packages hold: the
# programs lie flat beside the sample game, not in the bin/ of a plain install.
install(TARGETS glutwacht glutwacht-cli RUNTIME DESTINATION . COMPONENT windows)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/demo/game/ DESTINATION demo COMPONENT windows)
install(FILES ${PROJECT_SOURCE_DIR}/resources/windows/LIESMICH.txt
              ${PROJECT_SOURCE_DIR}/resources/windows/README.txt DESTINATION . COMPONENT windows)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT windows)
install(FILES ${PROJECT_SOURCE_DIR}/resources/fonts/EBGaramond-COPYRIGHT.txt
        DESTINATION Schriftarten COMPONENT windows)

# A Unicode installer of the programs' width: NSIS's amd64 stubs make the
# 64-bit one, which Wine runs wherever it runs the 64-bit programs.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(package_system win64)
  set(CPACK_NSIS_DEFINES "Target amd64-unicode")
else()
  set(package_system win32)
  set(CPACK_NSIS_DEFINES "Unicode true")
endif()
# Each installer installs below the Program Files of its own width, which is
# what $PROGRAMFILES names in each. Not $PROGRAMFILES64: CPack sets the target
# only after InstallDir, so that the 64-bit installer read it as a 32-bit one
# does and installed into "Program Files (x86)".
set(program_files "$PROGRAMFILES")

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};Glutwacht;windows;/")
set(CPACK_PACKAGE_NAME Glutwacht)
set(CPACK_PACKAGE_VENDOR "Glutwacht")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Glutwacht-${PROJECT_VERSION}-${package_system})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Schaltet Feuer, Götter, Seuchen und Wetter in den Szenarien von Caesar IV ab oder zu")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Glutwacht)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Glutwacht)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackagingPerGenerator.cmake)
set(CPACK_STRIP_FILES OFF)  # the release programs are stripped when linked

# The installer: per machine under Program Files, a Start menu entry, listed in
# the system's programs list with its uninstaller, in German or English.
set(CPACK_NSIS_INSTALL_ROOT "${program_files}")
set(CPACK_NSIS_DISPLAY_NAME "Glutwacht ${PROJECT_VERSION}")
set(CPACK_NSIS_PACKAGE_NAME "Glutwacht")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/images/glutwacht.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/images/glutwacht.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME glutwacht.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_MENU_LINKS
    "glutwacht.exe" "Glutwacht"
    "$(GlutwachtReadmeFile)" "$(GlutwachtReadmeLink)")
set(CPACK_NSIS_UNINSTALL_NAME Deinstallieren)
# Before the uninstaller removes a file it offers to put the edited scripts back.
# (CPack writes the value into its configuration unescaped: hence \\\".)
string(APPEND CPACK_NSIS_DEFINES
       "\n!include \\\"${PROJECT_SOURCE_DIR}/resources/windows/uninstall-restore.nsh\\\"")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "Call un.GlutwachtRestoreScripts")

# The installer's and uninstaller's own texts (the uninstaller's question and log, the Start
# menu's entries, the template's two messages) are the catalog's entries for the installer: the
# build makes them LangStrings of both languages, which the script includes once its languages
# are declared.
set(template_folder ${PROJECT_BINARY_DIR}/packaging)
set(installer_texts ${template_folder}/installer-texts.nsh)
find_program(GLUTWACHT_MSGEXEC msgexec REQUIRED)
add_custom_command(
  OUTPUT ${installer_texts}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${template_folder}
  COMMAND ${CMAKE_COMMAND} -E env MSGEXEC=${GLUTWACHT_MSGEXEC}
          sh ${PROJECT_SOURCE_DIR}/resources/windows/installer-texts.sh
          ${PROJECT_SOURCE_DIR}/po/en.po ${installer_texts}
  DEPENDS ${PROJECT_SOURCE_DIR}/po/en.po ${PROJECT_SOURCE_DIR}/resources/windows/installer-texts.sh
  COMMENT "Making the installer's texts of the catalog"
  VERBATIM)
add_custom_target(glutwacht_installer_texts ALL DEPENDS ${installer_texts})

# CPack's installer script offers every language it knows; Glutwacht's installer speaks German
# and English, as the programs do. The script is CPack's own, with the list of languages cut down
# to those two, a choice between them at the start (the system's language preselected: German on
# a German Windows, English on every other), and the Start menu's entries named in the language
# chosen.
set(stock_template ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
file(READ ${stock_template} template)
string(REGEX REPLACE "(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n)+"
       "  !insertmacro MUI_LANGUAGE \"English\"\n  !insertmacro MUI_LANGUAGE \"German\"\n\
  !insertmacro MUI_RESERVEFILE_LANGDLL\n\
  !include \"${installer_texts}\"\n"
       template "${template}")
string(REPLACE "\\Uninstall.lnk" "\\$(GlutwachtUninstallLink).lnk" template "${template}")
# The choice of language, before anything else of the installer; a silent install takes the
# system's language (the uninstaller the installer's, below).
string(REPLACE "Function .onInit\n" "Function .onInit\n  !insertmacro MUI_LANGDLL_DISPLAY\n"
       template "${template}")
# The two messages of the template's own code, in the language chosen.
string(REPLACE
       "\"@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?\""
       "\"$(GlutwachtAlreadyInstalled)\""
       template "${template}")
string(REPLACE "\"Uninstall failed.\"" "\"$(GlutwachtUninstallFailed)\"" template "${template}")
# The uninstaller speaks the language the installer was run in, which the install keeps beside
# the installation folder in the registry; without it, the system's.
set(registry_key "Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@")
string(REPLACE "  WriteRegStr SHCTX \"${registry_key}\" \"\" $INSTDIR\n"
       "  WriteRegStr SHCTX \"${registry_key}\" \"\" $INSTDIR
  WriteRegStr SHCTX \"${registry_key}\" \"Language\" $LANGUAGE\n"
       template "${template}")
string(REPLACE "    ;Get installation folder from registry if available\n\n  done:\n\nFunctionEnd"
       "    ;Get installation folder from registry if available\n\n  done:
  ReadRegStr $0 SHCTX \"${registry_key}\" \"Language\"
  StrCmp $0 \"\" +2
    StrCpy $LANGUAGE $0\n\nFunctionEnd"
       template "${template}")
string(FIND "${template}" "StrCpy $LANGUAGE $0" remembered)
if(remembered EQUAL -1)
  message(FATAL_ERROR "${stock_template} has changed: the uninstaller would not speak the "
                      "installer's language")
endif()
file(WRITE ${template_folder}/NSIS.template.in "${template}")
set(CPACK_MODULE_PATH ${template_folder})

include(CPack)
