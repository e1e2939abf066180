# A Debian package from the same install rules as `cmake --install`:
# `cmake --build --preset release --target package` makes
# glutwacht_<version>_<arch>.deb, installed below /usr. Its dependencies come
# from the programs' libraries (dpkg-shlibdeps). Included by gui/CMakeLists.txt
# after the install rules, on Linux only.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glutwacht)
set(CPACK_PACKAGE_VENDOR "Glutwacht")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "switch fire, gods, plague and weather off in Caesar IV's scenarios")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Glutwacht edits the script of each scenario of the game Caesar IV so\n"
       "that four kinds of events can be switched off, or on again: fire and\n"
       "collapse, the gods, plague and weather. It keeps a pristine copy of\n"
       "every script. A window (glutwacht) and a command-line program\n"
       "(glutwacht-cli), with manual pages; both speak German on a German\n"
       "system and English on every other.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A tool for a game, not a game: lintian expects a game's programs in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Glutwacht <glutwacht@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GLUTWACHT_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
