// A load on a running majlis-roomd, as a busy service sees it: R rooms of four
// members, every member sending one AllViaServer call each period, all started
// together. It measures the deliveries per second and how long a member's own
// call takes to come back, and counts the calls that never came back.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace room_bench {

struct LoadOptions {
  int port = 0;  // a majlis-roomd on 127.0.0.1
  // Several nodes of a cluster instead: the members connect to them in turn and
  // follow redirects to their room's node.
  std::vector<int> ports;
  int rooms = 250;
  int clientThreads = 4;
  std::chrono::milliseconds period{100};
  std::chrono::seconds warmUp{2};
  std::chrono::seconds measure{10};
};

struct LoadFigures {
  double offeredPerSecond = 0;    // deliveries the load asks for: rooms * 4 * 4 / period
  double deliveredPerSecond = 0;  // relayed calls the members received while measuring
  double p50Ms = 0, p99Ms = 0;    // a member's own call, sent to coming back
  long sent = 0, lost = 0;        // calls sent while measuring; those that never came back
  double joinSeconds = 0;         // from the first connection to the last member joined
  int redirects = 0;              // joins sent on to another node
  std::string error;              // set when the load could not be set up
};

LoadFigures RunLoad(const LoadOptions& options);

}  // namespace room_bench
