#include "tools/sim/OnlineDevice.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>
#include <thread>

#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "match/transcript/GameManagerTable.h"
#include "match/transcript/MatchTranscript.h"
#include "online/NetworkManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/room/NetworkRoomService.h"
#include "players/Player.h"

namespace {

constexpr double kFrame = 1.0 / 30;  // game seconds per frame
constexpr int kMainMenuScene = 1;
constexpr double kConnectLimitSeconds = 30;  // real seconds
// A table is stalled when no room message arrived for this long in game time and
// in real time both: scaled time alone would turn a slow round trip into minutes.
constexpr double kStallGameSeconds = 300;
constexpr double kStallRealSeconds = 10;
constexpr int kTailLines = 8;

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

// Listens to the installed service for this function's lifetime only.
class AppliedSubscription {
 public:
  AppliedSubscription(room::RoomService& service, std::function<void(const room::RoomMessage&)> f)
      : service_(service), token_(service.OnMessageApplied.Subscribe(std::move(f))) {}
  ~AppliedSubscription() { service_.OnMessageApplied.Unsubscribe(token_); }

 private:
  room::RoomService& service_;
  int token_;
};

int Fail(const std::string& message) {
  std::cerr << "majlis-sim: " << message << "\n";
  return 1;
}

}  // namespace

int RunOnlineDevice(const OnlineSettings& settings) {
  std::unique_ptr<FILE, FileCloser> file;
  if (!settings.transcript.empty()) {
    file.reset(std::fopen(settings.transcript.c_str(), "w"));
    if (!file) return Fail("cannot write " + settings.transcript);
  }

  std::unique_ptr<FILE, FileCloser> log;
  if (!settings.log.empty()) {
    log.reset(std::fopen(settings.log.c_str(), "w"));
    if (!log) return Fail("cannot write " + settings.log);
    engine::Log::SetSink([f = log.get()](std::string_view line) {
      std::fwrite(line.data(), 1, line.size(), f);
      std::fputc('\n', f);
      std::fflush(f);
    });
  }
  struct SinkReset {
    ~SinkReset() { engine::Log::SetSink(nullptr); }
  } sinkReset;  // before the file closes

  auto& rooms = room::NetworkRoomService::InstallFor(settings.url);
  GameManagerTable table;
  engine::Runtime runtime;
  // Declared after the runtime: it unsubscribes from the runtime's frames when it goes.
  std::unique_ptr<MatchTranscript> transcript;
  runtime.timeScale = static_cast<float>(settings.timescale);
  runtime.OnBeginFrame.Subscribe([] { room::RoomService::Get().Poll(); });
  runtime.RegisterScene(kMainMenuScene, [](engine::Runtime&) {});
  runtime.RegisterScene(kMatchSceneIndex, BuildMatchScene);
  NetworkManager& manager = NetworkManager::Create(runtime);
  manager.WaitForPlayersDuration = static_cast<float>(settings.waitForPlayers);

  const double realFrame = kFrame / settings.timescale;
  auto next = std::chrono::steady_clock::now();
  auto frame = [&] {
    runtime.Tick(realFrame);
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(realFrame));
    std::this_thread::sleep_until(next);
  };

  frame();  // the manager starts and connects
  const auto connectDeadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(kConnectLimitSeconds);
  while (!rooms.IsConnected()) {
    if (std::chrono::steady_clock::now() > connectDeadline)
      return Fail("no connection to " + settings.url);
    frame();
  }
  if (settings.quick)
    manager.JoinRoom(true, true);
  else
    manager.JoinRoom(true, true, settings.room);

  std::deque<std::string> tail;  // the last transcript lines, for a stall report
  auto lastMessage = std::chrono::steady_clock::now();
  double lastMessageGame = runtime.Time();
  const AppliedSubscription quiet(rooms, [&](const room::RoomMessage&) {
    lastMessage = std::chrono::steady_clock::now();
    lastMessageGame = runtime.Time();
  });
  auto stalled = [&] {
    const double quietReal =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - lastMessage).count();
    return transcript && runtime.Time() - lastMessageGame > kStallGameSeconds &&
           quietReal > kStallRealSeconds;
  };

  bool wasInRoom = false;
  std::string joined;
  while (!(transcript && transcript->MatchFinished())) {
    frame();
    if (!wasInRoom && rooms.InRoom()) {
      joined = rooms.RoomName();
      std::cout << "room " << joined << std::endl;
    }
    if (stalled()) {
      std::string lines;
      for (const auto& line : tail) lines += "  " + line + "\n";
      return Fail("stalled: no room message for " + std::to_string(int(kStallGameSeconds)) +
                  " game seconds; last transcript lines:\n" + lines);
    }
    wasInRoom |= rooms.InRoom();
    if (!rooms.IsConnected()) return Fail("lost the connection to " + settings.url);
    if (wasInRoom && !rooms.InRoom()) return Fail("left room " + joined + " before the end");
    if (runtime.Time() > settings.limitSeconds)
      return Fail("the match did not end within the time limit");
    GameManager* gm = GameManager::manager;
    if (gm && !transcript) {
      MatchTranscript::Sink sink = [&tail, f = file.get()](std::string_view line) {
        tail.emplace_back(line);
        if (tail.size() > kTailLines) tail.pop_front();
        if (!f) return;
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
        std::fflush(f);
      };
      transcript = std::make_unique<MatchTranscript>(rooms, table, runtime, std::move(sink));
    }
    // The computer plays this device's seat, turn after turn.
    if (gm && gm->LocalPlayer && !gm->LocalPlayer->AiEnabled) gm->LocalPlayer->AiEnabled = true;
  }
  transcript.reset();
  return 0;
}
