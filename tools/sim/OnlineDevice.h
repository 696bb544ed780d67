// One device at an online table: goes from the main menu into a match by its
// road (a named room, a quick match, the stakes screen, a VIP room, a league),
// lets the computer play its seat, writes the transcript from its own seat and
// returns when its match (or league series) ends and its account is settled.
// Runs in real time scaled by `timescale`. Prints on stdout: "room NAME" on each
// room joined, "players N" as a league's waiting count changes, "message TEXT"
// for each message the error dialog shows, and with an account a last line
// "profile money=M totalMoney=T winCount=W loseCount=L withdrawCount=D".
#pragma once

#include <string>

#include "tools/sim/OnlineRoad.h"

struct OnlineSettings {
  std::string url;
  RoadSettings road;
  std::string backend;  // backend URL; empty: no account
  std::string email, password;
  std::string transcript;  // file, empty for none
  std::string log;         // file for the device's log lines, empty for none
  double timescale = 1;
  double waitForPlayers = 60;         // the room creator's wait before computer seats fill in
  int leaveAfterRounds = 0;           // leave the match for the main menu after this many rounds
  double limitSeconds = 24 * 3600.0;  // game time before the device gives up
};

// 0 when the match ended; 1 with a message on stderr otherwise.
int RunOnlineDevice(const OnlineSettings& settings);
