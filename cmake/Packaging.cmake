# The Debian packages, built by `cpack -G DEB` in a release build tree:
#   brivola_<version>_<arch>.deb         the game, the bot, their data (component game),
#                                        section games, the programs in /usr/games;
#   brivola-server_<version>_<arch>.deb  the game server as a system service (component
#                                        server), section net, the program in /usr/bin.
# Dependencies come from the shared libraries the executables use (dpkg-shlibdeps); the
# executables are stripped and carry no RPATH (the build links no library of its own
# dynamically). The server's maintainer scripts create its system user and hand the unit to
# systemd; /etc/default/brivola-server is a conffile, so an operator's edits survive upgrades.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brivola)
set(CPACK_PACKAGE_VENDOR Quenzar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quenzar <packages@quenzar.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders the packages create are 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
if(BRIVOLA_GUI)
  set(CPACK_COMPONENTS_ALL game server)
else()
  set(CPACK_COMPONENTS_ALL server)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageStaging.cmake)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BRIVOLA_HOMEPAGE})

set(CPACK_DEBIAN_GAME_PACKAGE_NAME brivola)
set(CPACK_DEBIAN_GAME_DESCRIPTION
    "Italian capture card game for four players
Brivola is the four-player Italian capture game played with a 40-card deck by
two teams of partners. Offline you play with a computer partner against two
computer opponents; online, people on other computers take the other seats
through a game server (package brivola-server).
.
The game scores every hand (cards, Diamonds, primiera, the seven of Diamonds
and sweeps), speaks English and Italian and shows the cards in six regional
deck styles. The package also holds brivola-bot, a headless online player.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME brivola-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS adduser)
set(CPACK_DEBIAN_SERVER_DESCRIPTION
    "game server for the Brivola card game
The server players of Brivola (package brivola) meet on to play online: it
keeps the lobby of registered names, passes invitations, seats the tables and
relays the moves, and serves the web page that tells the game where to find
it.
.
It runs as a sandboxed system service under its own system user; its options
are read from /etc/default/brivola-server.")
set(server_control ${packaging_dir}/server)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${server_control}/postinst ${server_control}/prerm ${server_control}/postrm
    ${server_control}/conffiles)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)
