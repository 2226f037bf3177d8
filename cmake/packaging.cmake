# Desktop integration files, the examples, and the Debian package.
#
# `cmake --install` puts next to bin/tarvok and bin/tarvok-cli (their own rules
# live with the targets):
#   share/applications/tarvok.desktop                the launcher entry
#   share/mime/packages/tarvok.xml                   the ".vxl" cue-list file type
#   share/icons/hicolor/scalable/apps/tarvok.svg     the square application icon
#   share/icons/hicolor/NxN/apps/tarvok.png          the icon drawn at 16 to 512 pixels
#   share/icons/hicolor/symbolic/apps/tarvok-symbolic.svg  the one-colour variant
#   share/metainfo/org.tarvok.tarvok.metainfo.xml    what software centres show
#   share/doc/tarvok/examples/                       a dialogue list and an SRT file
#   share/doc/tarvok/copyright, changelog.Debian.gz  the licence and the package's history
#   share/man/man1/tarvok.1.gz, tarvok-cli.1.gz      manual pages made from --help
#   share/bash-completion/completions/tarvok-cli     completion read from tarvok-cli's help
#
# `cpack -G DEB` in the build folder makes tarvok_<version>-<release>_<arch>.deb.
# Debian's shared-mime-info, desktop-file-utils, hicolor-icon-theme and man-db
# refresh their caches through dpkg triggers, so the package needs no
# maintainer scripts.

include(GNUInstallDirs)

set(TARVOK_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

install(FILES ${TARVOK_DATA_DIR}/tarvok.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TARVOK_DATA_DIR}/tarvok-mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME tarvok.xml)
install(FILES ${TARVOK_DATA_DIR}/icons/tarvok.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${TARVOK_DATA_DIR}/icons/tarvok-symbolic.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/symbolic/apps)
install(FILES ${TARVOK_DATA_DIR}/tarvok.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  RENAME org.tarvok.tarvok.metainfo.xml)
include(cmake/icons.cmake)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${TARVOK_DATA_DIR}/debian/copyright
  ${PROJECT_SOURCE_DIR}/docs/cuelist.schema.json
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${TARVOK_DATA_DIR}/tarvok-cli.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME tarvok-cli)
install(FILES ${TARVOK_DATA_DIR}/debian/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME tarvok)

# Debian keeps a package's changelog compressed, without a name or time stamp
# in the gzip header so that the same text gives the same bytes.
set(TARVOK_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian)
add_custom_command(OUTPUT ${TARVOK_CHANGELOG}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${TARVOK_DATA_DIR}/debian/changelog ${TARVOK_CHANGELOG}
  COMMAND gzip -9nf ${TARVOK_CHANGELOG}
  DEPENDS ${TARVOK_DATA_DIR}/debian/changelog
  VERBATIM)
add_custom_target(tarvok_changelog ALL DEPENDS ${TARVOK_CHANGELOG}.gz)
install(FILES ${TARVOK_CHANGELOG}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(cmake/manpages.cmake)

set(CPACK_PACKAGE_NAME tarvok)
set(CPACK_PACKAGE_VENDOR "Tarvok developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's own revision of this version; data/debian/changelog starts
# with the entry for <version>-<release>.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(TARVOK_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "Tarvok developers <maintainers@tarvok.invalid>")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION
  "Tarvok reads a production's dialogue list (plain text, PDF, SRT or WebVTT
subtitles) into a cue list of numbered cues with in and out timecodes,
character names and lines. The cues can be checked and corrected in a window
(timecode keypad, text editor, conform, renumber, sort) and written as a
Standard MIDI File for a cue playback device, as a tab-delimited cue-list
file (.vxl), as a CSV file for spreadsheets and as printable cue sheets (PDF),
one section per character.
.
The package holds the desktop program tarvok and the command-line converter
tarvok-cli.")
# The Qt 6 and C++ runtime of Debian 12 (bookworm), which the binaries are
# built against. libqt6gui6 carries the X11 platform plugin; libuchardet0
# detects the encodings of text files, libpugixml1v5 reads dubbing scripts. The cue sheets are laid out by pango
# and written by cairo, in DejaVu Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libuchardet0 (>= 0.0.7), libpugixml1v5 (>= 1.13), libstdc++6 (>= 11), libgcc-s1 (>= 3.0), libc6 (>= 2.34), libpango-1.0-0 (>= 1.50), libpangocairo-1.0-0 (>= 1.50), libcairo2 (>= 1.16), libglib2.0-0 (>= 2.74), fonts-dejavu-core")
# PDF dialogue lists go through pdftotext; Chinese, Japanese and Korean text
# on the cue sheets needs a CJK font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "poppler-utils, fonts-wqy-microhei")

include(CPack)
