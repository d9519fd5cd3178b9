# `cpack -G DEB` in a build tree configured with -DCMAKE_INSTALL_PREFIX=/usr
# makes the Debian package (scripts/package does both). Its dependencies are
# worked out from the libraries the program links (dpkg-shlibdeps).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kidcare)
set(CPACK_PACKAGE_VENDOR "The Kid Care developers")
set(CPACK_PACKAGE_CONTACT "The Kid Care developers <developers@kidcare.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "care and dress-up game for young children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"A small 2D touch game for children: pick a girl, pick a level, then care
for her with five drag-and-drop tools (a plucker for three splinters, a
spray, a sponge for mud spots, an ear cleaner, a thermometer), or dress her
up from grids of bows, glasses, earrings and necklaces. Sparkles, sounds,
spoken phrases and soft music reward every step.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders as Debian has them (0755), whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(NOT CMAKE_INSTALL_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
  message(STATUS "kidcare: a package made here installs to /usr, but the program will look "
                 "for its installed content under ${CMAKE_INSTALL_PREFIX} (it finds it beside "
                 "itself first); configure with -DCMAKE_INSTALL_PREFIX=/usr to match")
endif()
include(CPack)
