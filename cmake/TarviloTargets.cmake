# Shared settings for every target built from the project's own sources.

set(TARVILO_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)

# Headers nearly every source includes, compiled once per target.
set(TARVILO_PRECOMPILED_HEADERS
  <QByteArray> <QDateTime> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QObject> <QString> <QStringList>
  <algorithm> <functional> <map> <memory> <optional> <set> <variant> <vector>)

function(tarvilo_project_settings target)
  target_precompile_headers(${target} PRIVATE ${TARVILO_PRECOMPILED_HEADERS})
  # Qt's generated sources build without the precompiled header: they gain little from it, and GCC once
  # crashed compiling them with it in a parallel build.
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp" TARGET_DIRECTORY ${target}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
  if(TARVILO_SANITIZE)
    target_compile_options(${target} PRIVATE ${TARVILO_SANITIZER_FLAGS})
    target_link_options(${target} PUBLIC ${TARVILO_SANITIZER_FLAGS})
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
function(tarvilo_test target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  add_executable(${target} ${sources})
  tarvilo_project_settings(${target})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  target_compile_options(${target} PRIVATE -include "${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h")
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
  target_compile_definitions(${target} PRIVATE
    TARVILO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TARVILO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # TARVILO_TEST_FILTER_<target>, when set, is the gtest filter the discovered tests are taken from.
  set(filter)
  if(DEFINED TARVILO_TEST_FILTER_${target})
    set(filter TEST_FILTER "${TARVILO_TEST_FILTER_${target}}")
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 120
    ${filter}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_MODE PRE_TEST)
endfunction()
