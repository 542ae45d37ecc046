# What ships: the one list of what a player's system gets, from which every package is made (CPack:
# the Debian package on Linux, the zip and the installer on Windows; the installer's uninstaller
# removes exactly the files listed here).
#
# Linux installs the game as a system's games are installed: the executable with its asset tree in
# one folder under lib/games (the game finds its assets beside itself), the command a link in games
# (/usr/games, on the players' PATH), the manual page in section 6, a desktop entry with icons from
# 16 to 256 pixels and a scalable one, AppStream metadata for software centres, and the copyright
# and changelog.
# Windows installs one folder: the program with the libraries' DLLs and the asset tree beside it,
# the libraries' licences, the game's licence and the players' README.
include(GNUInstallDirs)

# The folders an install makes have the system's modes whatever the umask of the one who installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(GAME_NAME brakmor-drosk-2)
if(WIN32)
  set(GAME_INSTALL_DIR .)
else()
  set(GAME_INSTALL_DIR lib/games/${GAME_NAME})
endif()

install(TARGETS brakmor-drosk-2 RUNTIME DESTINATION ${GAME_INSTALL_DIR})
# The asset tree is the game folder of the build, without the program and, on Windows, without the
# DLLs (listed below) and the messages the game writes when it is run from there.
install(DIRECTORY ${GAME_DIR}/ DESTINATION ${GAME_INSTALL_DIR}
        PATTERN ${GAME_NAME}${CMAKE_EXECUTABLE_SUFFIX} EXCLUDE
        PATTERN *.dll EXCLUDE PATTERN stdout.txt EXCLUDE PATTERN stderr.txt EXCLUDE)

if(WIN32)
  install(PROGRAMS ${SDL12_DLLS} DESTINATION .)
  # Debugging symbols stay in the build folders; a stripped install (the packages') drops them from
  # the libraries too, as from the program.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      file(GLOB dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
      execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded \${dlls} COMMAND_ERROR_IS_FATAL ANY)
    endif()
  ")
  install(DIRECTORY ${BRAKMOR_WINDOWS_PREFIX}/licences DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
  # The players' README names the game's version and the library versions this build used.
  function(configure_windows_readme output)
    set(versions_file ${BRAKMOR_WINDOWS_PREFIX}/versions.txt)
    file(STRINGS ${versions_file} versions)
    list(TRANSFORM versions PREPEND "  ")
    list(JOIN versions "\n" LIBRARY_VERSIONS)
    set(VERSION ${PROJECT_VERSION})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README-windows.txt ${output} @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${versions_file})
  endfunction()
  configure_windows_readme(${CMAKE_BINARY_DIR}/packaging/README.txt)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/README.txt DESTINATION .)
else()
  set(GAME_COMMAND_DIR games)
  set(GAME_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${GAME_NAME})
  set(GAME_APPSTREAM_ID org.example.brakmor_drosk.brakmor_drosk_2)
  set(PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging/linux)

  # The manual page and the changelog are installed compressed, as Debian's policy asks: gzip at its
  # best, with no name or time stamp inside, so the same sources give the same bytes.
  set(COMPRESSED_DIR ${CMAKE_BINARY_DIR}/packaging)
  set(COMPRESSED_FILES)
  foreach(pair "${GAME_NAME}.6:${GAME_NAME}.6.gz" "changelog:changelog.gz")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 compressed)
    add_custom_command(
      OUTPUT ${COMPRESSED_DIR}/${compressed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${COMPRESSED_DIR}
      COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${PACKAGING_DIR}/${source} ${COMPRESSED_DIR}/${compressed}
      DEPENDS ${PACKAGING_DIR}/${source}
      COMMENT "Compressing ${source}"
      VERBATIM)
    list(APPEND COMPRESSED_FILES ${COMPRESSED_DIR}/${compressed})
  endforeach()
  add_custom_target(packaging_files ALL DEPENDS ${COMPRESSED_FILES})

  # A stripped install (the package's) also drops the compilers' notes, as Debian's own tools do.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GAME_INSTALL_DIR}/${GAME_NAME}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
  ")
  install(CODE "
    set(games \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GAME_COMMAND_DIR}\")
    file(MAKE_DIRECTORY \"\${games}\")
    file(CHMOD \"\${games}\" PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
    file(CREATE_LINK ../${GAME_INSTALL_DIR}/${GAME_NAME} \"\${games}/${GAME_NAME}\" SYMBOLIC)
  ")
  install(FILES ${COMPRESSED_DIR}/${GAME_NAME}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${PACKAGING_DIR}/${GAME_NAME}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PACKAGING_DIR}/${GAME_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY ${ICON_DIR}/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${ICON_DIR}/${GAME_NAME}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${PACKAGING_DIR}/copyright ${COMPRESSED_DIR}/changelog.gz DESTINATION ${GAME_DOC_DIR})
endif()

# The packages, made by CPack from the rules above. Their version is the project's. Each platform's
# own settings (generators, names, the Debian control fields, the installer) are in its packaging
# folder.
set(CPACK_PACKAGE_NAME ${GAME_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player duel of mounted knights on one keyboard")
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/ReproducibleStage.cmake)
if(WIN32)
  include(${PROJECT_SOURCE_DIR}/packaging/windows/CPack.cmake)
else()
  include(${PROJECT_SOURCE_DIR}/packaging/linux/CPack.cmake)
endif()
include(CPack)
