# The Windows installer, made by CPack from the install rules (cmake/Install.cmake) with NSIS, from
# NSIS.template.in beside this file: it installs the files of the zip (made by
# recipes/windows/build.sh from the same rules) into Program Files, and its uninstaller removes
# exactly those. Its file name is set in CPackGenerators.cmake.
set(CPACK_GENERATOR NSIS)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackGenerators.cmake)
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_NSIS_DISPLAY_NAME "Brakmor Drosk II")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${GAME_NAME})
set(CPACK_NSIS_MUI_ICON ${BRAKMOR_WINDOWS_ICON})
set(CPACK_NSIS_COPYRIGHT "${BRAKMOR_COPYRIGHT}")
