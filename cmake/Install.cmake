# Installing and packaging: `cmake --install` lays out
#   bin/hearthwick
#   share/hearthwick/assets/...            (the asset folder, with the built content database)
#   share/applications/<id>.desktop        (StartupWMClass=hearthwick)
#   share/metainfo/<id>.metainfo.xml       (AppStream)
#   share/icons/hicolor/scalable/apps/<id>.svg
# and `cpack -G DEB` makes a Debian package of it with its library dependencies. The installed
# game finds its assets relative to its own binary (<bin>/../share/hearthwick/assets), so a
# package build (HW_DEVELOPER_BUILD off) carries no path of the source or build tree.

include(GNUInstallDirs)

set(HW_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/assets/desktop)
configure_file(${HW_DESKTOP_DIR}/com.hearthwick.game.desktop.in ${CMAKE_BINARY_DIR}/desktop/${HW_PACKAGE_ID}.desktop @ONLY)
configure_file(${HW_DESKTOP_DIR}/com.hearthwick.game.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${HW_PACKAGE_ID}.metainfo.xml @ONLY)

if(TARGET hearthwick)
  install(TARGETS hearthwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/hearthwick/assets
        PATTERN "CMakeLists.txt" EXCLUDE
        PATTERN "content" EXCLUDE
        PATTERN "desktop" EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/assets/Orrindale.db DESTINATION ${CMAKE_INSTALL_DATADIR}/hearthwick/assets)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${HW_PACKAGE_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${HW_PACKAGE_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/hearthwick.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${HW_PACKAGE_ID}.svg)

set(CPACK_PACKAGE_NAME hearthwick)
set(CPACK_PACKAGE_VENDOR "Hearthwick")
set(CPACK_PACKAGE_CONTACT "Hearthwick <games@hearthwick.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Life-simulation game: look after a young family in their 3D house")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binary links, found by dpkg-shlibdeps, plus what it runs or loads
# by name: the OpenGL drivers, the fonts it draws text with and the link opener.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Box2D ships no symbols file, so dpkg-shlibdeps cannot name its package.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libgl1-mesa-dri, fonts-dejavu-core, xdg-utils, libbox2d2")
include(CPack)
