# Desktop integration files, the examples, and the Debian package.
#
# `cmake --install` puts next to bin/tarvok and bin/tarvok-cli (their own rules
# live with the targets):
#   share/applications/tarvok.desktop                the launcher entry
#   share/mime/packages/tarvok.xml                   the ".vxl" cue-list file type
#   share/icons/hicolor/scalable/apps/tarvok.svg     the logo, as on the splash window
#   share/doc/tarvok/examples/                       a dialogue list and an SRT file
#
# `cpack -G DEB` in the build folder makes tarvok_<version>_<arch>.deb. Debian's
# shared-mime-info, desktop-file-utils and hicolor-icon-theme refresh their
# caches through dpkg triggers, so the package needs no maintainer scripts.

include(GNUInstallDirs)

set(TARVOK_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

install(FILES ${TARVOK_DATA_DIR}/tarvok.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TARVOK_DATA_DIR}/tarvok-mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME tarvok.xml)
install(FILES ${TARVOK_DATA_DIR}/tarvok.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${PROJECT_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME tarvok)
set(CPACK_PACKAGE_VENDOR "Tarvok developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "Tarvok developers <maintainers@tarvok.invalid>")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION
  "Tarvok reads a production's dialogue list (plain text, PDF or SRT subtitles)
into a cue list of numbered cues with in and out timecodes, character names
and lines. The cues can be checked and corrected in a window (timecode keypad,
text editor, conform, renumber, sort) and written as a Standard MIDI File for a
cue playback device and as a tab-delimited cue-list file (.vxl).
.
The package holds the desktop program tarvok and the command-line converter
tarvok-cli.")
# The Qt 6 and C++ runtime of Debian 12 (bookworm), which the binaries are
# built against. libqt6gui6 carries the X11 platform plugin; libuchardet0
# detects the encodings of text files.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libuchardet0 (>= 0.0.7), libstdc++6 (>= 11), libgcc-s1 (>= 3.0), libc6 (>= 2.34)")
# PDF dialogue lists go through pdftotext.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "poppler-utils")

include(CPack)
