# A package build takes Debian's build flags from dpkg-buildflags, as Debian's
# own packages do: fortified functions (_FORTIFY_SOURCE), the stack
# protector, format checks, and read-only relocations bound at start-up
# (hardening=+all adds bindnow), with the source folder mapped out of the
# debug information so that two builds give the same bytes.
if(NOT TARVOK_PACKAGE)
  return()
endif()

find_program(TARVOK_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT TARVOK_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "dpkg-buildflags not found: the package build takes Debian's build "
                      "flags from it (scripts/install-deps.sh package installs dpkg-dev)")
endif()

set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(COMMAND ${TARVOK_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE deb_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(APPEND CMAKE_CXX_FLAGS " ${deb_CPPFLAGS} ${deb_CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${deb_LDFLAGS}")
message(STATUS "Debian build flags: ${deb_CPPFLAGS} ${deb_CXXFLAGS} | ${deb_LDFLAGS}")
