# tarvex_set_warnings(target): the warning set every Tarvex target compiles with; with TARVEX_WERROR
# (CI sets it through scripts/test.sh) every warning is an error.
option(TARVEX_WERROR "Treat compiler warnings as errors" OFF)
function(tarvex_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wswitch-enum)
  if(TARVEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
