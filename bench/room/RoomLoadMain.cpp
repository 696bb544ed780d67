// majlis-room-load: runs the room load (RoomLoad.h) on a majlis-roomd of its
// own on loopback and prints one line of figures per room count.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "RedisProcess.h"
#include "RoomLoad.h"
#include "RoomdProcess.h"

// Gives each room count a fresh set of servers, so no run inherits rooms from the one before. A
// run that fails is reported and the next one goes on; the exit code is 0 either way.
int main(int argc, char** argv) {
  std::vector<int> rooms = {250, 1000, 2000, 4000};
  int serverThreads = 0;
  int clientThreads = 4;
  int seconds = 10;
  int nodes = 0;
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
  app.add_option("--cluster", nodes,
                 "a cluster of this many nodes on a redis-server of its own (0: one server alone)")
      ->check(CLI::Range(0, 16))
      ->capture_default_str();
  // Returns from main here on a help request or a bad option.
  CLI11_PARSE(app, argc, argv);

  for (int r : rooms) {
    std::unique_ptr<roomd_test::RedisProcess> redis;
    // Declared after redis, so the servers are destroyed before the redis-server they were started
    // with.
    std::vector<std::unique_ptr<roomd_test::RoomdProcess>> servers;
    room_bench::LoadOptions options;
    if (nodes > 0) redis = std::make_unique<roomd_test::RedisProcess>();
    // Zero nodes still starts one server, but without Redis; one node starts a single server that
    // does use it.
    for (int n = 0; n < std::max(nodes, 1); ++n) {
      std::vector<std::string> extra;
      if (redis) extra = {"--redis", redis->Address()};
      servers.push_back(std::make_unique<roomd_test::RoomdProcess>(serverThreads, extra));
      options.ports.push_back(servers.back()->Port());
    }
    // Every server was started with the same thread setting, so the first one stands for all in
    // the printed line.
    const roomd_test::RoomdProcess& server = *servers.front();
    options.rooms = r;
    options.clientThreads = clientThreads;
    options.measure = std::chrono::seconds(seconds);
    const auto f = room_bench::RunLoad(options);
    if (!f.error.empty()) {
      std::cout << "rooms " << r << ": " << f.error << std::endl;
      continue;
    }
    // The join rate counts members, not rooms: 250 rooms joined in 2 seconds print as 500 per
    // second.
    std::printf(
        "rooms %5d  nodes %d  server threads %2d  joins %6.0f/s (%d redirected)  offered %7.0f/s  "
        "delivered %7.0f/s  p50 %7.2f ms  p99 %8.2f ms  lost %ld of %ld\n",
        r, static_cast<int>(servers.size()), server.Threads(), r * 4 / f.joinSeconds, f.redirects,
        f.offeredPerSecond, f.deliveredPerSecond, f.p50Ms, f.p99Ms, f.lost, f.sent);
    // Shows each line as its run ends, even when the output goes to a pipe or a file.
    std::fflush(stdout);
  }
  return 0;
}
