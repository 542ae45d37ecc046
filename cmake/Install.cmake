# Installing the game as a system's games are installed: the executable with its asset tree in one
# folder under lib/games (the game finds its assets beside itself), the command a link in games
# (/usr/games, on the players' PATH), the manual page in section 6, a desktop entry with icons from
# 16 to 256 pixels and a scalable one, AppStream metadata for software centres, and the copyright
# and changelog. CPack makes the Debian package from the same rules.
include(GNUInstallDirs)

set(GAME_NAME brakmor-drosk-2)
set(GAME_INSTALL_DIR lib/games/${GAME_NAME})
set(GAME_COMMAND_DIR games)
set(GAME_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${GAME_NAME})
set(GAME_APPSTREAM_ID org.example.brakmor_drosk.brakmor_drosk_2)
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging/linux)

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

# Hardened as the system's own programs are: the C library's checked string and memory calls where
# the compiler optimises (they need it; the sanitizers check those calls themselves), and every
# symbol bound at start-up so that the relocation table can be made read-only.
if(NOT BRAKMOR_SANITIZE)
  foreach(target brakmor brakmor-drosk-2)
    target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endforeach()
endif()
target_link_options(brakmor-drosk-2 PRIVATE LINKER:-z,relro,-z,now)

install(TARGETS brakmor-drosk-2 RUNTIME DESTINATION ${GAME_INSTALL_DIR})
# A stripped install (the package's) also drops the compilers' notes, as Debian's own tools do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GAME_INSTALL_DIR}/${GAME_NAME}\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
")
install(DIRECTORY ${GAME_DIR}/ DESTINATION ${GAME_INSTALL_DIR}
        PATTERN ${GAME_NAME} EXCLUDE)
install(CODE "
  set(games \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GAME_COMMAND_DIR}\")
  file(MAKE_DIRECTORY \"\${games}\")
  file(CREATE_LINK ../${GAME_INSTALL_DIR}/${GAME_NAME} \"\${games}/${GAME_NAME}\" SYMBOLIC)
")
install(FILES ${COMPRESSED_DIR}/${GAME_NAME}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGING_DIR}/${GAME_NAME}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_DIR}/${GAME_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ICON_DIR}/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${ICON_DIR}/${GAME_NAME}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PACKAGING_DIR}/copyright ${COMPRESSED_DIR}/changelog.gz DESTINATION ${GAME_DOC_DIR})

# The Debian package. Its version is the project's; the changelog's first entry must name the same.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${GAME_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Brakmor Drosk studio <studio@brakmor-drosk.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player duel of mounted knights on one keyboard")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Brakmor Drosk II is a side-view duel of two knights on horseback for two
players sharing one keyboard. Each rides a knight over a grid arena: steer
the horse, turn it about, brake, hold a button to charge chi and let go to
strike with the lance; a burst of rapid taps arms a chi2 effect for the next
strike.

Before the duel the game plays an opening and a title scene with a menu.
During the duel player 1 can open a parameter editor to change the knight,
horse, weapon and chi and retune every value of their knight live, and a
screen to redefine their keys. Every picture, sound, tune and font is made
by the game's own generator.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://brakmor-drosk.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build names its target's architecture (dpkg's own is the build machine's) and where the
# target's libraries are, with their packages' symbols and shlibs files beside them.
if(BRAKMOR_DEBIAN_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${BRAKMOR_DEBIAN_ARCHITECTURE})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${BRAKMOR_DEBIAN_LIBRARY_DIRS})
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
