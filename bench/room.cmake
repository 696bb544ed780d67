majlis_add_bench(bench_room SOURCES ${CMAKE_CURRENT_LIST_DIR}/room/RoomBench.cpp
  LIBS majlis_roomd_lib nlohmann_json::nlohmann_json Boost::boost Threads::Threads)
