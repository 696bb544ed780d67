/*
 * Checks how the program's arguments become a SimOptions. The tests go through Parse, which hands
 * a short argument list to ParseSimOptions and returns its verdict while the options land in the
 * caller's object. A refusal is told apart by its exit code: 2 for bad arguments, 0 for a request
 * for help.
 */
#include "tools/sim/SimOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts a program name in front, since a real argv has one, so an empty list still reaches the
// parser with argc 1. The vector ends without a null pointer, which leaves argc as the only bound.
ParseResult Parse(std::vector<const char*> args, SimOptions& options) {
  args.insert(args.begin(), "majlis-sim");
  return ParseSimOptions(static_cast<int>(args.size()), args.data(), options);
}

TEST(SimOptions, ReadsEveryOption) {
  SimOptions o;
  auto r = Parse({"--matches", "20", "--seed", "7", "--threads", "3", "--transcripts", "/tmp/t",
                  "--all-computer", "--json"},
                 o);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(o.matches, 20);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.threads, 3);
  EXPECT_EQ(o.transcripts, "/tmp/t");
  EXPECT_TRUE(o.allComputer);
  EXPECT_TRUE(o.json);
  // No worker index was given, so the field has to keep -1.
  EXPECT_EQ(o.workerIndex, -1);
}

TEST(SimOptions, DefaultsToSeedOneOnOneThread) {
  SimOptions o;
  ASSERT_TRUE(Parse({"--matches", "1"}, o).ok);
  EXPECT_EQ(o.seed, 1u);
  EXPECT_EQ(o.threads, 1);
  EXPECT_FALSE(o.allComputer);
}

TEST(SimOptions, BadArgumentsGiveExitCodeTwoAndAMessage) {
  // Besides malformed values, the list holds combinations that are refused although each option is
  // known: worker index 2 with two threads, --online without --room or together with --matches,
  // and --level together with --team0.
  const std::vector<std::vector<const char*>> cases = {
      {},
      {"--matches"},
      {"--matches", "0"},
      {"--matches", "-3"},
      {"--matches", "many"},
      {"--matches", "5", "--threads", "0"},
      {"--matches", "5", "--seed", "x"},
      {"--matches", "5", "--colour"},
      {"--matches", "5", "extra"},
      {"--matches", "5", "--threads", "2", "--worker-index", "2"},
      {"--online", "ws://127.0.0.1:7350"},
      {"--online", "ws://127.0.0.1:7350", "--room", "r", "--matches", "3"},
      {"--room", "r", "--matches", "3"},
      {"--online", "ws://127.0.0.1:7350", "--room", "r", "--timescale", "0"},
      {"--matches", "5", "--level", "expert"},
      {"--matches", "5", "--level", "strong", "--team0", "standard"},
      {"--matches", "5", "--think", "0"},
  };
  for (const auto& args : cases) {
    // Fresh options for each case, so that nothing parsed in one can change the result of the
    // next.
    SimOptions o;
    auto r = Parse(args, o);
    std::string joined;
    for (auto* a : args) joined += std::string(a) + " ";
    EXPECT_FALSE(r.ok) << joined;
    EXPECT_EQ(r.exitCode, 2) << joined;
    EXPECT_NE(r.message.find("majlis-sim"), std::string::npos) << joined;
  }
}

TEST(SimOptions, ReadsTheComputerLevels) {
  using computer::Level;
  // Team 0 holds seats 0 and 2, team 1 seats 1 and 3, so --team0 strong alone gives strong,
  // standard, strong, standard. The third case names team 1 first to show that the order of the
  // flags doesn't matter.
  struct Case {
    std::vector<const char*> args;
    std::array<Level, 4> seats;
  } cases[] = {
      {{}, {Level::Standard, Level::Standard, Level::Standard, Level::Standard}},
      {{"--team0", "strong"}, {Level::Strong, Level::Standard, Level::Strong, Level::Standard}},
      {{"--team1", "strong", "--team0", "standard"},
       {Level::Standard, Level::Strong, Level::Standard, Level::Strong}},
      {{"--level", "strong"}, {Level::Strong, Level::Strong, Level::Strong, Level::Strong}},
  };
  for (const Case& k : cases) {
    SimOptions o;
    std::vector<const char*> args = {"--matches", "2", "--fast", "--think", "0.5"};
    args.insert(args.end(), k.args.begin(), k.args.end());
    auto r = Parse(args, o);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(SeatLevels(o), k.seats);
    EXPECT_EQ(o.think, 0.5);
  }
}

TEST(SimOptions, ReadsTheOnlineDevice) {
  SimOptions o;
  auto r = Parse({"--online", "ws://127.0.0.1:7350", "--room", "table7", "--timescale", "20",
                  "--wait-for-players", "5", "--transcript", "/tmp/d.jsonl"},
                 o);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(o.online, "ws://127.0.0.1:7350");
  EXPECT_EQ(o.room, "table7");
  EXPECT_EQ(o.timescale, 20);
  EXPECT_EQ(o.waitForPlayers, 5);
  EXPECT_EQ(o.transcript, "/tmp/d.jsonl");
}

TEST(SimOptions, HelpIsNotAnError) {
  SimOptions o;
  auto r = Parse({"--help"}, o);
  // Help also leaves ok false, so a caller has to go by exitCode to tell it from an error.
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.message.find("--transcripts"), std::string::npos);
  // The worker index has a field in SimOptions, but the help text must not mention it.
  EXPECT_EQ(r.message.find("--worker-index"), std::string::npos);
}

}  // namespace
