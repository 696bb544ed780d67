# fuzz_smoke_test(<test name> <fuzzer target> [-D...]): registers a short
# libFuzzer run (FuzzSmoke.cmake) labelled fuzz-smoke; skipped without clang.
include_guard(GLOBAL)
function(fuzz_smoke_test name fuzzer)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DFUZZER=${fuzzer}
    -DBUILD_DIR=${CMAKE_BINARY_DIR}/fuzz ${ARGN}
    -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/FuzzSmoke.cmake)
  # Both fuzzers share one build directory.
  set_tests_properties(${name} PROPERTIES LABELS fuzz-smoke TIMEOUT 900
    SKIP_REGULAR_EXPRESSION "fuzz-smoke skipped" RESOURCE_LOCK majlis_fuzz_build)
endfunction()
