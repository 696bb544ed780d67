majlis_add_bench(bench_engine SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine/EngineBench.cpp LIBS majlis_engine)
