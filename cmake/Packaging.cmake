# Where "cmake --install" puts everything beside the two executables, and the Debian
# package made from that tree (scripts/package.sh, or cpack in a configured build).
#
#   <prefix>/bin                        qxClient, qxcli
#   <prefix>/share/qxclient             the help files (the programs look here)
#   <prefix>/share/applications         desktop entry
#   <prefix>/share/icons/hicolor        icon at the standard sizes
#   <prefix>/share/metainfo             AppStream metadata
#   <prefix>/share/man/man1             manual pages
#   <prefix>/share/bash-completion      completion for qxcli
#   <prefix>/share/doc/qxclient         copyright and changelog, examples/ (watch settings)
#   <prefix>/lib/systemd/system         the import watch's service unit

set(QX_PACKAGE_MAINTAINER "qxClient developers <qxclient@qvordex.org>"
    CACHE STRING "Maintainer named in the package and its changelog")

# The release date is the date of the commit built, so the same commit makes the
# same package.
execute_process(COMMAND git log -1 --format=%ct
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE QX_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT QX_RELEASE_EPOCH)
    string(TIMESTAMP QX_RELEASE_EPOCH "%s" UTC)
endif()
set(ENV{SOURCE_DATE_EPOCH} ${QX_RELEASE_EPOCH})
string(TIMESTAMP QX_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP QX_RELEASE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
unset(ENV{SOURCE_DATE_EPOCH})

set(dist ${PROJECT_SOURCE_DIR}/dist)
set(generated ${CMAKE_BINARY_DIR}/dist)
configure_file(${dist}/org.qvordex.qxclient.metainfo.xml.in
    ${generated}/org.qvordex.qxclient.metainfo.xml @ONLY)
configure_file(${dist}/changelog.in ${generated}/changelog @ONLY)

# Debian wants manual pages and the changelog compressed, without a time stamp.
set(compressed)
foreach(source IN ITEMS ${dist}/man/qxClient.1 ${dist}/man/qxcli.1 ${generated}/changelog)
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${generated}/${name}.gz
        COMMAND gzip -9n -c ${source} > ${generated}/${name}.gz
        DEPENDS ${source} VERBATIM)
    list(APPEND compressed ${generated}/${name}.gz)
endforeach()
add_custom_target(qx_dist ALL DEPENDS ${compressed})

set(QX_DATA_DIR ${CMAKE_INSTALL_DATADIR}/qxclient)
install(FILES ${PROJECT_SOURCE_DIR}/help/qxClient.html ${PROJECT_SOURCE_DIR}/help/qxClient_de.html
    ${PROJECT_SOURCE_DIR}/help/qxClient_fr.html ${PROJECT_SOURCE_DIR}/help/qxClient_es.html
    DESTINATION ${QX_DATA_DIR})
install(FILES ${dist}/qxclient.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN ITEMS 16 22 24 32 48 64 128)
    install(FILES ${dist}/icons/hicolor/${size}x${size}/apps/qxclient.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/src/app/resources/qxclient.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${generated}/org.qvordex.qxclient.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${generated}/qxClient.1.gz ${generated}/qxcli.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${dist}/bash-completion/qxcli
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${dist}/copyright ${generated}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/qxclient)
install(FILES ${dist}/systemd/qxclient-watch@.service DESTINATION lib/systemd/system)
install(FILES ${dist}/systemd/qxclient-watch.conf
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/qxclient/examples)

# The Debian package. Its run-time dependencies come from the shared libraries the
# executables link (dpkg-shlibdeps); only what Qt loads as plug-ins is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qxclient)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Qvordex)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Radio station cart database client")
set(CPACK_PACKAGE_DESCRIPTION "qxClient keeps a radio station's cart data on a database server: cart
categories with their cart masks, the messages of each category and the music
library. It imports song lists from music scheduling systems, exports the
music library and keeps an event log. It works on an embedded SQLite database
or on a PostgreSQL server shared by several users.
.
The batch tool qxcli sets up and checks the database without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6sql6-sqlite)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-psql, cups | cups-client, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS postgresql)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
