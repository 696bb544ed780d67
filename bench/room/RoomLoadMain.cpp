// majlis-room-load: runs the room load (RoomLoad.h) on a majlis-roomd of its
// own on loopback and prints one line of figures per room count.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "RoomLoad.h"
#include "RoomdProcess.h"

int main(int argc, char** argv) {
  std::vector<int> rooms = {250, 1000, 2000, 4000};
  int serverThreads = 0;
  int clientThreads = 4;
  int seconds = 10;
  CLI::App app{"majlis-room-load: rooms of four members on a majlis-roomd of its own"};
  app.add_option("--rooms", rooms, "room counts, one run each")->capture_default_str();
  app.add_option("--threads", serverThreads, "the server's I/O threads (0: one per core)")
      ->capture_default_str();
  app.add_option("--client-threads", clientThreads, "threads of the members")
      ->check(CLI::Range(1, 64))
      ->capture_default_str();
  app.add_option("--seconds", seconds, "measured seconds per run")
      ->check(CLI::Range(1, 120))
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  for (int r : rooms) {
    roomd_test::RoomdProcess server(serverThreads);
    room_bench::LoadOptions options;
    options.port = server.Port();
    options.rooms = r;
    options.clientThreads = clientThreads;
    options.measure = std::chrono::seconds(seconds);
    const auto f = room_bench::RunLoad(options);
    if (!f.error.empty()) {
      std::cout << "rooms " << r << ": " << f.error << std::endl;
      continue;
    }
    std::printf(
        "rooms %5d  server threads %2d  offered %7.0f/s  delivered %7.0f/s  p50 %7.2f ms  "
        "p99 %8.2f ms  lost %ld of %ld\n",
        r, server.Threads(), f.offeredPerSecond, f.deliveredPerSecond, f.p50Ms, f.p99Ms, f.lost,
        f.sent);
    std::fflush(stdout);
  }
  return 0;
}
