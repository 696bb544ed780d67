# majlis_add_test(NAME name SOURCES ... LIBS ... [LABELS unit] [TIMEOUT seconds])
# One GoogleTest executable registered as one CTest test; label "unit" by default.
# Saved preferences go to a data directory of the test's own, never the user's.
function(majlis_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "MAJLIS_ASSETS=${MAJLIS_ASSETS_DIR};MAJLIS_DATA_DIR=${CMAKE_BINARY_DIR}/test-data/${T_NAME}")
endfunction()

# majlis_window_test(test ...): for tests labelled "ui", which drive a real window through a
# software renderer and take gigabytes each under the sanitizers. They share a few "window"
# slots (tests/resources.json, named by the test presets), so a parallel run cannot exhaust
# the machine's memory. Call it in the folder that adds the tests.
function(majlis_window_test)
  set_tests_properties(${ARGN} PROPERTIES RESOURCE_GROUPS "window:1")
endfunction()
