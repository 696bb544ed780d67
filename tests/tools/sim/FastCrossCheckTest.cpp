// The fast simulator and the table simulator play the same match from the same seed: the
// same cards dealt, bids, doubles, trumps, declarations and cards played, the same round
// scores and totals. The table's transcript, kept to the lines that carry the match and
// without its clock, equals the fast simulator's line for line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tools/sim/FastMatch.h"
#include "tools/sim/MatchRunner.h"

namespace {

const std::set<std::string> kContentMessages = {"GiveCard",
                                                "RPC_SetShownCard",
                                                "RPC_OnSelectGameType",
                                                "RPC_OnDoubleSelected",
                                                "RPC_SetHokomOpenLockedState",
                                                "RPC_SetHokomThaniType",
                                                "RPC_SelectProjects",
                                                "RPC_PlayCard",
                                                "RPC_RestartDrawingCards"};

std::vector<std::string> Lines(const std::filesystem::path& file, bool tableTranscript) {
  static const std::regex time(R"(^\{"t": [0-9.]+, )");
  static const std::regex name(R"re("name": "([A-Za-z_]+)")re");
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (tableTranscript) {
      std::smatch m;
      const bool rpc = line.find(R"("kind": "rpc")") != std::string::npos;
      if (rpc && (!std::regex_search(line, m, name) || !kContentMessages.count(m[1]))) continue;
      line = std::regex_replace(line, time, "{");
    }
    lines.push_back(line);
  }
  return lines;
}

// A few seeds in the suite; MAJLIS_CROSSCHECK_MATCHES=N checks N seeds of each kind (run it
// on the release build for many).
uint64_t Matches(uint64_t inTheSuite) {
  const char* n = std::getenv("MAJLIS_CROSSCHECK_MATCHES");
  return n ? std::strtoull(n, nullptr, 10) : inTheSuite;
}

class CrossCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("majlis-crosscheck-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "table");
    std::filesystem::create_directories(dir_ / "fast");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Compare(uint64_t seed, bool allComputer) {
    MatchSettings table;
    table.allComputer = allComputer;
    table.transcriptDir = (dir_ / "table").string();
    const MatchResult slow = PlayMatch(seed, table);
    FastSettings fast;
    fast.transcriptDir = (dir_ / "fast").string();
    const MatchResult quick = PlayFastMatch(seed, fast);
    ASSERT_FALSE(slow.failed) << slow.failure;
    ASSERT_FALSE(quick.failed) << quick.failure;
    const std::string name = "match-" + std::to_string(seed) + ".jsonl";
    const auto expected = Lines(dir_ / "table" / name, true);
    const auto actual = Lines(dir_ / "fast" / name, false);
    ASSERT_GT(expected.size(), 100u);
    for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
      ASSERT_EQ(actual[i], expected[i]) << "seed " << seed << ", line " << i;
    ASSERT_EQ(actual.size(), expected.size()) << "seed " << seed;
    EXPECT_EQ(quick.rounds, slow.rounds);
    EXPECT_EQ(quick.thrownIn, slow.thrownIn);
    EXPECT_EQ(quick.kappoots, slow.kappoots);
    EXPECT_EQ(quick.winner, slow.winner);
  }

  std::filesystem::path dir_;
};

TEST_F(CrossCheck, AllComputerSeatsPlayTheSameMatches) {
  for (uint64_t seed = 1; seed <= Matches(4); ++seed) Compare(seed, true);
}

// Seat 0 is a person whom the computer plays for when the countdown runs out.
TEST_F(CrossCheck, AnAutoPlayedPersonPlaysTheSameMatches) {
  for (uint64_t seed = 100000; seed < 100000 + Matches(2); ++seed) Compare(seed, false);
}

}  // namespace
