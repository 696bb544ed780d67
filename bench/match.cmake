majlis_add_bench(bench_match SOURCES ${CMAKE_CURRENT_LIST_DIR}/match/MatchBench.cpp
  LIBS majlis_test_support)
