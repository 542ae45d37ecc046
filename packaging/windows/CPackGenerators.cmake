# Read by CPack once per generator: the installer puts the game's folder's contents into the folder
# the player chooses.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-setup-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
