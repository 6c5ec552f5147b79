# The Debian package `halvix`, built by CPack from a release build tree:
#     cpack -G DEB --config <build>/CPackConfig.cmake
# It holds what the project installs (the programs halvix and halvix-registry, their
# manual pages, the desktop entry, the AppStream metadata and the icons) under /usr, with
# the copyright file and the changelog; its dependencies are computed by dpkg-shlibdeps
# from the programs.
include(GNUInstallDirs)

set(HALVIX_PACKAGE_MAINTAINER "Halvix maintainers <halvix@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

set(halvix_docdir share/doc/halvix)
configure_file(${HALVIX_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
halvix_gzip(${CMAKE_BINARY_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_target(halvix_package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${HALVIX_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${halvix_docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halvix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${HALVIX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HALVIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SQLite is loaded while the settings are read or written, so the scan of the linked
# libraries does not see it.
find_package(SQLite3 REQUIRED)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsqlite3-0 (>= ${SQLite3_VERSION})")
# A Chromium-family browser gives the one search window Halvix steers (else the desktop's
# default browser opens each search); the forms' fonts map to the Liberation fonts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "chromium | chromium-browser, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils, gnome-shell-extension-appindicator")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "clipboard text to your web searches from the notification area
Halvix sits in the notification area of the desktop (X11 and Wayland) and
sends the text on the clipboard to web searches: right-click its icon for a
menu of your searches, left-click to repeat the last one. It keeps a
clipboard history and an editable search list, and drives a Chromium-family
browser, or the desktop's default browser, to the results. Command-line
actions and global shortcuts (through the desktop portal, or key grabs on
X11) reach it from any window.
.
The package also holds halvix-registry, which lists, exports, imports and
checks the settings registry that Halvix keeps in a SQLite file.")

include(CPack)
