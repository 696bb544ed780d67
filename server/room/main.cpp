// majlis-roomd: the room server of online play (docs/room-protocol.md).
#include <CLI/CLI.hpp>
#include <iostream>

#include "RoomServer.h"

// Reads the options straight into ServerOptions, refuses a setup that other nodes could not reach,
// then listens and runs. Exit code 1 means that the address check or Listen failed; bad arguments
// and --help leave earlier, through CLI11_PARSE.
int main(int argc, char** argv) {
  roomd::ServerOptions options;
  CLI::App app{"majlis-roomd: rooms, master clients and remote calls for Majlis tables"};
  app.add_option("--bind", options.bind, "address to listen on")->capture_default_str();
  app.add_option("--port", options.port, "port to listen on (0: a free port)")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--region", options.region, "region name reported to clients")
      ->capture_default_str();
  app.add_option("--threads", options.threads, "I/O threads (0: one per core)")
      ->check(CLI::Range(0, 1024))
      ->capture_default_str();
  app.add_option("--redis", options.redis,
                 "the cluster's room directory, host:port or redis://host:port (none: this node "
                 "alone)");
  app.add_option("--advertise", options.advertise,
                 "this node's address for clients sent here by other nodes (ws://host:port; "
                 "default: ws://BIND:PORT)")
      ->check(
          [](const std::string& url) {
            return url.rfind("ws://", 0) == 0 && url.size() > 5 ? "" : "a ws://host:port address";
          },
          "ws://HOST:PORT");
  CLI11_PARSE(app, argc, argv);
  // Clients elsewhere cannot connect to "every address": they need this node's own.
  const bool everyAddress = options.bind == "0.0.0.0" || options.bind == "::";
  // Without --redis no other node sends clients here, so a wildcard bind alone needs no
  // --advertise.
  if (!options.redis.empty() && options.advertise.empty() && everyAddress) {
    std::cerr << "majlis-roomd: --advertise ws://HOST:PORT is needed with --redis when --bind is "
              << options.bind << "\n";
    return 1;
  }

  options.log = [](const std::string& line) { std::cout << line << std::endl; };
  roomd::RoomServer server(options);
  if (!server.Listen()) return 1;
  // Printed after Listen and from server.Port(), because with --port 0 the real port is known only
  // once the socket is bound.
  std::cout << "listening " << options.bind << ":" << server.Port() << std::endl;
  server.Run();
  return 0;
}
