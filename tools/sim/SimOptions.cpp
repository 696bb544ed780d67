#include "tools/sim/SimOptions.h"

#include <CLI/CLI.hpp>

namespace {
constexpr int kBadArguments = 2;
constexpr int kMaxThreads = 256;
}  // namespace

ParseResult ParseSimOptions(int argc, const char* const* argv, SimOptions& options) {
  CLI::App app{"Plays whole offline matches of Majlis in virtual time and reports statistics."};
  app.name("majlis-sim");
  app.add_option("--matches", options.matches, "number of matches to play")
      ->required()
      ->check(CLI::PositiveNumber);
  app.add_option("--seed", options.seed, "seed of the first match; match i uses seed + i")
      ->capture_default_str();
  app.add_option("--threads", options.threads, "matches played in parallel, one process each")
      ->capture_default_str()
      ->check(CLI::Range(1, kMaxThreads));
  app.add_option("--transcripts", options.transcripts,
                 "directory for one transcript per match, match-<seed>.jsonl");
  app.add_flag("--all-computer", options.allComputer,
               "the computer plays seat 0 from the start instead of auto-playing for the person");
  app.add_flag("--json", options.json, "print only one JSON object with the statistics");
  app.add_option("--worker-index", options.workerIndex)->group("")->check(CLI::NonNegativeNumber);

  ParseResult result;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.message = app.help();
    return result;
  } catch (const CLI::ParseError& e) {
    result.exitCode = kBadArguments;
    result.message = std::string("majlis-sim: ") + e.what() + "\nRun with --help for the options.";
    return result;
  }
  if (options.workerIndex >= options.threads) {
    result.exitCode = kBadArguments;
    result.message = "majlis-sim: --worker-index must be below --threads";
    return result;
  }
  result.ok = true;
  return result;
}
