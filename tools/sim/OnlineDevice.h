// One device at an online table: joins a room of majlis-roomd, lets the
// computer play its seat, writes the transcript from its own seat and returns
// when the match ends. Runs in real time scaled by `timescale`. Prints
// "room NAME" on stdout each time it joins a room.
#pragma once

#include <string>

struct OnlineSettings {
  std::string url;
  std::string room;
  bool quick = false;  // a quick match in a waiting room of the quick family, not `room`
  std::string transcript;  // file, empty for none
  std::string log;         // file for the device's log lines, empty for none
  double timescale = 1;
  double waitForPlayers = 60;         // the room creator's wait before computer seats fill in
  double limitSeconds = 24 * 3600.0;  // game time before the device gives up
};

// 0 when the match ended; 1 with a message on stderr otherwise.
int RunOnlineDevice(const OnlineSettings& settings);
