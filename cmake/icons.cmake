# The application icon drawn at the sizes of the hicolor theme, made from
# data/icons/tarvok.svg by rsvg-convert (Debian's librsvg2-bin, installed by
# scripts/install-deps.sh). A package build (TARVOK_PACKAGE) needs them;
# elsewhere they are left out, with a word, when the tool is missing.
set(TARVOK_ICON_SIZES 16 22 24 32 48 64 128 256 512)

find_program(TARVOK_RSVG_CONVERT rsvg-convert)
if(NOT TARVOK_RSVG_CONVERT)
  if(TARVOK_PACKAGE)
    message(FATAL_ERROR "rsvg-convert not found: the package needs the icon's PNG sizes "
                        "(scripts/install-deps.sh package installs it)")
  endif()
  message(STATUS "rsvg-convert not found: the icon is installed as SVG only")
  return()
endif()

set(icon_pngs)
foreach(size ${TARVOK_ICON_SIZES})
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/tarvok.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${TARVOK_RSVG_CONVERT} --width=${size} --height=${size} --keep-aspect-ratio
            --output=${png} ${TARVOK_DATA_DIR}/icons/tarvok.svg
    DEPENDS ${TARVOK_DATA_DIR}/icons/tarvok.svg
    VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(tarvok_icons ALL DEPENDS ${icon_pngs})
