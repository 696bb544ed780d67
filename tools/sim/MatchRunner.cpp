#include "tools/sim/MatchRunner.h"

#include "tools/sim/TranscriptFile.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>

#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "match/transcript/GameManagerTable.h"
#include "match/transcript/MatchTranscript.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/room/OfflineRoomService.h"
#include "players/Ai.h"
#include "players/Player.h"

namespace {

// The game's own frame length; virtual time jumps over idle stretches anyway.
constexpr double kFrame = 1.0 / 30;
constexpr size_t kTailLines = 12;

// The last transcript lines for a failure report. With a transcript file they
// are the file's lines; without one the messages of a second play of the failed seed are
// kept (storage reused) and formatted only for the report.
class LineTail {
 public:
  void AddLine(std::string_view line) { Next().line.assign(line); }
  void AddMessage(const room::RoomMessage& message, double t) {
    Slot& slot = Next();
    slot.line.clear();
    slot.message = message;
    slot.t = t;
  }
  std::string Text() const {
    std::string text, line;
    const size_t count = std::min(next_, slots_.size());
    for (size_t i = next_ - count; i < next_; ++i) {
      const Slot& slot = slots_[i % slots_.size()];
      line = slot.line;
      if (line.empty()) MatchTranscript::FormatMessage(slot.message, slot.t, std::nullopt, line);
      text += "  " + line + "\n";
    }
    return text;
  }

 private:
  struct Slot {
    std::string line;
    room::RoomMessage message;
    double t = 0;
  };
  Slot& Next() { return slots_[next_++ % slots_.size()]; }
  std::array<Slot, kTailLines> slots_;
  size_t next_ = 0;
};

// Sounds go nowhere while it lives.
struct SilentSpeakers {
  SilentSpeakers() {
    engine::AudioOutput::SetSink([](const std::string&, const engine::AudioClip&, float) {});
  }
  ~SilentSpeakers() { engine::AudioOutput::SetSink({}); }
  SilentSpeakers(const SilentSpeakers&) = delete;
  SilentSpeakers& operator=(const SilentSpeakers&) = delete;
};

// One whole match; `keepMessages` keeps the last messages for a failure report.
MatchResult Play(uint64_t seed, const MatchSettings& settings, bool keepMessages) {
  MatchResult result;
  result.seed = seed;

  TranscriptFile file;
  if (!OpenTranscript(settings.transcriptDir, seed, file, result)) return result;

  // A fresh offline service per match: nothing of the last match's table survives.
  room::RoomService::Install(std::make_unique<room::OfflineRoomService>());
  auto& rooms = room::RoomService::Get();
  rooms.OfflineMode(true);
  engine::Random::Seed(seed);  // the looks
  GameManager::SeedNextMatch(seed);

  LineTail tail;
  GameManagerTable table;
  {
    engine::Runtime runtime;
    // The offline service delivers at once and every wait of the table asks for its
    // wake-up: virtual time jumps straight to the next thing that happens.
    runtime.idleStep = std::numeric_limits<double>::infinity();
    runtime.OnBeginFrame.Subscribe([&rooms] { rooms.Poll(); });
    // A simulated table has no speakers, and nobody reads a record of what it played.
    const SilentSpeakers silence;
    MatchTranscript::Sink sink;
    if (file)
      sink = [&tail, f = file.get()](std::string_view line) {
        tail.AddLine(line);
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
      };
    MatchTranscript transcript(rooms, table, runtime, std::move(sink));
    transcript.OnRound = [&result](const ScoredRound& round) { CountRound(result, round); };
    const double start = runtime.Time();
    // Only a second play of a failed seed keeps its messages, for the report.
    int keeping = 0;
    if (keepMessages && !file)
      keeping =
          rooms.OnMessageApplied.Subscribe([&tail, &runtime, start](const room::RoomMessage& m) {
            tail.AddMessage(m, runtime.Time() - start);
          });

    runtime.RegisterScene(kMatchSceneIndex, BuildMatchScene);
    runtime.LoadScene(kMatchSceneIndex);
    runtime.Tick(0);
    if (GameManager::manager)
      for (size_t seat = 0; seat < GameManager::manager->Players.size(); ++seat)
        if (Ai* ai = GameManager::manager->Players[seat]->Ai)
          ai->SetLevel(settings.levels[seat], settings.budget);
    if (settings.allComputer && GameManager::manager && !GameManager::manager->Players.empty())
      GameManager::manager->Players[0]->AiEnabled = true;

    // Stalled: no message applied for stallSeconds (messages are applied in frames, and the
    // frame's time is the time of each of them).
    std::uint64_t applied = rooms.OnMessageApplied.Raised();
    double lastMessage = start;
    const bool ended = runtime.RunUntil(
        [&] {
          if (rooms.OnMessageApplied.Raised() != applied) {
            applied = rooms.OnMessageApplied.Raised();
            lastMessage = runtime.Time();
          }
          return transcript.MatchFinished() || runtime.Time() - lastMessage > settings.stallSeconds;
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
    result.thrownIn = transcript.ThrownIn();
    rooms.OnMessageApplied.Unsubscribe(keeping);
  }
  return result;
}

}  // namespace

MatchResult PlayMatch(uint64_t seed, const MatchSettings& settings) {
  // Keeping every message for a report costs a copy each; a match is the same for its seed,
  // so only a failed one is played again with its messages kept.
  MatchResult result = Play(seed, settings, false);
  if (result.failed && settings.transcriptDir.empty()) result = Play(seed, settings, true);
  return result;
}
