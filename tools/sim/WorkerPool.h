// Plays the matches in worker processes, one per thread: this program started
// again with --worker-index, each worker writing one result line per match to
// its pipe. A worker that dies leaves failures for the matches it still owed.
#pragma once

#include <functional>
#include <string>

#include "tools/sim/MatchResult.h"
#include "tools/sim/MatchRunner.h"
#include "tools/sim/SimOptions.h"

void RunWorkers(const SimOptions& options, const std::string& program,
                const std::function<void(const MatchResult&)>& onResult);

// The worker's side: plays its share of the matches and writes their results to stdout.
int RunWorker(const SimOptions& options);

MatchSettings SettingsFor(const SimOptions& options);

// Match numbers i of `options` played by worker `index`.
bool IsWorkersMatch(int match, int workerIndex, int workers);
