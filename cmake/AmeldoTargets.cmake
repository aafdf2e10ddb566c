# Functions every folder uses to declare its targets.
#
# Each own target carries the property AMELDO_LAYER. At the end of
# configuration every own target's links are checked against the layering
# rules, so that a wrong-way dependency stops the build before any code is
# compiled. A target links targets of its own rank or lower:
#   core    plain C++ (no Qt)
#   file    plain C++ plus the spreadsheet libraries (no Qt)
#   ui-base the shell core, the kit's widgets, the chart library, galleries
#   ui      documents, commands, dialogs, views, panes, spreadsheet, ...
#   app     the main window, ribbon wiring, start-up, the program

include_guard(GLOBAL)

include(GenerateExportHeader)
include(GoogleTest OPTIONAL)

set(AMELDO_SANITIZE "" CACHE STRING "Sanitizers for every own target, e.g. address,undefined")
option(AMELDO_FUZZ "Build libFuzzer executables of the fuzz targets (clang only)" OFF)
option(AMELDO_UNITY "Compile the files of each target in batches (faster clean builds)" OFF)
set(AMELDO_UNITY_BATCH_SIZE 16 CACHE STRING "Files per batch of a unity build")
# The project's own scripts keep the tree warning-free with this on; a user's or
# packager's plain configure must not stop on what a newer compiler warns about.
option(AMELDO_WERROR "Treat warnings of the project's own code as errors" OFF)
# CI runs the tests without Qt only in its sanitizer build: its plain build
# turns this off and leaves their programs out of "all".
option(AMELDO_TESTS_WITHOUT_QT_IN_ALL "Build the tests of the layers without Qt with everything else" ON)
# Half of a test file's compile time goes on parsing and instantiating the same
# standard, Eigen, Qt and GoogleTest headers. With this on, the static
# libraries and the test programs read them from four precompiled headers
# (with Qt or without, library or test) instead. For the test builds, with
# clang (whose precompiled headers take other macro definitions; GCC's must
# match exactly). Developer builds keep it off: a missing include shows there.
option(AMELDO_PCH "Precompile the common third-party headers (clang)" OFF)
if(AMELDO_PCH AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "AMELDO_PCH needs clang")
endif()

set(_AMELDO_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}")
if(NOT DEFINED AMELDO_SOURCE_ROOT)
  set(AMELDO_SOURCE_ROOT "${PROJECT_SOURCE_DIR}")
endif()
if(NOT DEFINED AMELDO_TEST_DATA_DIR)
  set(AMELDO_TEST_DATA_DIR "${AMELDO_SOURCE_ROOT}/tests/data")
endif()

# Layer ranks: a target may link targets of its own rank or lower.
set(_AMELDO_LAYERS core file ui-base ui app)
# Ranks from this one on are user interface: they may link Qt.
set(_AMELDO_FIRST_UI_RANK 2)
function(_ameldo_layer_rank layer out)
  list(FIND _AMELDO_LAYERS "${layer}" rank)
  if(rank EQUAL -1)
    message(FATAL_ERROR "Unknown layer '${layer}' (expected one of: ${_AMELDO_LAYERS})")
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

function(_ameldo_is_ui layer out)
  _ameldo_layer_rank(${layer} rank)
  if(rank GREATER_EQUAL _AMELDO_FIRST_UI_RANK)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Warning and sanitizer flags of our own code. Third-party headers come
