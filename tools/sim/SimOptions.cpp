/*
 * Turns the command line into a SimOptions in two passes: the parser checks each option's range
 * and its relations to others, then the code after it checks what the parser's rules don't cover.
 * Values are written straight into the caller's options while parsing, so after a failure they may
 * be partly filled and only ParseResult tells whether to go on. Several defaults (0 matches, stake
 * -1, worker index -1) lie outside the accepted range and so mean "not given". SeatLevels later
 * spreads the two team levels over the seats.
 */
#include "tools/sim/SimOptions.h"

#include <CLI/CLI.hpp>
#include <limits>
#include <map>
#include <optional>

namespace {
constexpr int kBadArguments = 2;
constexpr int kMaxThreads = 256;
}  // namespace

std::array<computer::Level, 4> SeatLevels(const SimOptions& options) {
  std::array<computer::Level, 4> levels{};
  // Partners sit opposite each other, so seat % 2 is the team: seats 0 and 2 take level 0, seats 1
  // and 3 take level 1.
  for (int seat = 0; seat < 4; ++seat) levels[seat] = options.teamLevels[seat % 2];
  return levels;
}

ParseResult ParseSimOptions(int argc, const char* const* argv, SimOptions& options) {
  CLI::App app{"Plays whole offline matches of Majlis in virtual time and reports statistics."};
  app.name("majlis-sim");
  // Not marked as required, because --online runs without it. The range starts at 1, so a 0 after
  // parsing can only mean that the option was absent.
  auto* matches = app.add_option("--matches", options.matches, "number of matches to play")
                      ->check(CLI::Range(1, std::numeric_limits<int>::max()));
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
  auto* fast = app.add_flag("--fast", options.fast,
                            "play on the rules core alone, --threads threads in this process");
  const std::map<std::string, computer::Level> levels{{"standard", computer::Level::Standard},
                                                      {"strong", computer::Level::Strong}};
  // Optional, so that an absent --level can be told from "standard" and leaves --team0 and --team1
  // as they were given.
  std::optional<computer::Level> all;
  auto* level = app.add_option("--level", all, "the computer's level in all four seats")
                    ->transform(CLI::CheckedTransformer(levels));
  // Excluding --level keeps the later copy of that level into both teams from silently overwriting
  // a team's own choice.
  app.add_option("--team0", options.teamLevels[0], "the computer's level in seats 0 and 2")
      ->transform(CLI::CheckedTransformer(levels))
      ->excludes(level);
  app.add_option("--team1", options.teamLevels[1], "the computer's level in seats 1 and 3")
      ->transform(CLI::CheckedTransformer(levels))
      ->excludes(level);
  app.add_option("--think", options.think,
                 "the strong computer's work per decision, times its default")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  // The empty group hides the option from the help text. Negative values are refused, so an index
  // of 0 or more always marks a worker process.
  app.add_option("--worker-index", options.workerIndex)->group("")->check(CLI::NonNegativeNumber);

  auto* online = app.add_option("--online", options.online,
                                "play one device of an online table at this room server URL")
                     ->group("Online device")
                     ->excludes(matches)
                     ->excludes(fast);
  app.add_option("--room", options.room, "room to join")->group("Online device")->needs(online);
  app.add_option("--timescale", options.timescale, "game seconds per real second")
      ->group("Online device")
      ->needs(online)
      ->check(CLI::PositiveNumber);
  app.add_option("--wait-for-players", options.waitForPlayers,
                 "seconds the room's creator waits for people before computer seats fill in")
      ->group("Online device")
      ->needs(online)
      ->check(CLI::NonNegativeNumber);
  app.add_option("--transcript", options.transcript, "this device's transcript file")
      ->group("Online device")
      ->needs(online);
  app.add_option("--log", options.log, "this device's log file (refused calls among its lines)")
      ->group("Online device")
      ->needs(online);
  const char* road =
      "Online roads (one of --room, --quick, --stake, --vip-create, --vip-join, --league)";
  app.add_flag("--quick", options.quick, "a quick match, as the main menu's online button asks")
      ->group(road)
      ->needs(online);
  // The needs rules form a chain: --stake needs --account, which needs --backend, which needs
  // --online. An option therefore names only its nearest requirement.
  auto* backend =
      app.add_option("--backend", options.backend, "backend URL")->group(road)->needs(online);
  auto* account = app.add_option("--account", options.account,
                                 "EMAIL:PASSWORD of the account, registered when it does not exist")
                      ->group(road)
                      ->needs(backend);
  // Added here because the account option must exist first. With its own needs rule above, the two
  // are accepted only together.
  backend->needs(account);
  app.add_option("--stake", options.stake, "a stake match at this level (0 the cheapest)")
      ->group(road)
      ->needs(account)
      ->check(CLI::NonNegativeNumber);
  app.add_option("--vip-create", options.vipCreate,
                 "create a VIP room as the player NAME (the account's name when registering)")
      ->group(road)
      ->needs(account);
  app.add_option("--vip-join", options.vipJoin, "join the listed VIP room that NAME created")
      ->group(road)
      ->needs(account);
  app.add_option("--league", options.league, "play a league series")
      ->group(road)
      ->needs(account)
      ->check(CLI::IsMember({"FAST", "NORMAL"}));
  // Zero is refused on the command line, since it is the default that means never leaving.
  app.add_option("--leave-after-rounds", options.leaveAfterRounds,
                 "leave the match for the main menu after this many rounds")
      ->group(road)
      ->needs(online)
      ->check(CLI::PositiveNumber);

  ParseResult result;
  // Help arrives as an exception derived from ParseError, so it must be caught first; otherwise
  // --help would end as a bad argument. It leaves ok false with exit code 0.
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
  // Runs only after a successful parse, when the exclusions have made sure that no team level was
  // given as well.
  if (all) options.teamLevels = {*all, *all};
  if (options.online.empty() && options.matches == 0) {
    result.exitCode = kBadArguments;
    result.message = "majlis-sim: --matches is required (or --online with a road such as --room)";
    return result;
  }
  // Each test adds 0 or 1. Stake is compared with 0 because level 0 is a valid choice: --quick
  // with --stake 0 gives 2 and is refused. A road given as an empty string counts as absent.
  const int roads = !options.room.empty() + options.quick + (options.stake >= 0) +
                    !options.vipCreate.empty() + !options.vipJoin.empty() + !options.league.empty();
  if (!options.online.empty() && roads != 1) {
    result.exitCode = kBadArguments;
    result.message =
        "majlis-sim: --online needs one of --room, --quick, --stake, --vip-create, --vip-join, "
        "--league";
    return result;
  }
  // Only the colon is checked here; main splits the text at the first one.
  if (!options.account.empty() && options.account.find(':') == std::string::npos) {
    result.exitCode = kBadArguments;
    result.message = "majlis-sim: --account needs EMAIL:PASSWORD";
    return result;
  }
  // RunWorker starts at its index and steps by the thread count, so index 4 of 4 threads would
  // replay matches 4, 8 and so on, which belong to worker 0. The default of -1 passes.
  if (options.workerIndex >= options.threads) {
    result.exitCode = kBadArguments;
    result.message = "majlis-sim: --worker-index must be below --threads";
    return result;
  }
  result.ok = true;
  return result;
}
