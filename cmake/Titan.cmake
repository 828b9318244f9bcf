# The TTCN-3 runtime from Debian's eclipse-titan package.
# titan::headers  - what every module library compiles against (no runtime variant pinned:
#                   the program that loads the modules chooses single or parallel mode).
# titan::single   - the single-mode runtime, for unit tests.
# titan::parallel - the parallel-mode runtime, for the suite's executable.
set(TITAN_INCLUDE_DIR /usr/include/titan CACHE PATH "TITAN runtime headers")
set(TITAN_LIB_DIR /usr/lib/titan CACHE PATH "TITAN runtime libraries")
if(NOT EXISTS ${TITAN_INCLUDE_DIR}/TTCN3.hh)
  message(FATAL_ERROR "TITAN runtime headers not found in ${TITAN_INCLUDE_DIR}: run scripts/setup.sh")
endif()

add_library(titan_headers INTERFACE)
target_include_directories(titan_headers SYSTEM INTERFACE ${TITAN_INCLUDE_DIR})
target_compile_definitions(titan_headers INTERFACE LINUX)
add_library(titan::headers ALIAS titan_headers)

add_library(titan_single INTERFACE)
target_link_libraries(titan_single INTERFACE titan_headers ${TITAN_LIB_DIR}/libttcn3-dynamic.so)
target_link_options(titan_single INTERFACE "LINKER:-rpath,${TITAN_LIB_DIR}")
add_library(titan::single ALIAS titan_single)

add_library(titan_parallel INTERFACE)
target_link_libraries(titan_parallel INTERFACE titan_headers ${TITAN_LIB_DIR}/libttcn3-parallel-dynamic.so)
target_link_options(titan_parallel INTERFACE "LINKER:-rpath,${TITAN_LIB_DIR}")
add_library(titan::parallel ALIAS titan_parallel)

