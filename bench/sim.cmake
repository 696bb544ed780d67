# Whole simulated matches per second (majlis-sim's engine room).
if(TARGET majlis_sim_core)
  majlis_add_bench(sim_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/sim/SimBench.cpp LIBS majlis_sim_core)
endif()
