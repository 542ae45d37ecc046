# The Debian package, made by CPack from the install rules (cmake/Install.cmake). The changelog's
# first entry must name the project's version.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "Brakmor Drosk studio <studio@brakmor-drosk.example.org>")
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
