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
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TARVILO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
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
    TARVILO_BINARY_DIR="${PROJECT_BINARY_DIR}"
    TARVILO_VERSION="${PROJECT_VERSION}")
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
