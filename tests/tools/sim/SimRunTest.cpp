// Runs the majlis-sim program itself on real matches.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the program could not be started or was ended by a signal, so it
// can't be mistaken for a normal exit.
struct SimOutput {
  int exitCode = -1;
  std::string out;
};

// The arguments pass through a shell, so a path with spaces would be split. Error output is
// dropped, which leaves only standard output in the result.
SimOutput RunSim(const std::string& args) {
  SimOutput run;
  const std::string command = std::string(MAJLIS_SIM_PATH) + " " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  // The pipe has been read to its end by now, so the child can't be stuck on a full pipe while
  // pclose waits for it.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A missing file gives an empty list, while a line that isn't valid JSON, even a blank one, throws
// and fails the test.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SimRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's files. The
    // directory is removed but not created here, so the program has to make it.
    dir = fs::temp_directory_path() / ("majlis-sim-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// Every transcript is a whole match: its rounds add up to the totals, the last
// line names the winner, and the summary counts what the files hold.
TEST_F(SimRun, WritesOneCompleteConsistentTranscriptPerMatch) {
  // Few matches: under the sanitizers each one takes seconds.
  constexpr int kMatches = 6;
  const SimOutput run = RunSim("--matches " + std::to_string(kMatches) +
                               " --seed 1 --threads 2 --json --transcripts " + dir.string());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // The whole of standard output is parsed as one JSON value, so any stray text printed with
  // --json fails here.
  const auto summary = nlohmann::json::parse(run.out);
  EXPECT_EQ(summary["matches"], kMatches);
  ASSERT_TRUE(summary["wins"].is_array());
  EXPECT_EQ(
      summary["wins"][0].get<int>() + summary["wins"][1].get<int>() + summary["ties"].get<int>(),
      kMatches);
  EXPECT_GT(summary["matches_per_second"].get<double>(), 0);
  EXPECT_GT(summary["seconds"].get<double>(), 0);

  long rounds = 0;
  for (int seed = 1; seed <= kMatches; ++seed) {
    const fs::path file = dir / ("match-" + std::to_string(seed) + ".jsonl");
    ASSERT_TRUE(fs::exists(file)) << file;
    const auto lines = ReadLines(file);
    ASSERT_FALSE(lines.empty());
    std::array<int, 2> totals{0, 0};
    int roundNumber = 0, dealt = 0;
    double lastT = 0;
    // Stops before the last line, which is the match line checked below. Writing i + 1 < size
    // avoids the wrap-around that size - 1 would have on an empty list.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      const auto& l = lines[i];
      if (l["kind"] == "rpc") {
        EXPECT_GE(l["t"].get<double>(), lastT) << file << " line " << i + 1;
        lastT = l["t"];
        if (l["name"] == "GiveCard" || l["name"] == "RPC_PlayCard") {
          EXPECT_TRUE(l.contains("card")) << file << " line " << i + 1;
          if (l["name"] == "GiveCard") ++dealt;
        }
        continue;
      }
      ASSERT_EQ(l["kind"], "round") << file << " line " << i + 1;
      EXPECT_EQ(l["round"], ++roundNumber);
      // Seats alternate between the teams, so seat 3 belongs to team 1. The score names its sides
      // by sheria and other, and this turns them into team indexes before they are added up.
      const int sheriaTeam = l["sheria"].get<int>() % 2;
      totals[sheriaTeam] += l["score"]["sheria"].get<int>();
      totals[1 - sheriaTeam] += l["score"]["other"].get<int>();
      EXPECT_EQ(l["totals"][0], totals[0]) << file << " round " << roundNumber;
      EXPECT_EQ(l["totals"][1], totals[1]) << file << " round " << roundNumber;
      int points = 0;
      for (int p : l["points"]) points += p;
      // The points in the line must add up to a fixed sum that depends only on the contract,
      // whoever won them: 162 for Hokom, 130 otherwise.
      EXPECT_EQ(points, l["contract"] == "Hokom" ? 162 : 130) << file << " round " << roundNumber;
      EXPECT_EQ(l.contains("trump"), l["contract"] == "Hokom");
    }
    // A lower bound, because a hand that is thrown in deals cards without leaving a round line.
    // Five rounds need at least 160 GiveCard lines.
    EXPECT_GE(dealt, 32 * roundNumber);
    const auto& end = lines.back();
    ASSERT_EQ(end["kind"], "match") << file;
    EXPECT_EQ(end["rounds"], roundNumber);
    EXPECT_EQ(end["totals"][0], totals[0]);
    EXPECT_EQ(end["totals"][1], totals[1]);
    // A match may not stop before one team has 150. With equal totals the winner is left
    // unchecked.
    EXPECT_GE(std::max(totals[0], totals[1]), 150) << file;
    if (totals[0] != totals[1]) {
      EXPECT_EQ(end["winner"], totals[0] > totals[1] ? 0 : 1);
    }
    rounds += roundNumber;
  }
  // The summary counts rounds over all matches, so it is compared with the sum taken from the
  // files.
  EXPECT_EQ(summary["rounds"], rounds);
}

// Both runs cover seeds 40 to 43, and the files must be equal byte for byte, so neither the number
// of threads nor the order in which matches finish may leave a trace in them.
TEST_F(SimRun, SameSeedGivesTheSameTranscriptsWhateverTheThreads) {
  ASSERT_EQ(
      RunSim("--matches 4 --seed 40 --threads 1 --transcripts " + (dir / "one").string()).exitCode,
      0);
  ASSERT_EQ(RunSim("--matches 4 --seed 40 --threads 3 --transcripts " + (dir / "three").string())
                .exitCode,
            0);
  for (int seed = 40; seed < 44; ++seed) {
    const std::string name = "match-" + std::to_string(seed) + ".jsonl";
    const std::string one = ReadAll(dir / "one" / name);
    // ReadAll returns an empty string for a missing file, so without this check two missing files
    // would compare as equal.
    EXPECT_FALSE(one.empty()) << name;
    EXPECT_EQ(one, ReadAll(dir / "three" / name)) << name;
  }
}

TEST_F(SimRun, AllComputerSeatZeroNeverWaitsForTheCountdown) {
  const SimOutput run =
      RunSim("--matches 2 --seed 3 --all-computer --json --transcripts " + dir.string());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // Nothing at a computer table waits as long as the person's 10 s countdown, so a
  // gap that long means seat 0 went back to the person.
  constexpr double kCountdown = 10;
  for (int seed = 3; seed <= 4; ++seed) {
    const auto lines = ReadLines(dir / ("match-" + std::to_string(seed) + ".jsonl"));
    // Starting from 0 means that the wait before the first message is measured too.
    double before = 0;
    int gaps = 0;
    for (const auto& l : lines) {
      // Round and match lines are passed over, so a gap always runs from one message to the next,
      // even across the end of a round.
      if (l["kind"] != "rpc") continue;
      if (l["t"].get<double>() - before >= kCountdown) ++gaps;
      before = l["t"];
    }
    EXPECT_EQ(gaps, 0) << "seed " << seed;
  }
}

TEST(SimCommand, BadArgumentsExitWithTwo) {
  EXPECT_EQ(RunSim("--matches zero").exitCode, 2);
  // The arguments are well formed here, but no directory can be made under /proc, even by root.
  // That failure must give exit code 2 as well.
  EXPECT_EQ(RunSim("--matches 1 --transcripts /proc/no-such-place").exitCode, 2);
}

}  // namespace
