# libFuzzer targets: one folder per target under fuzz/, seeds in
# fuzz/corpus/<target>/.
#
# Two builds use the same sources:
# - the dev build (ASan + UBSan libraries, not coverage-instrumented): only
#   the targets are compiled and linked with libFuzzer's main, enough to
#   replay the seed corpus and run a short blind pass (CI);
# - the fuzz preset (VELMORA_FUZZ_INSTRUMENT): every library is compiled
#   with -fsanitize=fuzzer-no-link, so long runs are coverage-guided.

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VELMORA_FUZZ needs clang (libFuzzer)")
endif()

set(VELMORA_FUZZ_CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus)

# velmora_fuzz(NAME SOURCES ... DEPS ...)
function(velmora_fuzz name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(${name} PRIVATE VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  velmora_warnings(${name})
endfunction()
