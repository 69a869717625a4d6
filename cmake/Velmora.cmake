# Project-wide helpers for modules, tests and benchmarks.

set(VELMORA_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    -Wno-unused-parameter -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # libstdc++ 12's stable_sort calls its own deprecated get_temporary_buffer,
  # which clang reports at every instantiation in our code.
  list(APPEND VELMORA_WARNINGS -Wshadow-uncaptured-local -Wno-deprecated-declarations)
else()
  list(APPEND VELMORA_WARNINGS -Wshadow=local)
endif()
if(VELMORA_WERROR)
  list(APPEND VELMORA_WARNINGS -Werror)
endif()

# Adds every directory under ROOT (up to four levels deep) that has a
# CMakeLists.txt, parents before children, skipping node_modules; ROOT's own
# CMakeLists.txt (a library over all of them) comes last.
function(velmora_add_modules root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/${root}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(f IN LISTS lists)
    if(f MATCHES "node_modules")
      continue()
    endif()
    get_filename_component(dir ${f} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${root}/CMakeLists.txt)
    add_subdirectory(${root})
  endif()
endfunction()

function(velmora_warnings target)
  target_compile_options(${target} PRIVATE ${VELMORA_WARNINGS})
endfunction()

# velmora_library(NAME [SOURCES ...] [DEPS ...] [PRIVATE_DEPS ...])
# Without SOURCES every .cpp in the current folder (not below) is compiled.
function(velmora_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  velmora_warnings(${name})
endfunction()

# velmora_test(NAME [SOURCES ...] DEPS ... [LABELS ...])
# A GoogleTest program registered with CTest; tests are discovered when
# ctest runs, so building does not execute the programs.
function(velmora_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
      VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      VELMORA_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  velmora_warnings(${name})
  # A GTEST_SKIP shows as skipped in ctest's summary, not as passed.
  set(props ENVIRONMENT "VELMORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  if(A_LABELS)
    list(APPEND props LABELS "${A_LABELS}")
  endif()
  # Parameterised cases are named by their generators; the printed parameter
  # (raw bytes for most case structs) stays out of the test name.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ${props})
endfunction()

# velmora_bench(NAME [SOURCES ...] DEPS ...)
function(velmora_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  velmora_warnings(${name})
endfunction()
