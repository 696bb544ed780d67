# One decision of the strong computer: time (median, worst) and memory.
majlis_add_bench(computer_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/computer/StrongBench.cpp LIBS majlis_computer)
