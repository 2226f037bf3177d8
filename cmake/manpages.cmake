# Manual pages for tarvok and tarvok-cli, made at build time by help2man from
# the programs' own --help and --version, with the sections in data/man/ and
# the touches of cmake/manpage.sed.
# Without help2man the pages are left out (scripts/install-deps.sh installs it).
find_program(TARVOK_HELP2MAN help2man)
if(NOT TARVOK_HELP2MAN)
  if(TARVOK_PACKAGE)
    message(FATAL_ERROR "help2man not found: the package needs the manual pages "
                        "(scripts/install-deps.sh package installs it)")
  endif()
  message(STATUS "help2man not found: no manual pages")
  return()
endif()

foreach(program tarvok tarvok-cli)
  if(NOT TARGET ${program})
    continue()
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1)
  set(sections ${PROJECT_SOURCE_DIR}/data/man/${program}.h2m)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND ${TARVOK_HELP2MAN} --no-info --section=1 --include=${sections}
            --output=${page} $<TARGET_FILE:${program}>
    COMMAND sed -i -f ${PROJECT_SOURCE_DIR}/cmake/manpage.sed ${page}
    COMMAND gzip -9nf ${page}
    DEPENDS ${program} ${sections} ${PROJECT_SOURCE_DIR}/cmake/manpage.sed
    VERBATIM)
  add_custom_target(${program}_manpage ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
