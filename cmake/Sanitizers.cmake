if(QUORVEL_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()
if(QUORVEL_FUZZ)
  # Coverage feedback for all our code, not only the fuzz targets themselves.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
