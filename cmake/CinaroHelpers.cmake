# Small helpers so that adding a source file never needs a CMakeLists edit.

# cinaro_headers(<target> <PUBLIC|PRIVATE|INTERFACE> <folder>)
# Lets <target> (and with PUBLIC or INTERFACE whatever links it) include the
# headers of <folder> as "<folder>/name.h". The include directory holds nothing
# but a link to that one folder, so no other folder of the tree is found
# through it: a library sees the headers of the libraries it links, no more.
function(cinaro_headers target scope folder)
  if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
    message(FATAL_ERROR "cinaro_headers: folder ${folder} is missing")
  endif()
  string(REPLACE "/" "_" key ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${key})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# The calling folder relative to the top of the tree ("storage", "tests/online").
macro(cinaro_current_folder var)
  file(RELATIVE_PATH ${var} ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
endmacro()

# cinaro_library(<name> [QT] DEPS <targets...>)
# A static library of every *.cpp in the calling folder (not its sub-folders).
# Its headers are found by itself and by what links it, nothing else; DEPS are
# the libraries of lower layers it may use.
function(cinaro_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  cinaro_current_folder(folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(ARG_QT)
    set(CMAKE_AUTOMOC ON)
  endif()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    cinaro_headers(${name} PUBLIC ${folder})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    cinaro_headers(${name} INTERFACE ${folder})
  endif()
endfunction()

# cinaro_test(<name> [GUI] DEPS <targets...>)
# A test program of every *_test.cpp in the calling folder, run test by test;
# its tests carry the program's name as label (ctest -L <name>).
# It may include the headers of its own folder as "tests/<folder>/name.h".
function(cinaro_test name)
  cmake_parse_arguments(ARG "GUI" "" "DEPS" ${ARGN})
  cinaro_current_folder(folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/*_fixture.cpp)
  if(NOT sources)
    return()
  endif()
  if(ARG_GUI)
    set(CMAKE_AUTOMOC ON)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} cinaro_test_support cinaro_gui_test_main
                          GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120 LABELS ${name})
  else()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} cinaro_test_support GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120
                         LABELS ${name})
  endif()
  cinaro_headers(${name} PRIVATE ${folder})
endfunction()

# cinaro_bench(<name> DEPS <targets...>): one Google Benchmark program.
function(cinaro_bench name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  cinaro_headers(${name} PRIVATE bench)
endfunction()

# cinaro_fuzzer(<name> <source> DEPS <targets...>): a libFuzzer target fuzz_<name>.
function(cinaro_fuzzer name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(fuzz_${name} ${source})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# Includes every *.cmake file of the calling folder (one per owner).
macro(cinaro_include_parts)
  file(GLOB _parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  list(SORT _parts)
  foreach(_part ${_parts})
    include(${_part})
  endforeach()
endmacro()
