# The packages a user installs, made by CPack from the install rules: on Linux
# a Debian package (`cpack -G DEB`), on Windows a zip (`cpack -G ZIP`), each
# with a SHA-256 file beside it.
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR Zorvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-click screen resolution switcher")
# Lines within 80 columns, as Debian's tools want them.
set(CPACK_PACKAGE_DESCRIPTION [[
Vantrel is a small window with six buttons, each naming a screen resolution.
One click sets the first monitor the desktop lists to it, at once, through
GNOME's Mutter, wlroots compositors, KDE Plasma's KWin or RandR. Vantrel asks
no desktop to store the change; KDE Plasma stores it all the same.]])
# The address the program opens.
set(CPACK_PACKAGE_HOMEPAGE_URL http://www.zorvik.example/)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CHECKSUM SHA256)
# Only what the install rules of the program put in place; nothing else
# installs (tests and benchmarks have no install rules).
set(CPACK_STRIP_FILES ON)
# The same commit packs to the same bytes: the files in the packages carry
# the time SOURCE_DATE_EPOCH gives, or else the last commit's.
find_package(Git QUIET)
set(CPACK_VANTREL_GIT "${GIT_EXECUTABLE}")
set(CPACK_VANTREL_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_PACKAGE_FILE_NAME vantrel-${PROJECT_VERSION}-win64)
  else()
    set(CPACK_PACKAGE_FILE_NAME vantrel-${PROJECT_VERSION}-win32)
  endif()
  # Vantrel.exe and LICENSE.txt at the top of the zip.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zorvik <vantrel@zorvik.example>")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # Debian's changelog, made from the releases the AppStream file lists.
  include(GNUInstallDirs)
  include(${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/Gzip.cmake)
  vantrel_debian_changelog(${PROJECT_SOURCE_DIR}/res/example.zorvik.vantrel.metainfo.xml
                           "${CPACK_DEBIAN_PACKAGE_MAINTAINER}" ${PROJECT_BINARY_DIR}/doc/changelog)
  vantrel_gzip(${PROJECT_BINARY_DIR}/doc/changelog ${PROJECT_BINARY_DIR}/doc/changelog.gz)
  add_custom_target(vantrel_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrel)
  # The libraries the program links, as dpkg-shlibdeps reads them (dpkg-dev).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Qt's Wayland platform, and the fonts the window names. The buttons' narrow
  # face is in fonts-liberation up to 1.07 (Debian 12); from 2.x (Debian 13)
  # it has a package of its own, so one package recommends the right font on
  # both.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-wayland, fonts-liberation-sans-narrow | fonts-liberation (<< 1:2), fonts-arphic-ukai")
endif()

include(CPack)
