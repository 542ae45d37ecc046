# Installing the game: the executable with its asset tree in one folder under lib (the game finds
# its assets beside itself), a command in bin, a desktop entry and its icon; CPack makes a .deb.
include(GNUInstallDirs)

set(GAME_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/brakmor-drosk-2)

install(TARGETS brakmor-drosk-2 RUNTIME DESTINATION ${GAME_INSTALL_DIR})
install(DIRECTORY ${GAME_DIR}/ DESTINATION ${GAME_INSTALL_DIR}
        PATTERN brakmor-drosk-2 EXCLUDE)
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK ../${GAME_INSTALL_DIR}/brakmor-drosk-2 \"\${bin}/brakmor-drosk-2\" SYMBOLIC)
")
install(FILES ${CMAKE_SOURCE_DIR}/app/brakmor-drosk-2.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/brakmor-drosk-2.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brakmor-drosk-2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Two-player duel of mounted knights on one keyboard")
set(CPACK_PACKAGE_CONTACT "Brakmor Drosk studio <studio@brakmor-drosk.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
