# Compiler warnings as an interface target that every project target links.
add_library(tarvok_warnings INTERFACE)
target_compile_options(tarvok_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wimplicit-fallthrough -Wconversion -Wsign-conversion -Wsuggest-override)
if(TARVOK_WARNINGS_AS_ERRORS)
  target_compile_options(tarvok_warnings INTERFACE -Werror)
endif()
# GCC 12 at -O2 and -O3 reports overlapping copies inside std::string's own
# replace, inlined from code as plain as `"(" + text` or assigning a literal
# (-Wrestrict): a false positive of that compiler's library, whatever the
# code around it. With it the warning stays a warning, not an error.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tarvok_warnings INTERFACE -Wno-error=restrict)
endif()
