// The command line of majlis-sim.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "computer/Level.h"

struct SimOptions {
  int matches = 0;
  uint64_t seed = 1;  // match i plays seed + i
  int threads = 1;
  std::string transcripts;  // directory for match-<seed>.jsonl, empty for none
  bool allComputer = false;
  bool json = false;
  // Whole matches on the rules core in threads of this process instead of the table.
  bool fast = false;
  // The computer's level by team (team 0 is seats 0 and 2), and the strong one's work.
  std::array<computer::Level, 2> teamLevels{};
  double think = 1;
  // Set on the worker processes the parent starts: this worker plays every
  // match whose number i has i % threads == workerIndex.
  int workerIndex = -1;

  // One device of an online table instead of offline matches.
  std::string online;  // room server URL
  std::string room;
  double timescale = 1;
  double waitForPlayers = 60;
  std::string transcript;  // this device's transcript file
  std::string log;         // this device's log file

  // The device's road into a match: exactly one of --room, --quick, --stake,
  // --vip-create, --vip-join, --league. All but --room and --quick need an account.
  bool quick = false;
  std::string backend;             // backend URL
  std::string account;             // EMAIL:PASSWORD, registered when missing
  int stake = -1;                  // stake level index, 0 the cheapest
  std::string vipCreate, vipJoin;  // the creator's name
  std::string league;              // FAST or NORMAL
  int leaveAfterRounds = 0;        // leaves the match after this many rounds; 0 never
};

struct ParseResult {
  bool ok = false;
  int exitCode = 0;     // when not ok: 0 after --help, 2 for bad arguments
  std::string message;  // what to print (help text or the error)
};

// The level of each seat.
std::array<computer::Level, 4> SeatLevels(const SimOptions& options);

ParseResult ParseSimOptions(int argc, const char* const* argv, SimOptions& options);
