# Read by CPack once per generator. The zip holds one folder named for the game (the build script
# gives the zip itself its platform's name); the installer puts that folder's contents into the
# folder the player chooses.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-setup-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
