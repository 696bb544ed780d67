#include "tools/sim/OnlineDevice.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "match/GameManager.h"
#include "match/MatchCatalogues.h"
#include "match/MatchScene.h"
#include "match/transcript/GameManagerTable.h"
#include "match/transcript/MatchTranscript.h"
#include "online/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/room/NetworkRoomService.h"
#include "platform/ui/Text.h"
#include "players/Player.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 30;  // game seconds per frame
constexpr int kMainMenuScene = 1;
constexpr double kConnectLimitSeconds = 30;  // real seconds
// A table is stalled when no room message arrived for this long in game time and
// in real time both: scaled time alone would turn a slow round trip into minutes.
constexpr double kStallGameSeconds = 300;
constexpr double kStallRealSeconds = 10;
constexpr double kSettleLimitSeconds = 30;  // real seconds for the last backend answers
constexpr int kTailLines = 8;
constexpr size_t kMaxNameLength = 40;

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

// A data directory of this process alone, so that several devices (and the person's own
// game) never read or overwrite each other's stored profile.
class PrivateDataDir {
 public:
  PrivateDataDir() {
    std::string pattern = (fs::temp_directory_path() / "majlis-sim-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    if (!path_.empty()) prefs::SetDataDir(path_);
  }
  ~PrivateDataDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }

 private:
  std::string path_;
};

// Notes when this device has left its room.
class LeaveWatch : public room::RoomCallbacks {
 public:
  explicit LeaveWatch(room::RoomService& service) : service_(service) {
    service.AddCallbacks(this);
  }
  ~LeaveWatch() override { service_.RemoveCallbacks(this); }
  void OnLeftRoom() override { left = true; }
  bool left = false;

 private:
  room::RoomService& service_;
};

// A refused join or room creation, as the room service reports it.
class JoinWatch : public room::RoomCallbacks {
 public:
  explicit JoinWatch(room::RoomService& service) : service_(service) {
    service_.AddCallbacks(this);
  }
  ~JoinWatch() override { service_.RemoveCallbacks(this); }
  void OnJoinRoomFailed(int, const std::string& message) override {
    failure = "joining room failed: " + message;
  }
  void OnCreateRoomFailed(int, const std::string& message) override {
    failure = "creating the room failed: " + message;
  }
  std::string failure;  // empty while nothing was refused

 private:
  room::RoomService& service_;
};

int Fail(const std::string& message) {
  std::cerr << "majlis-sim: " << message << "\n";
  return 1;
}

// The account's name when it registers: the creator's name on the VIP road, else the
// e-mail's local part.
std::string AccountName(const OnlineSettings& s) {
  if (s.road.kind == RoadKind::VipCreate) return s.road.name;
  return s.email.substr(0, std::min(s.email.find('@'), kMaxNameLength));
}

void PrintProfile(const PlayerProfile& p) {
  std::cout << "profile money=" << p.money << " totalMoney=" << p.totalMoney
            << " winCount=" << p.winCount << " loseCount=" << p.loseCount
            << " withdrawCount=" << p.withdrawCount << std::endl;
}

}  // namespace

