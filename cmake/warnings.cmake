# Compiler warnings as an interface target that every project target links.
add_library(tarvok_warnings INTERFACE)
target_compile_options(tarvok_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wimplicit-fallthrough -Wconversion -Wsign-conversion -Wsuggest-override)
if(TARVOK_WARNINGS_AS_ERRORS)
  target_compile_options(tarvok_warnings INTERFACE -Werror)
endif()
