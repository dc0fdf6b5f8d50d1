# Shared settings for every target built from the project's own sources.

# UndefinedBehaviorSanitizer without its null and alignment checks: they instrument every pointer use, a sixth of
# the sanitizer build's compile time, for faults that AddressSanitizer reports anyway (a null dereference stops
# the program with its stack) or that x86-64 executes as intended (an unaligned load).
set(TARVILO_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize=null,alignment
  -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)

# A fuzzing build (TARVILO_FUZZ, clang only) instruments every target for libFuzzer's coverage, so a fuzz target
# linked with the project's libraries is guided through all of their code.
set(TARVILO_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
  -fno-omit-frame-pointer)

# Headers nearly every source includes. They are compiled once for the whole build, into the precompiled header
# of TarviloPrecompiled that every target of the project reuses (a precompiled header per target would cost a
# compile of these headers per target), and once more with GoogleTest for the tests.
set(TARVILO_PRECOMPILED_HEADERS
  <QByteArray> <QDateTime> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QObject> <QString> <QStringList>
  <algorithm> <functional> <map> <memory> <optional> <set> <variant> <vector>)

# The flags of every target built from the project's own sources. The targets that reuse a precompiled header
# must be compiled with the flags it was made with, so these are all the same.
function(tarvilo_compile_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TARVILO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
  if(TARVILO_SANITIZE)
    target_compile_options(${target} PRIVATE ${TARVILO_SANITIZER_FLAGS})
    target_link_options(${target} PUBLIC ${TARVILO_SANITIZER_FLAGS})
    # The sanitizers' metadata gives a position-independent executable millions of relocations, which every
    # start of a test or of the program spends about half a second applying; at a fixed address there are none.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE -no-pie)
    endif()
  endif()
  if(TARVILO_FUZZ)
    target_compile_options(${target} PRIVATE ${TARVILO_FUZZ_FLAGS})
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(TARVILO_LINK_WITH_LLD)
    target_link_options(${target} PRIVATE -fuse-ld=lld)
  endif()
  # A batch of sources shares one compile of the headers they include, so names private to a source file
  # (an anonymous namespace, a static function) must differ between the files of a target.
  if(TARVILO_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TARVILO_UNITY_BATCH_SIZE})
  endif()
endfunction()

# lld links the large test executables several times faster than the default linker.
if(TARVILO_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TARVILO_LINK_WITH_LLD)
endif()

# A target that holds nothing but a precompiled header of `headers`, for other targets to reuse; `libraries`
# give it their include folders and compile flags.
function(tarvilo_precompiled_header target)
  cmake_parse_arguments(PCH "" "" "HEADERS;LIBRARIES" ${ARGN})
  set(source "${PROJECT_BINARY_DIR}/${target}.cpp")
  if(NOT EXISTS "${source}")
    file(WRITE "${source}" "// Only the precompiled header of this target is used.\n")
  endif()
  add_library(${target} OBJECT "${source}")
  target_link_libraries(${target} PRIVATE ${PCH_LIBRARIES})
  tarvilo_compile_flags(${target})
  target_precompile_headers(${target} PRIVATE ${PCH_HEADERS})
endfunction()

# Settings for every target built from the project's own sources: the shared flags and a precompiled header,
# by default the libraries' (PRECOMPILED tests: the tests'; PRECOMPILED none: none, for targets built with other
# flags such as the fuzzers).
function(tarvilo_project_settings target)
  cmake_parse_arguments(SETTINGS "" "PRECOMPILED" "" ${ARGN})
  tarvilo_compile_flags(${target})
  if(NOT SETTINGS_PRECOMPILED OR SETTINGS_PRECOMPILED STREQUAL "library")
    target_precompile_headers(${target} REUSE_FROM TarviloPrecompiled)
  elseif(SETTINGS_PRECOMPILED STREQUAL "tests")
    target_precompile_headers(${target} REUSE_FROM TarviloTestPrecompiled)
  elseif(NOT SETTINGS_PRECOMPILED STREQUAL "none")
    message(FATAL_ERROR "tarvilo_project_settings: PRECOMPILED is library, tests or none")
  endif()
  # Qt's generated sources build without the precompiled header: they gain little from it, and GCC once
  # crashed compiling them with it in a parallel build.
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp" TARGET_DIRECTORY ${target}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  # Ninja's moc step re-runs only when a file it read last time changes, so a header added by the source glob would
  # get no moc until then: when a target's list of sources changes, its moc stamp goes and the step runs again.
  get_target_property(target_sources ${target} SOURCES)
  if(target_sources)
    list(JOIN target_sources "\n" sources_text)
    set(sources_file "${binary_dir}/CMakeFiles/${target}.sources")
    set(previous_sources "")
    if(EXISTS "${sources_file}")
      file(READ "${sources_file}" previous_sources)
    endif()
    if(NOT previous_sources STREQUAL sources_text)
      file(WRITE "${sources_file}" "${sources_text}")
      file(REMOVE "${binary_dir}/${target}_autogen/timestamp")
    endif()
  endif()