int RunOnlineDevice(const OnlineSettings& settings) {
  std::unique_ptr<FILE, FileCloser> file;
  if (!settings.transcript.empty()) {
    file.reset(std::fopen(settings.transcript.c_str(), "w"));
    if (!file) return Fail("cannot write " + settings.transcript);
  }
  const bool account = !settings.backend.empty();
  std::unique_ptr<PrivateDataDir> dataDir;
  if (account) dataDir = std::make_unique<PrivateDataDir>();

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
  QuickErrorDialogue& dialog = QuickErrorDialogue::Create(runtime);
  Bundle& session = runtime.CreateObject("Bundle").AddComponent<Bundle>();
  session.CardBackgroundStore = MatchCatalogues::Default().CardBackgrounds;
  session.TableBackgroundsStore = MatchCatalogues::Default().TableBackgrounds;
  if (account)
    runtime.CreateObject("BackendManager").AddComponent<BackendManager>(settings.backend);
  auto pending = [] { return BackendManager::S ? BackendManager::S->PendingRequests() : 0; };

  const double realFrame = kFrame / settings.timescale;
  const auto started = std::chrono::steady_clock::now();
  auto realSeconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  auto next = std::chrono::steady_clock::now();
  std::string shown;  // the dialog's message last printed
  auto frame = [&] {
    runtime.Tick(realFrame);
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(realFrame));
    std::this_thread::sleep_until(next);
    const std::string& message = dialog.messageBox->Message->text;
    if (dialog.messageBox->IsOpen() && message != shown)
      std::cout << "message " << message << std::endl;
    shown = dialog.messageBox->IsOpen() ? message : std::string();
  };
  // Frames until `done`, at most `limit` real seconds.
  auto runUntil = [&](const std::function<bool()>& done, double limit) {
    const double end = realSeconds() + limit;
    while (!done() && realSeconds() < end) frame();
    return done();
  };

  frame();  // the manager starts and connects
  if (!runUntil([&] { return rooms.IsConnected(); }, kConnectLimitSeconds))
    return Fail("no connection to " + settings.url);
  if (account) {
    // Signs in, or registers the account when the sign-in is refused.
    bool signedIn = false;
    std::string error;
    auto onProfile = [&](PlayerProfilePtr profile) {
      session.IsGuest(false);
      session.PlayerProfile(std::move(profile));
      signedIn = true;
    };
    BackendManager::S->LoginByEmail(
        settings.email, settings.password, onProfile, [&](const Error& e) {
          BackendManager::S->Register(AccountName(settings), settings.email, settings.password,
                                      onProfile, [&](const Error& e2) { error = e2.message; });
        });
    if (!runUntil([&] { return signedIn || !error.empty(); }, kConnectLimitSeconds) || !signedIn)
      return Fail("cannot sign in as " + settings.email + ": " + error);
  }
  const JoinWatch join(rooms);
  auto road = OnlineRoad::Make(settings.road, runtime);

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
    return transcript && !transcript->MatchFinished() &&
           runtime.Time() - lastMessageGame > kStallGameSeconds && quietReal > kStallRealSeconds;
  };

  bool onMenu = true;  // the road's screens live until the first match scene
  bool left = false;   // this device left its match
  int matchesFinished = 0;
  std::string joined;
  GameManager* match = nullptr;  // the match the transcript follows
  bool counted = false;          // its end is counted
  // A league series ends when its last settlement cleared the league; any other
  // road with its first finished match.
  auto over = [&] {
    if (left) return true;
    if (matchesFinished == 0) return false;
    return !road->League() || !session.IsLeague;
  };
  while (!over()) {
    frame();
    if (onMenu && runtime.ActiveScene() == kMatchSceneIndex) onMenu = false;
    if (onMenu) {
      road->Step(realSeconds());
      if (!road->Failure().empty()) return Fail(road->Failure());
    }
    if (rooms.InRoom() && rooms.RoomName() != joined) {
      joined = rooms.RoomName();
      std::cout << "room " << joined << std::endl;
    }
    if (stalled()) {
      std::string lines;
      for (const auto& line : tail) lines += "  " + line + "\n";
      return Fail("stalled: no room message for " + std::to_string(int(kStallGameSeconds)) +
                  " game seconds; last transcript lines:\n" + lines);
    }
    // A refused join ends the device at once: nobody would ever seat it.
    if (!join.failure.empty()) return Fail(join.failure);
    if (!rooms.IsConnected()) return Fail("lost the connection to " + rooms.NodeUrl());
    // Between two league matches the device is in no room for a moment.
    if (!joined.empty() && !rooms.InRoom() && !(transcript && transcript->MatchFinished()))
      return Fail("left room " + joined + " before the end");
    if (runtime.Time() > settings.limitSeconds)
      return Fail("the match did not end within the time limit");
    GameManager* gm = GameManager::manager;
    if (gm && gm != match) {  // a match scene, the first or the next of a league
      match = gm;
      counted = false;
      MatchTranscript::Sink sink = [&tail, f = file.get()](std::string_view line) {
        tail.emplace_back(line);
        if (tail.size() > kTailLines) tail.pop_front();
        if (!f) return;
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
        std::fflush(f);
      };
      transcript.reset();
      transcript = std::make_unique<MatchTranscript>(rooms, table, runtime, std::move(sink));
    }
    if (transcript && transcript->MatchFinished() && !counted) {
      ++matchesFinished;
      counted = true;
    }
    // The computer plays this device's seat, turn after turn.
    if (gm && gm->LocalPlayer && !gm->LocalPlayer->AiEnabled) gm->LocalPlayer->AiEnabled = true;
    if (gm && settings.leaveAfterRounds > 0 && transcript &&
        transcript->Rounds() >= settings.leaveAfterRounds && !transcript->MatchFinished()) {
      gm->GoToMainMenu();  // the in-game way out: a withdrawal
      left = true;
    }
  }
  // The settlement's last answers, then what a person does on the score screen.
  if (!runUntil([&] { return pending() == 0; }, kSettleLimitSeconds))
    return Fail("the backend did not answer the settlement in time");
  const LeaveWatch watch(rooms);
  const bool leaving = !left && !road->League() && GameManager::manager;
  if (leaving) GameManager::manager->GoToMainMenu();
  runUntil([&] { return pending() == 0; }, kSettleLimitSeconds);
  // The match's last calls (the round's end, the match's end) must reach the others before
  // this device goes: the server answers a leave once it has relayed what came before.
  if (leaving) runUntil([&] { return watch.left || !rooms.IsConnected(); }, kConnectLimitSeconds);
  transcript.reset();
  if (account && session.PlayerProfile()) PrintProfile(*session.PlayerProfile());
  return 0;
}
