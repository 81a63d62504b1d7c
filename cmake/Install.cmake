# The installed game: the program, its assets, a desktop entry, icons, AppStream metadata and a
# man page in the usual places under the prefix; `cpack -G DEB` packs the same into a Debian package.
include(GNUInstallDirs)

set(FIRETEAM_APP_ID org.fireteam.Fireteam)
set(fireteam_assets_dest ${CMAKE_INSTALL_DATADIR}/fireteam/assets)
# The program finds the installed assets relative to itself, so the prefix can be chosen at install time.
file(RELATIVE_PATH fireteam_assets_rel /${CMAKE_INSTALL_BINDIR} /${fireteam_assets_dest})
target_compile_definitions(fireteam_window PRIVATE FIRETEAM_INSTALLED_ASSETS="${fireteam_assets_rel}")

configure_file(dist/${FIRETEAM_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${FIRETEAM_APP_ID}.metainfo.xml @ONLY)
configure_file(dist/fireteam.6 ${CMAKE_BINARY_DIR}/dist/fireteam.6 @ONLY)

install(TARGETS fireteam RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${fireteam_assets_dest})
install(FILES dist/${FIRETEAM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${FIRETEAM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/dist/fireteam.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/icons/${FIRETEAM_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES dist/icons/${FIRETEAM_APP_ID}-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${FIRETEAM_APP_ID}.png)
endforeach()

set(CPACK_PACKAGE_NAME fireteam)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Fireteam developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person military shooter")
set(CPACK_PACKAGE_CONTACT "The Fireteam developers <fireteam@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_PACKAGE_DESCRIPTION "Story missions on four maps, a survival map, free mode and team deathmatch,
with coins, a gun store and daily rewards around the matches.")
# The libraries come from dpkg-shlibdeps; the font and the GL drivers are loaded by name at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri")
include(CPack)
