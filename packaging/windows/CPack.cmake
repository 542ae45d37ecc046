# The Windows packages, made by CPack from the install rules (cmake/Install.cmake): the zip, one
# folder a player unpacks anywhere, and the installer (NSIS, from NSIS.template.in beside this file),
# which installs the same files into Program Files and whose uninstaller removes exactly those.
# Their file names, which differ by generator, are set in CPackGenerators.cmake.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackGenerators.cmake)
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_NSIS_DISPLAY_NAME "Brakmor Drosk II")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${GAME_NAME})
set(CPACK_NSIS_MUI_ICON ${BRAKMOR_WINDOWS_ICON})
set(CPACK_NSIS_COPYRIGHT "${BRAKMOR_COPYRIGHT}")
