#include "tools/sim/MatchRunner.h"

#include <array>
#include <cstdio>
#include <memory>

#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "match/transcript/GameManagerTable.h"
#include "match/transcript/MatchTranscript.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/room/OfflineRoomService.h"
#include "players/Player.h"

namespace {

// The game's own frame length; virtual time jumps over idle stretches anyway.
constexpr double kFrame = 1.0 / 30;
constexpr size_t kTailLines = 12;
constexpr size_t kFileBuffer = 1 << 16;

// The last transcript lines, kept for a failure report without allocating per line.
class LineTail {
 public:
  void Add(std::string_view line) {
    slots_[next_ % slots_.size()].assign(line);
    ++next_;
  }
  std::string Text() const {
    std::string text;
    const size_t count = std::min(next_, slots_.size());
    for (size_t i = next_ - count; i < next_; ++i) text += "  " + slots_[i % slots_.size()] + "\n";
    return text;
  }

 private:
  std::array<std::string, kTailLines> slots_;
  size_t next_ = 0;
};

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

void Count(MatchResult& result, const ScoredRound& round) {
  ++result.rounds;
  switch (round.facts.contract) {
    case GameType::Hokom:
      ++result.hokom;
      break;
    case GameType::San:
      ++result.san;
      break;
    case GameType::Ashkal:
      ++result.ashkal;
      break;
    case GameType::Bas:
      break;
  }
  if (round.facts.doubleFactor > 1) ++result.doubled;
  if (round.kappoot) ++result.kappoots;
  const auto& t = round.facts.totals;
  result.winner = t[0] == t[1] ? -1 : (t[0] > t[1] ? 0 : 1);
}

}  // namespace

MatchResult PlayMatch(uint64_t seed, const MatchSettings& settings) {
  MatchResult result;
  result.seed = seed;

  std::unique_ptr<FILE, FileCloser> file;
  if (!settings.transcriptDir.empty()) {
    const std::string path = settings.transcriptDir + "/match-" + std::to_string(seed) + ".jsonl";
    file.reset(std::fopen(path.c_str(), "w"));
    if (!file) {
      result.failed = true;
      result.failure = "cannot write " + path;
      return result;
    }
    std::setvbuf(file.get(), nullptr, _IOFBF, kFileBuffer);
  }

  // A fresh offline service per match: nothing of the last match's table survives.
  room::RoomService::Install(std::make_unique<room::OfflineRoomService>());
  auto& rooms = room::RoomService::Get();
  rooms.OfflineMode(true);
  engine::Random::Seed(seed);

  LineTail tail;
  GameManagerTable table;
  {
    engine::Runtime runtime;
    runtime.OnBeginFrame.Subscribe([&rooms] { rooms.Poll(); });
    MatchTranscript transcript(rooms, table, runtime, [&](std::string_view line) {
      tail.Add(line);
      if (file) {
        std::fwrite(line.data(), 1, line.size(), file.get());
        std::fputc('\n', file.get());
      }
    });
    transcript.OnRound = [&result](const ScoredRound& round) { Count(result, round); };
    const int restarts = rooms.OnMessageApplied.Subscribe([&result](const room::RoomMessage& m) {
      if (m.name == "RPC_RestartDrawingCards") ++result.thrownIn;
    });

    runtime.RegisterScene(kMatchSceneIndex, BuildMatchScene);
    runtime.LoadScene(kMatchSceneIndex);
    runtime.Tick(0);
    if (settings.allComputer && GameManager::manager && !GameManager::manager->Players.empty())
      GameManager::manager->Players[0]->AiEnabled = true;

    const double start = runtime.Time();
    const bool ended = runtime.RunUntil(
        [&] {
          return transcript.MatchFinished() ||
                 runtime.Time() - transcript.LastMessageTime() > settings.stallSeconds;
        },
        settings.matchLimitSeconds, kFrame);
    result.virtualSeconds = runtime.Time() - start;
    if (!transcript.MatchFinished()) {
      result.failed = true;
      char reason[160];
      if (ended)
        std::snprintf(reason, sizeof reason,
                      "stalled: no room message for %.0f virtual seconds (t = %.1f)",
                      settings.stallSeconds, result.virtualSeconds);
      else
        std::snprintf(reason, sizeof reason, "not finished after %.0f virtual hours",
                      settings.matchLimitSeconds / 3600);
      result.failure = std::string(reason) + "; last transcript lines:\n" + tail.Text();
    }
    rooms.OnMessageApplied.Unsubscribe(restarts);
  }
  return result;
}