# Type tables: every module's types are stated once in a table (<Module>.types) and kit/typegen
# writes the module's C++ from it into the build tree (gen/<table's folder>/), where the
# module's headers are included from like any source header.
set(ZUVOZ_GEN_DIR ${CMAKE_BINARY_DIR}/gen)
file(GLOB_RECURSE ZUVOZ_TYPE_TABLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/zuvoz/*.types
     ${CMAKE_SOURCE_DIR}/platform/*.types)
file(GLOB ZUVOZ_TYPEGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/kit/typegen/*.py)

# zuvoz_typegen(<table> <unit>... [KIT_UNITS n] SOURCES_VAR <var>): generates a module's header and
# unit for each of its source units (a module's own name, then its extra units) and returns in
# <var> the units' sources. The generation is a target of its own (typegen_<table>), which waits
# for nothing: a custom command of the module's own target would wait, under Ninja, until every
# library the module links had been built, and the chain of modules would compile one after the
# other. The target that compiles the sources depends on it (zuvoz_module does that by itself,
# zuvoz_typegen_dependencies for other targets). The kit classes of the module's types are compiled in its (first) unit, or with
# KIT_UNITS in that many units of their own (<unit>_kit_1.cc ...), listed after the first unit:
# a module of many types then builds in units that each stay small.
# A table that imports another reads it, so every table is an input.
function(zuvoz_typegen table)
  cmake_parse_arguments(G "" "SOURCES_VAR;KIT_UNITS" "" ${ARGN})
  if(NOT G_KIT_UNITS)
    set(G_KIT_UNITS 0)
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${table})
  get_filename_component(dir ${rel} DIRECTORY)
  set(outputs)
  set(sources)
  foreach(unit ${G_UNPARSED_ARGUMENTS})
    list(APPEND outputs ${ZUVOZ_GEN_DIR}/${dir}/${unit}.hh ${ZUVOZ_GEN_DIR}/${dir}/${unit}.cc)
    list(APPEND sources ${ZUVOZ_GEN_DIR}/${dir}/${unit}.cc)
    # The kit units follow the first unit, whose types they compile.
    list(GET G_UNPARSED_ARGUMENTS 0 first)
    if(unit STREQUAL first AND G_KIT_UNITS GREATER 0)
      foreach(i RANGE 1 ${G_KIT_UNITS})
        list(APPEND outputs ${ZUVOZ_GEN_DIR}/${dir}/${unit}_kit_${i}.cc)
        list(APPEND sources ${ZUVOZ_GEN_DIR}/${dir}/${unit}_kit_${i}.cc)
      endforeach()
    endif()
  endforeach()
  # The generator leaves an unchanged file untouched, so a change to one table recompiles only
  # what it changes; the stamp tells make that the generator has run.
  get_filename_component(name ${table} NAME_WE)
  set(stamp ${ZUVOZ_GEN_DIR}/${dir}/${name}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    BYPRODUCTS ${outputs}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/kit/typegen/typegen.py --root ${CMAKE_SOURCE_DIR}
            --out ${ZUVOZ_GEN_DIR} --kit-units ${G_KIT_UNITS} ${rel}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${ZUVOZ_TYPE_TABLES} ${ZUVOZ_TYPEGEN_SOURCES}
    COMMENT "Generating the C++ of ${rel}")
  add_custom_target(typegen_${name} DEPENDS ${stamp})
  foreach(source ${sources})
    set_property(GLOBAL PROPERTY "ZUVOZ_TYPEGEN_OF:${source}" typegen_${name})
  endforeach()
  # Generated code is stepped through by line, not inspected by variable: line tables are enough,
  # and full debug information took a quarter of each generated unit's time and memory.
  set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -g1)
  set(${G_SOURCES_VAR} ${sources} PARENT_SCOPE)
endfunction()

# zuvoz_typegen_dependencies(<target> <source>...): the target compiles generated sources, so it
# waits for their generation.
function(zuvoz_typegen_dependencies target)
  foreach(source ${ARGN})
    get_property(generation GLOBAL PROPERTY "ZUVOZ_TYPEGEN_OF:${source}")
    if(generation)
      add_dependencies(${target} ${generation})
    endif()
  endforeach()
endfunction()

# zuvoz_types(<target> <output-name> TABLE <file.types> [KIT_UNITS n] [DEPS ...]): a module whose
# C++ is generated from its type table.
function(zuvoz_types target output)
  cmake_parse_arguments(M "" "TABLE;KIT_UNITS" "DEPS" ${ARGN})
  get_filename_component(unit ${M_TABLE} NAME_WE)
  zuvoz_typegen(${M_TABLE} ${unit} KIT_UNITS "${M_KIT_UNITS}" SOURCES_VAR sources)
  zuvoz_module(${target} ${output} SOURCES ${sources} DEPS ${M_DEPS})
endfunction()

# zuvoz_module(<target> <output-name> SOURCES ... [DEPS ...])
# One module, one source unit, one shared library named as the layout gives it.
function(zuvoz_module target output)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} SHARED ${M_SOURCES})
  zuvoz_typegen_dependencies(${target} ${M_SOURCES})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output} PREFIX "lib")
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC zuvoz_kit ${M_DEPS})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # Every module is one library of the suite's program (suite/), which links them all.
  set_property(GLOBAL APPEND PROPERTY ZUVOZ_MODULES ${target})
endfunction()

# Every C++ unit compiles through cmake/memory_budget.sh, which starts it only once the memory it
# needs fits beside the compiles already running on the machine (this build's jobs and any other
# build's), so a build of as many jobs as cores does not run out of memory. A unit needs 1 GB
# unless its target says more: zuvoz_compile_memory(<MB> <target>...), the measured peak of its
# largest unit with some room. The launcher records every unit's peak in compile-peaks/ of the
# build tree, and the test compile_memory_peaks holds each peak under what its target says and
# under 2 GB, so a unit that grows is seen.
set(ZUVOZ_COMPILE_PEAKS ${CMAKE_BINARY_DIR}/compile-peaks)
set(ZUVOZ_OWN_CXX_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
set(CMAKE_CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/memory_budget.sh 1024 ${ZUVOZ_COMPILE_PEAKS}
                                ${ZUVOZ_OWN_CXX_LAUNCHER})
function(zuvoz_compile_memory mb)
  foreach(target ${ARGN})
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/memory_budget.sh
                 ${mb} ${ZUVOZ_COMPILE_PEAKS} ${ZUVOZ_OWN_CXX_LAUNCHER})
  endforeach()
endfunction()

# zuvoz_line_tables(<target>...): the units of these targets include the headers of every protocol
# (the test module, its handler and their tests) and keep only line tables as debug information:
# backtraces and profiles still name every function and line, but the type information of all
# those protocols added half a gigabyte and half a minute to each unit.
function(zuvoz_line_tables)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE -g1)
  endforeach()
endfunction()

# zuvoz_wide_inlining(<target>...): the units of these modules may grow by inlining to twice their
# size, where gcc's limit at -O2 is 40 %. A module unit compiles its types' kit classes (the explicit
# instantiations) beside the PER coders that call the small PER helpers and kit wrappers at every
# field; at 40 % the limit was reached early in such a unit, and those helpers stayed calls at every
# field: a slower PER coding of the module (HNBAP's by about a tenth) than when each type's code was
# compiled where it was used. clang (the fuzz build) has no such limit.
function(zuvoz_wide_inlining)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:--param=inline-unit-growth=100>)
  endforeach()
endfunction()

# Tests that bind fixed ports (the fixture gateway's defaults), open raw sockets or capture the
# loopback run each in a network namespace of their own where the build can make one (root, and
# `unshare -n` works when configuring): ${ZUVOZ_OWN_NETNS} before a test's command runs it so,
# and such tests then need no lock against each other and run side by side. Elsewhere the prefix
# is empty and ZUVOZ_SHARED_NET says that the tests keep their locks.
execute_process(COMMAND unshare -n true RESULT_VARIABLE own_netns_rc OUTPUT_QUIET ERROR_QUIET)
if(own_netns_rc EQUAL 0)
  set(ZUVOZ_OWN_NETNS ${CMAKE_SOURCE_DIR}/tests/fixtures/own_netns.sh)
  set(ZUVOZ_SHARED_NET FALSE)
else()
  set(ZUVOZ_OWN_NETNS)
  set(ZUVOZ_SHARED_NET TRUE)
endif()

# zuvoz_test(<name> [NO_MEMCHECK] SOURCES ... [DEPS ...]): a GoogleTest executable on the
# single-mode runtime, and its run under memcheck (NO_MEMCHECK: a test that counts allocations
# itself, or one whose memcheck runs are registered by its folder, zuvoz_memcheck).
# Module libraries are linked without --as-needed so that their static initialisers
# (module registration) run even when a test only needs them for that.
function(zuvoz_test name)
  cmake_parse_arguments(T "NO_MEMCHECK" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE test_fixtures "-Wl,--no-as-needed" ${T_DEPS} "-Wl,--as-needed"
                        titan::single GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "TTCN_LOG_DIR=${CMAKE_CURRENT_BINARY_DIR}")
  if(NOT T_NO_MEMCHECK)
    zuvoz_memcheck(memcheck.${name} ${name})
  endif()
endfunction()

# zuvoz_memcheck(<test> <executable> [ENVIRONMENT ...]): the test executable once more under
# memcheck: a read outside a buffer, a use of an uninitialised value or a leak fails it (but for
# the runtime's own leaks, which tests/fixtures/runtime_leaks.supp names).
function(zuvoz_memcheck test executable)
  cmake_parse_arguments(M "" "" "ENVIRONMENT" ${ARGN})
  find_program(VALGRIND valgrind)
  if(NOT VALGRIND)
    return()
  endif()
  add_test(NAME ${test}
           COMMAND ${VALGRIND} --error-exitcode=9 --leak-check=full --errors-for-leak-kinds=definite -q
                   --suppressions=${PROJECT_SOURCE_DIR}/tests/fixtures/runtime_leaks.supp
                   $<TARGET_FILE:${executable}> --gtest_brief=1)
  # COST: a fresh tree has no timings of its own, and ctest starts the costliest tests first; a
  # run under memcheck is some fifty times the native run.
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "TTCN_LOG_DIR=${CMAKE_CURRENT_BINARY_DIR}" TIMEOUT 900 COST 30)
  if(M_ENVIRONMENT)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${M_ENVIRONMENT})
  endif()
endfunction()

# erlang_crosscheck(<name> <asn1 module file> <vectors file>): compiles the ASN.1 module with
# Erlang's asn1 application (aligned PER) and registers <name>_erlang_crosscheck, which has
# Erlang encode and decode every vector of the file (tests/fixtures/erlang/crosscheck.escript).
function(erlang_crosscheck name asn1_file vectors_file)
  find_program(ERLC erlc)
  find_program(ESCRIPT escript)
  if(NOT ERLC OR NOT ESCRIPT)
    message(WARNING "erlc/escript not found: the ${name} vectors are not cross-checked (scripts/setup.sh installs them)")
    return()
  endif()
  get_filename_component(module ${asn1_file} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/erlang)
  add_custom_command(
    OUTPUT ${out}/${module}.beam
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${ERLC} -bper -o ${out} ${asn1_file}
    COMMAND ${ERLC} -o ${out} ${out}/${module}.erl
    DEPENDS ${asn1_file}
    COMMENT "Compiling ${module} with Erlang's asn1 (aligned PER)")
  add_custom_target(${name}_erlang_vectors ALL DEPENDS ${out}/${module}.beam)
  add_test(NAME ${name}_erlang_crosscheck
           COMMAND ${ESCRIPT} ${CMAKE_SOURCE_DIR}/tests/fixtures/erlang/crosscheck.escript ${out} ${module} ${vectors_file})
endfunction()
