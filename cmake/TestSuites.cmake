# Registers the tests of a GoogleTest executable with CTest one suite at a time, when ctest runs (so a new test or
# suite needs no configure): each suite runs in one process of its own, which starts the program and loads
# fixtures shared by the suite's tests once, and the suites run in parallel.
#
# tarvilo_test_suites(<executable> <prefix> <filter> <output>) lists the suites that the gtest filter <filter>
# (empty: all) selects and writes an add_test per suite, named <prefix>/<suite>, into <output>; it is run from the
# CTest include file that tarvilo_test (TarviloTargets.cmake) generates.

function(tarvilo_test_suites executable prefix filter output)
  set(filter_argument)
  set(negative "")
  if(NOT filter STREQUAL "")
    set(filter_argument "--gtest_filter=${filter}")
    # The filter's negative part ("...-Excluded.*:Other.test") applies to the suites' runs as well.
    string(FIND "${filter}" "-" dash)
    if(dash GREATER_EQUAL 0)
      string(SUBSTRING "${filter}" ${dash} -1 negative)
    endif()
  endif()
  if(NOT EXISTS "${executable}")
    file(WRITE "${output}" "add_test(\"${prefix}/NOT_BUILT\" \"${prefix}/NOT_BUILT\")\n")
    return()
  endif()
  # Listed without a display, as the suites run; ctest's own environment is left as it was.
  set(display_platform "$ENV{QT_QPA_PLATFORM}")
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(
    COMMAND "${executable}" --gtest_list_tests ${filter_argument}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    TIMEOUT 120)
  if(display_platform STREQUAL "")
    unset(ENV{QT_QPA_PLATFORM})
  else()
    set(ENV{QT_QPA_PLATFORM} "${display_platform}")
  endif()
  if(NOT result EQUAL 0)
    string(REPLACE "\n" "\n    " errors "${errors}")
    message(WARNING "Listing the tests of ${executable} failed (${result}):\n    ${errors}")
    file(WRITE "${output}"
      "add_test(\"${prefix}/LISTING_FAILED\" \"${executable}\" --gtest_list_tests ${filter_argument})\n")
    return()
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(script "")
  foreach(line IN LISTS lines)
    # Suites are the unindented lines, "Suite." or "Prefix/Suite." followed by an optional comment.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      string(APPEND script
        "add_test(\"${prefix}/${suite}\" \"${executable}\" \"--gtest_filter=${suite}.*${negative}\")\n"
        "set_tests_properties(\"${prefix}/${suite}\" PROPERTIES ENVIRONMENT \"QT_QPA_PLATFORM=offscreen\")\n")
    endif()
  endforeach()
  file(WRITE "${output}" "${script}")
endfunction()
