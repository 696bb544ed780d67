# The room load (bench/room/RoomLoad.h) on a majlis-roomd process: a Google Benchmark
# for a few room counts and majlis-room-load for any.
add_library(majlis_room_load STATIC ${CMAKE_CURRENT_LIST_DIR}/room/RoomLoad.cpp)
target_include_directories(majlis_room_load PUBLIC ${CMAKE_CURRENT_LIST_DIR}/room)
target_link_libraries(majlis_room_load PUBLIC majlis_roomd_fixture PRIVATE nlohmann_json::nlohmann_json
  Boost::boost Threads::Threads)
majlis_add_bench(bench_room SOURCES ${CMAKE_CURRENT_LIST_DIR}/room/RoomBench.cpp
  LIBS majlis_room_load)
add_executable(majlis-room-load ${CMAKE_CURRENT_LIST_DIR}/room/RoomLoadMain.cpp)
target_link_libraries(majlis-room-load PRIVATE majlis_room_load CLI11::CLI11)
