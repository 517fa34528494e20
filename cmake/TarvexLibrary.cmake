# tarvex_core_library(name SOURCES ... DEPENDS ...): one static library of the core.
# The include root is src/, so code includes "model/CDirCopy.h"; no wx path is ever added here.
function(tarvex_core_library name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  tarvex_set_warnings(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_DEPENDS} Threads::Threads)
endfunction()
