# What `cmake --install` puts where, and the Debian package CPack makes of it
# (`cpack -G DEB` in a build folder, or scripts/package.sh).
include(GNUInstallDirs)
set(TRACKLOOM_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/trackloom)
set(linux ${PROJECT_SOURCE_DIR}/res/linux)

install(TARGETS trackloom RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The helper process of the bounded reads, where the program looks for it (../libexec/trackloom).
install(TARGETS trackloom-read-file RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/trackloom)

install(FILES ${linux}/${TRACKLOOM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${linux}/${TRACKLOOM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The type of selection files, known by their first line; its icon is the program's.
install(FILES ${linux}/${TRACKLOOM_APP_ID}.mime.xml RENAME ${TRACKLOOM_APP_ID}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size 16 32 48 64 128 256)
  install(FILES ${linux}/icons/${size}.png RENAME ${TRACKLOOM_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${linux}/icons/${TRACKLOOM_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(PROGRAMS ${linux}/player-bridge.sh RENAME player-bridge DESTINATION ${CMAKE_INSTALL_DATADIR}/trackloom)

# The Debian copyright file carries the text of LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "^.*\n(Permission )" "\\1" license "${license}")  # the text below its title and copyright
string(REGEX REPLACE "\n+$" "" license "${license}")
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REGEX REPLACE "\n" "\n " license "${license}")
file(WRITE ${CMAKE_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Trackloom
Upstream-Contact: Wrenfold <trackloom@wrenfold.com>

Files: *
Copyright: 2026 Wrenfold
License: Expat
 ${license}
")
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${TRACKLOOM_DOCDIR})

# The manual page names the version in its title line.
configure_file(${linux}/trackloom.1.in ${CMAKE_BINARY_DIR}/trackloom.1 @ONLY)

# The manual page and the changelog go compressed, as Debian keeps them.
set(compressed)
foreach(pair "${CMAKE_BINARY_DIR}/trackloom.1;trackloom.1.gz" "${linux}/changelog;changelog.gz")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${target}
    COMMAND gzip -9n -c ${source} > ${CMAKE_BINARY_DIR}/${target}
    DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${CMAKE_BINARY_DIR}/${target})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_BINARY_DIR}/trackloom.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${TRACKLOOM_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trackloom)
set(CPACK_PACKAGE_VENDOR Wrenfold)
set(CPACK_PACKAGE_CONTACT "Wrenfold <trackloom@wrenfold.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "build playlists from MP3 albums and start a music player")
# CPack puts the summary first and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Trackloom turns every folder of MP3 files in a music collection into an
album. Select albums, and per album the songs that may play, and launch:
the songs go, in album order or shuffled, into a playlist that a music
player is started on. The album list with its selections can be saved and
loaded again; a tool gives song files a track-number prefix.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://wrenfold.com/trackloom/)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binary itself; the Wayland platform and the fonts
# whose metrics the dialog layouts assume are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland, fonts-liberation2")
# The player bridge opens the desktop's player through xdg-open and shows a player
# that can't be started as a notification.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libnotify-bin")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