endfunction()

# A static library made of every .cpp/.h below `dir` (so adding a file needs no edit here).
function(tarvilo_library target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/kit")
  tarvilo_project_settings(${target})
endfunction()

# One GoogleTest executable made of every .cpp/.h below `dir`, registered with CTest.
# The suites of the test executable `target` named after it that run one at a time, each as a CTest test of its
# own labelled "serial" (scripts/test runs them after the rest); the suites tarvilo_test lists for `target` leave
# them out. Called before tarvilo_test(target ...).
function(tarvilo_serial_suites target)
  set(excluded)
  foreach(suite IN LISTS ARGN)
    list(APPEND excluded "${suite}.*")
    add_test(NAME ${suite} COMMAND ${target} "--gtest_filter=${suite}.*")
    set_tests_properties(${suite} PROPERTIES RUN_SERIAL TRUE LABELS serial ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
  list(JOIN excluded ":" filter)
  set(TARVILO_TEST_FILTER_${target} "-${filter}" PARENT_SCOPE)
endfunction()

function(tarvilo_test target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  add_executable(${target} ${sources})
  # The tests' precompiled header holds QtPrinters.h, so every test source has it.
  tarvilo_project_settings(${target} PRECOMPILED tests)
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    TARVILO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TARVILO_BINARY_DIR="${PROJECT_BINARY_DIR}"
    TARVILO_VERSION="${PROJECT_VERSION}")
  # Each suite is one CTest test (cmake/TestSuites.cmake), listed when ctest runs. TARVILO_TEST_FILTER_<target>,
  # when set, is the gtest filter the suites are taken from.
  set(filter "")
  if(DEFINED TARVILO_TEST_FILTER_${target})
    set(filter "${TARVILO_TEST_FILTER_${target}}")
  endif()
  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"include(\"${PROJECT_SOURCE_DIR}/cmake/TestSuites.cmake\")
tarvilo_test_suites(\"$<TARGET_FILE:${target}>\" \"${target}\" \"${filter}\" \"${suites}\")
include(\"${suites}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# The include roots of the project's targets. A header's path below one root never exists below another, so an
# include names exactly one file whatever the order of the include folders; and the libraries' and programs'
# roots share no top folder, so "data/..." is always the data library's and "mushafdata/..." the application's.
set(TARVILO_LIBRARY_INCLUDE_ROOTS
  "${PROJECT_SOURCE_DIR}/kit"
  "${PROJECT_SOURCE_DIR}/app/tarvilo"
  "${PROJECT_SOURCE_DIR}/app/widgets")
set(TARVILO_TEST_INCLUDE_ROOTS "${PROJECT_SOURCE_DIR}/tests")

function(tarvilo_check_include_roots)
  set(seen_headers)
  set(seen_folders)
  foreach(root IN LISTS TARVILO_LIBRARY_INCLUDE_ROOTS TARVILO_TEST_INCLUDE_ROOTS)
    if(NOT IS_DIRECTORY "${root}")
      continue()
    endif()
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${root}" "${root}/*.h")
    foreach(header IN LISTS headers)
      if(header IN_LIST seen_headers)
        message(FATAL_ERROR "The include \"${header}\" names two files: one below ${root} and one below another "
          "include root (${TARVILO_LIBRARY_INCLUDE_ROOTS};${TARVILO_TEST_INCLUDE_ROOTS}). Rename one of them.")
      endif()
    endforeach()
    list(APPEND seen_headers ${headers})
    if(root IN_LIST TARVILO_LIBRARY_INCLUDE_ROOTS)
      file(GLOB top LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
      foreach(name IN LISTS top)
        if(IS_DIRECTORY "${root}/${name}")
          if(name IN_LIST seen_folders)
            message(FATAL_ERROR "The folder \"${name}\" below ${root} is also a top folder of another include root "
              "(${TARVILO_LIBRARY_INCLUDE_ROOTS}): includes beginning \"${name}/\" would name two libraries. "
              "Rename it.")
          endif()
          list(APPEND seen_folders "${name}")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
