// majlis-sim: plays whole offline matches at full speed and reports statistics.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "tools/sim/FastRunner.h"
#include "tools/sim/MatchRunner.h"
#include "tools/sim/OnlineDevice.h"
#include "tools/sim/ProgressBar.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/SimSummary.h"
#include "tools/sim/WorkerPool.h"

namespace {

constexpr int kBadArguments = 2;
constexpr int kFailures = 1;

// The result goes to execv, which doesn't search PATH, so a bare argv[0] might not be found. The
// link to the running executable avoids that; argv[0] is only the fallback.
std::string ThisProgram(const char* argv0) {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(argv0) : self.string();
}

// An empty name means no transcripts and succeeds. A directory that already exists is no error.
bool PrepareTranscriptDir(const std::string& dir) {
  if (dir.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir)) {
    std::cerr << "majlis-sim: cannot use --transcripts " << dir << ": "
              << (error ? error.message() : "not a directory") << "\n";
    return false;
  }
  return true;
}

// The parser has let exactly one road through, so at most one of these tests holds and their order
// doesn't matter. For --room none holds and the kind keeps its default.
RoadSettings RoadFor(const SimOptions& o) {
  RoadSettings road;
  road.room = o.room;
  road.stake = o.stake;
  road.league = o.league;
  road.name = o.vipCreate.empty() ? o.vipJoin : o.vipCreate;
  if (o.quick) road.kind = RoadKind::Quick;
  if (o.stake >= 0) road.kind = RoadKind::Stake;
  if (!o.vipCreate.empty()) road.kind = RoadKind::VipCreate;
  if (!o.vipJoin.empty()) road.kind = RoadKind::VipJoin;
  if (!o.league.empty()) road.kind = RoadKind::League;
  return road;
}

}  // namespace

int main(int argc, char** argv) {
  SimOptions options;
  const ParseResult parsed = ParseSimOptions(argc, argv, options);
  // Help also arrives with ok false, but with exit code 0, so it goes to stdout while errors go to
  // stderr.
  if (!parsed.ok) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
    return parsed.exitCode;
  }
  // Comes before anything else can print: a worker's stdout is the result pipe to its parent. The
  // parent has already prepared the transcript directory.
  if (options.workerIndex >= 0) return RunWorker(options);
  if (!options.online.empty()) {
    OnlineSettings online;
    online.url = options.online;
    online.road = RoadFor(options);
    online.backend = options.backend;
    // Splits at the first colon, so a password may contain more: "a:b:c" gives email "a" and
    // password "b:c". Without an account both stay unset.
    const auto colon = options.account.find(':');
    if (colon != std::string::npos) {
      online.email = options.account.substr(0, colon);
      online.password = options.account.substr(colon + 1);
    }
    online.transcript = options.transcript;
    online.log = options.log;
    online.timescale = options.timescale;
    online.waitForPlayers = options.waitForPlayers;
    online.leaveAfterRounds = options.leaveAfterRounds;
    return RunOnlineDevice(online);
  }
  if (!PrepareTranscriptDir(options.transcripts)) return kBadArguments;

  // The bar goes to stderr, so redirected statistics stay free of it, and it is drawn only when
  // stderr is a terminal.
  const bool terminal = isatty(STDERR_FILENO);
  ProgressBar progress(stderr, options.matches);
  SimSummary summary;
  summary.SetLevels(
      {computer::LevelName(options.teamLevels[0]), computer::LevelName(options.teamLevels[1])});
  // The single sink for results in all three ways of playing. The summary is updated first because
  // the bar reads its counts.
  auto record = [&](const MatchResult& result) {
    summary.Add(result);
    if (terminal) progress.Update(summary.Matches(), int(summary.Failures().size()));
  };

  // A steady clock, so changes to the system time don't distort the measured duration.
  const auto start = std::chrono::steady_clock::now();
  if (options.fast) {
    RunFast(options, record);
  } else if (options.threads == 1) {
    // One thread needs no workers: the matches run here, one after another in seed order.
    const MatchSettings settings = SettingsFor(options);
    for (int i = 0; i < options.matches; ++i) record(PlayMatch(options.seed + i, settings));
  } else {
    RunWorkers(options, ThisProgram(argv[0]), record);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Ends the bar's line before the failure messages, which share stderr with it.
  if (terminal) progress.Finish();

  for (const MatchResult& f : summary.Failures())
    std::cerr << "majlis-sim: match with seed " << f.seed << " failed: " << f.failure << "\n";
  if (options.json)
    summary.PrintJson(std::cout, seconds);
  else
    summary.PrintText(std::cout, seconds);
  // A run with failures still prints its statistics; the exit code is what tells a script about
  // them.
  return summary.Failures().empty() ? 0 : kFailures;
}