# through imported targets as system includes, so they do not trip -Werror.
function(ameldo_apply_flags target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 misreads the inlined std::string concatenation of a literal and a
  # temporary ("x" + std::to_string(n)) as overlapping copies once it
  # optimises (GCC bugs 105329 and 105651, fixed in GCC 13); the warning says
  # nothing about our code there, so optimised GCC 12 builds do without it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
  endif()
  if(AMELDO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # Most of a test file's compile time goes on parsing GoogleTest, Qt and
  # Eigen; compiling a target's files together parses them once. Off for
  # everyday builds (the compiler cache matches files, not batches).
  if(AMELDO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${AMELDO_UNITY_BATCH_SIZE})
    # A fixture in an anonymous namespace is fine once its file is a batch member.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  if(AMELDO_SANITIZE)
    target_compile_options(${target} PRIVATE
      -fsanitize=${AMELDO_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=${AMELDO_SANITIZE})
  endif()
endfunction()

# The target that builds one precompiled header, created on first use. The
# headers must be compiled with the flags of the targets that read them (clang
# refuses a header built for position-independent executables in a library),
# so a library's comes from a static library and a test's from a program, each
# linking what the reading targets link.
set(_AMELDO_PCH_STD <algorithm> <array> <cmath> <cstdint> <functional> <limits> <map> <memory>
  <numeric> <optional> <set> <sstream> <string> <string_view> <vector> <Eigen/Dense>)
function(_ameldo_pch_host kind out)
  set(host ameldo_pch_${kind})
  set(${out} ${host} PARENT_SCOPE)
  if(TARGET ${host})
    return()
  endif()
  set(source "${CMAKE_BINARY_DIR}/pch/${kind}.cpp")
  if(kind MATCHES "^test")
    file(CONFIGURE OUTPUT "${source}" CONTENT "int main() { return 0; }\n")
    add_executable(${host} EXCLUDE_FROM_ALL "${source}")
    set(headers ${_AMELDO_PCH_STD} <gtest/gtest.h>)
    set(links Eigen3::Eigen GTest::gtest)
  else()
    file(CONFIGURE OUTPUT "${source}" CONTENT "void ameldo_pch_${kind}() {}\n")
    add_library(${host} STATIC EXCLUDE_FROM_ALL "${source}")
    set(headers ${_AMELDO_PCH_STD})
    set(links Eigen3::Eigen)
  endif()
  if(kind MATCHES "_ui$")
    list(APPEND headers <QtWidgets>)
    list(APPEND links Qt6::Widgets)
    if(kind MATCHES "^test")
      # Qt Test's headers without its definitions: it names each reading
      # target's own folder in a macro, which would then differ.
      list(APPEND headers <QtTest>)
      target_include_directories(${host} SYSTEM PRIVATE
        $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
    endif()
  endif()
  target_link_libraries(${host} PRIVATE ${links})
  target_compile_features(${host} PRIVATE cxx_std_20)
  target_precompile_headers(${host} PRIVATE ${headers})
  ameldo_apply_flags(${host})
endfunction()

function(_ameldo_use_pch target kind)
  if(AMELDO_PCH)
    _ameldo_pch_host(${kind} host)
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
endfunction()

# AUTOMOC's scan costs seconds per target even where there is nothing to
# generate. Decided once every source is known (folders add sources to
# libraries declared elsewhere): on where a source, or the header AUTOMOC
# pairs with it, declares a Qt meta-object.
function(_ameldo_needs_moc target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${dir}")
    get_filename_component(folder "${path}" DIRECTORY)
    get_filename_component(stem "${path}" NAME_WLE)
    foreach(file IN ITEMS "${path}" "${folder}/${stem}.h" "${folder}/${stem}_p.h")
      if(EXISTS "${file}" AND NOT IS_DIRECTORY "${file}")
        file(STRINGS "${file}" hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(hits)
          set(${out} TRUE PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(_ameldo_settle_moc)
  get_property(targets GLOBAL PROPERTY AMELDO_MOC_CANDIDATES)
  foreach(target IN LISTS targets)
    _ameldo_needs_moc(${target} needed)
    if(needed)
      set_target_properties(${target} PROPERTIES AUTOMOC ON)
    endif()
  endforeach()
endfunction()

function(_ameldo_moc_candidate target)
  set_property(GLOBAL APPEND PROPERTY AMELDO_MOC_CANDIDATES ${target})
endfunction()

function(_ameldo_register target layer)
  set_property(TARGET ${target} PROPERTY AMELDO_LAYER ${layer})
  set_property(GLOBAL APPEND PROPERTY AMELDO_OWN_TARGETS ${target})
endfunction()

# ameldo_add_library(<target> LAYER core|file|ui-base|ui|app [SOURCES ...] [LINKS ...])
# A folder without sources yet is an INTERFACE library carrying its links;
# it becomes STATIC with its first source.
function(ameldo_add_library target)
  cmake_parse_arguments(ARG "" "LAYER" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_LAYER)
    message(FATAL_ERROR "ameldo_add_library(${target}): LAYER is required")
  endif()
  _ameldo_layer_rank(${ARG_LAYER} _rank)

  if(ARG_SOURCES)
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC "${AMELDO_SOURCE_ROOT}/src")
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
    target_compile_features(${target} PUBLIC cxx_std_20)
    _ameldo_is_ui(${ARG_LAYER} is_ui)
    if(is_ui)
      _ameldo_moc_candidate(${target})
      _ameldo_use_pch(${target} lib_ui)
    else()
      _ameldo_use_pch(${target} lib_core)
    endif()
    ameldo_apply_flags(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${AMELDO_SOURCE_ROOT}/src")
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
  _ameldo_register(${target} ${ARG_LAYER})
endfunction()

# ameldo_add_deliverable(<name> CORE <static target> [LAYER <layer>] [SOURCES ...])
# A shared library in the program folder; its layer is the core's unless a
# higher one is named (a core library that also shows a dialog of its own). The core is linked whole so that
# exported classes of the core survive the link. The generated export header
# (<NAME>_EXPORT) is visible to the core too.
function(ameldo_add_deliverable name)
  cmake_parse_arguments(ARG "" "CORE;LAYER" "SOURCES" ${ARGN})
  if(NOT ARG_CORE)
    message(FATAL_ERROR "ameldo_add_deliverable(${name}): CORE is required")
  endif()
  get_target_property(core_layer ${ARG_CORE} AMELDO_LAYER)
  if(ARG_LAYER)
    _ameldo_layer_rank(${ARG_LAYER} _rank)
    set(core_layer ${ARG_LAYER})
  endif()
  get_target_property(core_type ${ARG_CORE} TYPE)

  add_library(${name} SHARED ${ARG_SOURCES})
  string(TOUPPER ${name} upper)
  set(export_dir "${CMAKE_BINARY_DIR}/generated/${name}")
  generate_export_header(${name}
    BASE_NAME ${upper}
    EXPORT_FILE_NAME "${export_dir}/${name}_export.h")
  target_include_directories(${name} PUBLIC "${AMELDO_SOURCE_ROOT}/src" "${export_dir}")
  target_compile_features(${name} PUBLIC cxx_std_20)

  if(core_type STREQUAL "STATIC_LIBRARY")
    target_include_directories(${ARG_CORE} PUBLIC "${export_dir}")
    # Compiled into the shared library: the export macro must export.
    target_compile_definitions(${ARG_CORE} PRIVATE ${name}_EXPORTS)
    target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${ARG_CORE}>")
  else()
    target_include_directories(${ARG_CORE} INTERFACE "${export_dir}")
    target_link_libraries(${name} PRIVATE ${ARG_CORE})
  endif()

  # Consumers of the shared library see the core's third-party usage
  # requirements, never the static core itself (that would duplicate it).
  get_target_property(core_links ${ARG_CORE} INTERFACE_LINK_LIBRARIES)
  if(core_links)
    foreach(link IN LISTS core_links)
      if(TARGET ${link})
        get_target_property(link_layer ${link} AMELDO_LAYER)
        if(link_layer)
          continue()
        endif()
      endif()
      target_link_libraries(${name} PUBLIC ${link})
    endforeach()
  endif()

  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin"
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin"
    AMELDO_DELIVERABLE_CORE ${ARG_CORE})
  _ameldo_is_ui(${core_layer} is_ui)
  if(is_ui)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  ameldo_apply_flags(${name})
  _ameldo_register(${name} ${core_layer})
endfunction()

# Highest layer among a list of links, for a test's labels: own targets by
# their property, any Qt target counts as ui, other third-party libraries as
# core. Tests of every user-interface rank share the label "ui".
function(_ameldo_links_layer out)
  set(rank 0)
  set(layer core)
  foreach(link IN LISTS ARGN)
    set(link_layer "")
    if(link MATCHES "^Qt[0-9]*::")
      set(link_layer ui)
    elseif(TARGET ${link})
      get_target_property(link_layer ${link} AMELDO_LAYER)
    endif()
    if(link_layer)
      _ameldo_layer_rank(${link_layer} link_rank)
      if(link_rank GREATER rank)
        set(rank ${link_rank})
        set(layer ${link_layer})
      endif()
    endif()
  endforeach()
  if(rank GREATER_EQUAL _AMELDO_FIRST_UI_RANK)
    set(layer ui)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# ameldo_add_test(<name> [SANITIZE] [ORACLE] [TIMEOUT <s>] [PREFIX <p>] SOURCES ... LINKS ...)
# Executable <name>_tests; its tests are registered as "<name>.<Suite>.<Test>",
# or "<p>.<Suite>.<Test>" with PREFIX: a second program of one subject (its Qt
# layer beside the core one) selected by the same "-R '^<p>\.'". Its suites
# must not repeat the first program's.
# SANITIZE puts a Qt test into the sanitizer pass too (label "ui_sanitize"), for
# code whose object lifetimes are worth AddressSanitizer's eye. ORACLE marks a
# program that checks our files with an outside tool such as LibreOffice
# (label "<layer>_oracle", selected by "-L oracle" as well as by its layer).
# TIMEOUT caps each test of the program (seconds), for a program whose tests
# prove that something ends, below ctest's general limit.
# Every program runs with a TMPDIR of its own, removed when it ends
# (test_program_scratch.cpp).
function(ameldo_add_test name)
  cmake_parse_arguments(ARG "SANITIZE;ORACLE" "TIMEOUT;PREFIX" "SOURCES;LINKS" ${ARGN})
  set(target ${name}_tests)
  set(test_prefix ${name})
  if(ARG_PREFIX)
    set(test_prefix ${ARG_PREFIX})
  endif()
  add_executable(${target} ${ARG_SOURCES} "${_AMELDO_CMAKE_DIR}/test_program_scratch.cpp")
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    AMELDO_TEST_DATA_DIR="${AMELDO_TEST_DATA_DIR}")
  _ameldo_links_layer(layer ${ARG_LINKS})
  if(layer STREQUAL "ui")
    _ameldo_moc_candidate(${target})
    _ameldo_use_pch(${target} test_ui)
  else()
    _ameldo_use_pch(${target} test_core)
    if(NOT AMELDO_TESTS_WITHOUT_QT_IN_ALL)
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    endif()
  endif()
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
    AMELDO_TEST_LAYER ${layer})
  ameldo_apply_flags(${target})
  # One label only: a list would break the property pairs below. The label
  # still matches both "-L ui" and "-L sanitize" (or "-L oracle").
  set(labels ${layer})
  if(ARG_SANITIZE AND ARG_ORACLE)
    message(FATAL_ERROR "ameldo_add_test(${name}): SANITIZE and ORACLE exclude each other")
  elseif(ARG_SANITIZE)
    set(labels ${layer}_sanitize)
  elseif(ARG_ORACLE)
    set(labels ${layer}_oracle)
  endif()
  set(properties "")
  if(ARG_TIMEOUT)
    set(properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  # An outside reader takes seconds a test. A fresh build has no timings for
  # ctest to order by; started first, these are not the last ones left
  # running on one core while the others idle.
  if(ARG_ORACLE)
    list(APPEND properties COST 30)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${test_prefix}."
    PROPERTIES LABELS ${labels} ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${properties})
  _ameldo_add_to_layer_tests(${target} ${layer})
  if(ARG_SANITIZE AND TARGET ameldo_tests_sanitize)
    add_dependencies(ameldo_tests_sanitize ${target})
  endif()
endfunction()

# Aggregate targets that build exactly the tests of one layer (the sanitizer
# pass builds only those of the layers without Qt).
function(_ameldo_add_to_layer_tests target layer)
  if(NOT TARGET ameldo_tests_${layer})
    add_custom_target(ameldo_tests_${layer})
  endif()
  add_dependencies(ameldo_tests_${layer} ${target})
  if(NOT layer STREQUAL "ui")
    if(NOT TARGET ameldo_tests_noqt)
      add_custom_target(ameldo_tests_noqt)
    endif()
    add_dependencies(ameldo_tests_noqt ${target})
  endif()
endfunction()

# ameldo_add_benchmark(<name> SOURCES ... LINKS ...)
function(ameldo_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  ameldo_apply_flags(${name})
  if(NOT AMELDO_BENCHMARKS_IN_ALL)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
  endif()
  if(NOT TARGET benchmarks)
    add_custom_target(benchmarks)
  endif()
  add_dependencies(benchmarks ${name})
endfunction()

# ameldo_add_fuzz_target(<name> SOURCE <file> LINKS ... CORPUS <dir> [TIMEOUT <s>])
# Always a replay executable run by ctest as fuzz_replay.<name>; with
# AMELDO_FUZZ=ON and clang also a libFuzzer executable <name>_fuzzer, whose
# seed folder and per-input time limit scripts/fuzz reads from
# fuzz/<name>.seeds and fuzz/<name>.timeout (TIMEOUT: the slowest legal input
# under the sanitizers, with room; 5 s by default).
function(ameldo_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE;CORPUS;TIMEOUT" "LINKS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 5)
  endif()
  set(replay fuzz_replay_${name})
  add_executable(${replay} ${ARG_SOURCE} "${_AMELDO_CMAKE_DIR}/fuzz_replay_main.cpp"
    "${_AMELDO_CMAKE_DIR}/test_program_scratch.cpp")
  target_link_libraries(${replay} PRIVATE ${ARG_LINKS})
  set_target_properties(${replay} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  ameldo_apply_flags(${replay})
  add_test(NAME fuzz_replay.${name} COMMAND ${replay} "${ARG_CORPUS}")
  # A replay of Qt code goes with the Qt tests marked for the sanitizers; the
  # others run in the sanitizer build of the layers without Qt.
  _ameldo_links_layer(layer ${ARG_LINKS})
  if(layer STREQUAL "ui")
    set_tests_properties(fuzz_replay.${name} PROPERTIES
      LABELS ui_sanitize ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    _ameldo_add_to_layer_tests(${replay} ui)
    if(TARGET ameldo_tests_sanitize)
      add_dependencies(ameldo_tests_sanitize ${replay})
    endif()
  else()
    set_tests_properties(fuzz_replay.${name} PROPERTIES LABELS fuzz)
    _ameldo_add_to_layer_tests(${replay} fuzz)
    if(NOT AMELDO_TESTS_WITHOUT_QT_IN_ALL)
      set_target_properties(${replay} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    endif()
  endif()

  if(AMELDO_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name}_fuzzer ${ARG_SOURCE})
    target_link_libraries(${name}_fuzzer PRIVATE ${ARG_LINKS})
    target_compile_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name}_fuzzer PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
    ameldo_apply_flags(${name}_fuzzer)
    if(NOT TARGET fuzzers)
      add_custom_target(fuzzers)
    endif()
    add_dependencies(fuzzers ${name}_fuzzer)
    file(WRITE "${CMAKE_BINARY_DIR}/fuzz/${name}.seeds" "${ARG_CORPUS}\n")
    file(WRITE "${CMAKE_BINARY_DIR}/fuzz/${name}.timeout" "${ARG_TIMEOUT}\n")
  endif()
endfunction()

# Links named by a target, with the whole-archive wrapper taken off.
function(_ameldo_direct_links target out)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(links ${target} LINK_LIBRARIES)
  endif()
  set(result "")
  if(links)
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_LIBRARY:[A-Z_]+,(.+)>$" "\\1" link "${link}")
      list(APPEND result ${link})
    endforeach()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(_ameldo_check_layering)
  get_property(targets GLOBAL PROPERTY AMELDO_OWN_TARGETS)
  set(errors "")
  foreach(target IN LISTS targets)
    get_target_property(layer ${target} AMELDO_LAYER)
    _ameldo_layer_rank(${layer} rank)
    _ameldo_direct_links(${target} links)
    foreach(link IN LISTS links)
      if(link MATCHES "^Qt[0-9]*::")
        if(rank LESS _AMELDO_FIRST_UI_RANK)
          string(APPEND errors
            "\n  ${layer} target '${target}' links Qt target '${link}'")
        endif()
      elseif(TARGET ${link})
        get_target_property(link_layer ${link} AMELDO_LAYER)
        if(link_layer)
          _ameldo_layer_rank(${link_layer} link_rank)
          if(link_rank GREATER rank)
            string(APPEND errors
              "\n  ${layer} target '${target}' links ${link_layer} target '${link}'")
          endif()
        endif()
      endif()
    endforeach()
  endforeach()
  if(errors)
    message(FATAL_ERROR "Layering violation:${errors}")
  endif()
endfunction()

get_property(_ameldo_check_deferred GLOBAL PROPERTY AMELDO_LAYERING_DEFERRED)
if(NOT _ameldo_check_deferred)
  set_property(GLOBAL PROPERTY AMELDO_LAYERING_DEFERRED TRUE)
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _ameldo_check_layering)
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _ameldo_settle_moc)
endif()
