# Address and undefined-behaviour sanitizers for every project target.
add_library(tarvok_sanitizers INTERFACE)
if(TARVOK_SANITIZE)
  target_compile_options(tarvok_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tarvok_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
