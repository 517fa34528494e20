# tarvex_set_warnings(target): the warning set every Tarvex target compiles with.
function(tarvex_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
endfunction()
