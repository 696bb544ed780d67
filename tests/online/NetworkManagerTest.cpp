// NetworkManager in offline rooms and against a real majlis-roomd, with one
// manager (one device) per test and raw clients for the other devices.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "RoomdProcess.h"
#include "WsClient.h"
#include "economy/Bundle.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "online/NetworkManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/room/NetworkRoomService.h"
#include "platform/room/OfflineRoomService.h"
#include "platform/ui/Text.h"

using nlohmann::json;

namespace {

// Game seconds passed to Tick for one frame. Game time moves by this step however long the frame
// really takes.
constexpr double kFrame = 1.0 / 60;
constexpr int kMatchScene = 2;

// Drives one NetworkManager frame by frame and watches it through the log, the installed room
// service and a count of match scene loads. The room service is one shared instance for the
// process, so a test installs the kind it wants first, then calls Manager(), then joins. Offline
// tests simply tick. Tests with a server use Pump where a reply has to arrive, and RunFor where
// only game time matters.
class NetworkManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::Clear();
    // Get() is called anew on each frame, so a service that a test installs after SetUp is the one
    // polled. Without this poll the replies of the network service would not reach the manager.
    rt.OnBeginFrame.Subscribe([] { room::RoomService::Get().Poll(); });
    // Stands in for the match scene: the load is only counted, so a test can tell one start from
    // two.
    rt.RegisterScene(kMatchScene, [this](engine::Runtime&) { ++matchLoads; });
  }
  void TearDown() override {
    engine::Log::SetCapture(false);
    // A test's server is a local of its body and is gone by now. Putting an offline service back
    // keeps a network service for that dead server from reaching the next test.
    room::RoomService::Install(std::make_unique<room::OfflineRoomService>());
  }
  // Install the room service before calling this, because the tick below already connects through
  // it. The manager belongs to `rt`, so only a reference is handed out.
  NetworkManager& Manager() {
    NetworkManager& m = NetworkManager::Create(rt);
    rt.Tick(kFrame);  // Start: connects at launch
    return m;
  }
  // Frames in real time until `done` (network replies need it).
  bool Pump(const std::function<bool()>& done) {
    // The limit is real time, while each pass adds 1/60 game second after a sleep of at least 1
    // ms. Five seconds therefore hold at most 5000 passes, about 83 game seconds. Game timers run
    // during a Pump too.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      rt.Tick(kFrame);
      // Checked after the tick, so at least one frame runs even when the condition already holds.
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  room::RoomService& Rooms() { return room::RoomService::Get(); }

  engine::Runtime rt;
  int matchLoads = 0;
};

// Without an id the name falls back to 1234, and the random flag appends one to five digits to
// whichever name is used. The manager joins four times without leaving, so each name also has to
// replace the one before it.
TEST_F(NetworkManagerTest, RoomNamesFollowTheRoad) {
  struct Case {
    std::optional<std::string> roomId;
    bool random;
    std::string pattern;
  };
  const Case cases[] = {
      {std::nullopt, false, "1234"},
      {std::nullopt, true, "1234[0-9]{1,5}"},
      {"Ali57", false, "Ali57"},
      {"L-99", true, "L-99[0-9]{1,5}"},
  };
  room::RoomService::Install(std::make_unique<room::OfflineRoomService>());
  NetworkManager& m = Manager();
  for (const Case& c : cases) {
    m.JoinRoom(false, true, c.roomId, c.random);
    rt.Tick(kFrame);
    // regex_match compares the whole name: "1234" would reject "12345", which a search would
    // accept.
    EXPECT_TRUE(std::regex_match(Rooms().RoomName(), std::regex(c.pattern))) << Rooms().RoomName();
  }
}

TEST_F(NetworkManagerTest, OfflineGameStartsAtOnceInALocalRoom) {
  room::RoomService::Install(std::make_unique<room::OfflineRoomService>());
  NetworkManager& m = Manager();
  m.JoinRoom(false, true);
  // Ticks are enough here, with no real waiting, because no server has to answer.
  rt.Tick(kFrame);
  rt.Tick(kFrame);
  EXPECT_EQ(matchLoads, 1);
  EXPECT_TRUE(m.stopCountDown);
  EXPECT_EQ(Rooms().LocalNickname(), "Online_Player_1");
  EXPECT_TRUE(engine::Log::Contains("Room 1234 have been Created Successfully !! :)"));
  EXPECT_TRUE(engine::Log::Contains("Room 1234 have been Joined Successfully !! :)"));
  rt.RunFor(61);  // an offline creator has no wait for people
  EXPECT_EQ(matchLoads, 1);
}

TEST_F(NetworkManagerTest, OfflineWhileOnlineDisconnectsFirstThenOnlineAgainConnectsBeforeJoining) {
  roomd_test::RoomdProcess server;
  room::NetworkRoomService::InstallFor(server.Url());
  NetworkManager& m = Manager();
  // The connection has to be up before the offline join, or there would be nothing to disconnect
  // and the log line below would not appear.
  ASSERT_TRUE(Pump([&] { return Rooms().IsConnected(); }));
  EXPECT_TRUE(engine::Log::Contains("Connected to Master Server :)"));

  m.JoinRoom(false, true);
  ASSERT_TRUE(Pump([&] { return matchLoads == 1; }));
  EXPECT_TRUE(engine::Log::Contains("Disconnected from Server :( >>> DisconnectByClientLogic"));
  EXPECT_TRUE(Rooms().OfflineMode());
  EXPECT_EQ(Rooms().RoomName(), "1234");

  m.LeaveRoom(false);
  // No frame runs between this call and the two checks below, so they see the state that JoinRoom
  // leaves at once: online mode is on, but no room is entered.
  m.JoinRoom(true, true);
  EXPECT_FALSE(Rooms().OfflineMode());
  EXPECT_FALSE(Rooms().InRoom());  // the join waits for the connection
  ASSERT_TRUE(Pump([&] { return Rooms().InRoom(); }));
  // rfind from position 0 can only match at the start, so 0 means the name begins with "1234#".
  // What follows the mark is left open.
  EXPECT_EQ(Rooms().RoomName().rfind("1234#", 0), 0u) << Rooms().RoomName();
  roomd_test::WsClient other(server.Port());
  EXPECT_EQ(other.Join(Rooms().RoomName())["actor"], 2);  // the manager created it
}

TEST_F(NetworkManagerTest, CreatorAloneStartsWithComputerSeatsAfterTheWait) {
  roomd_test::RoomdProcess server;
  room::NetworkRoomService::InstallFor(server.Url());
  NetworkManager& m = Manager();
  m.JoinRoom(true, true);
  ASSERT_TRUE(Pump([&] { return Rooms().InRoom(); }));
  const std::string room = Rooms().RoomName();
  // The two runs straddle the end of the wait: one second short of it nothing has loaded, and two
  // seconds later, one past it, the match has.
  rt.RunFor(m.WaitForPlayersDuration - 1);
  EXPECT_EQ(matchLoads, 0);
  rt.RunFor(2);
  EXPECT_EQ(matchLoads, 1);
  roomd_test::WsClient late(server.Port());
  // The condition is true at once, so this is exactly one frame with one poll.
  ASSERT_TRUE(Pump([&] { return true; }));  // lets the close reach the server
  EXPECT_EQ(late.Join(room)["message"], "Game closed");
}

// The manager and three raw clients make four players. The match has to load on the fourth
// arrival, and the wait that was running must not load it a second time.
TEST_F(NetworkManagerTest, FourthPlayerStartsTheMatchAndTheWaitEndsHarmlessly) {
  roomd_test::RoomdProcess server;
  room::NetworkRoomService::InstallFor(server.Url());
  NetworkManager& m = Manager();
  m.JoinRoom(true, true);
  ASSERT_TRUE(Pump([&] { return Rooms().InRoom(); }));
  const std::string room = Rooms().RoomName();
  // The clients are kept to the end of the test so that their connections stay open while the room
  // fills and the load message is read.
  std::vector<std::unique_ptr<roomd_test::WsClient>> others;
  for (int i = 0; i < 3; ++i) {
    others.push_back(std::make_unique<roomd_test::WsClient>(server.Port()));
    // i runs from 0 to 2, giving Online_Player_2 to Online_Player_4. The last name is the one
    // looked for in the log.
    others.back()->Join(room, "Online_Player_" + std::to_string(i + 2));
  }
  ASSERT_TRUE(Pump([&] { return matchLoads == 1; }));
  EXPECT_TRUE(engine::Log::Contains("Online_Player_4 Joined the Room !"));
  for (auto& o : others)
    EXPECT_EQ(o->ReadType("loadScene")["scene"], kMatchScene);  // the master's load
  roomd_test::WsClient fifth(server.Port());
  EXPECT_EQ(fifth.Join(room)["message"], "Game closed");
  // Lets the full waiting time pass after the start, so a timer left running would show up as a
  // second load.
  rt.RunFor(m.WaitForPlayersDuration);
  EXPECT_EQ(matchLoads, 1);
}

TEST_F(NetworkManagerTest, QuickMatchesJoinTheWaitingRoomOfTheirStake) {
  struct Case {
    int tax, prize;
    const char* family;
  };
  // A free game keeps the bare name. Otherwise both fee and prize are part of it, so 600 for 1000
  // and 600 for 1200 are different families and their players do not meet.
  const Case kCases[] = {
      {0, 0, "1234"}, {600, 1000, "1234-600-1000"}, {600, 1200, "1234-600-1200"}};
  for (const Case& c : kCases)
    EXPECT_EQ(NetworkManager::QuickRoomFamily(c.tax, c.prize), c.family) << c.family;

  roomd_test::RoomdProcess server;
  roomd_test::WsClient cheap(server.Port());
  cheap.Send({{"type", "hello"}, {"version", 1}});
  cheap.ReadType("welcome");
  // Joins by family instead of by room name. The server picks the room and its reply carries the
  // full name, which is kept to compare with the manager's room later.
  cheap.Send({{"type", "join"}, {"family", "1234-600-1000"}});
  const std::string cheapRoom = cheap.ReadType("joined")["room"];
  room::NetworkRoomService::InstallFor(server.Url());
  Bundle& session = rt.CreateObject("Bundle").AddComponent<Bundle>();
  NetworkManager& m = Manager();
  // The stake is set on the session before JoinRoom, which takes the room family from it: 5000 and
  // 17000 give "1234-5000-17000".
  session.ChallengeTax = 5000;
  session.PrizeAmount = 17000;
  m.JoinRoom(true, true);
  ASSERT_TRUE(Pump([&] { return Rooms().InRoom(); }));
  // The cheap room is still waiting for people, yet the manager lands in a room of its own stake.
  EXPECT_EQ(Rooms().RoomName().rfind("1234-5000-17000#", 0), 0u) << Rooms().RoomName();
  m.LeaveRoom(false);
  session.ChallengeTax = 600;
  session.PrizeAmount = 1000;
  // Leaving needs frames to complete. Joining only after it is done also keeps the next wait from
  // being satisfied by the old room.
  ASSERT_TRUE(Pump([&] { return !Rooms().InRoom(); }));
  m.JoinRoom(true, true);
  ASSERT_TRUE(Pump([&] { return Rooms().InRoom(); }));
  EXPECT_EQ(Rooms().RoomName(), cheapRoom);
  // The raw client and the manager.
  EXPECT_EQ(Rooms().PlayerCount(), 2);
}

TEST_F(NetworkManagerTest, PrivateRoomNeverStartsByItself) {
  roomd_test::RoomdProcess server;
  room::NetworkRoomService::InstallFor(server.Url());
  NetworkManager& m = Manager();
  m.JoinRoom(true, false, std::string("Ali123"));
  ASSERT_TRUE(Pump([&] { return Rooms().InRoom(); }));
  EXPECT_EQ(Rooms().RoomName(), "Ali123");
  // Twice the waiting time that starts a quick match, and still no load: the second argument of
  // JoinRoom turns the automatic start off.
  rt.RunFor(2 * m.WaitForPlayersDuration);
  EXPECT_EQ(matchLoads, 0);
}

TEST_F(NetworkManagerTest, JoinFailureShowsTheServersReason) {
  roomd_test::RoomdProcess server;
  roomd_test::WsClient creator(server.Port());
  creator.Join("Ali123");
  // The room exists but is closed before the manager asks for it by name, so the join fails with a
  // reason from the server.
  creator.Send({{"type", "setOpen"}, {"open", false}});
  creator.Send({{"type", "nickname"}, {"nickname", "x"}});
  room::NetworkRoomService::InstallFor(server.Url());
  QuickErrorDialogue& dialog = QuickErrorDialogue::Create(rt);
  NetworkManager& m = Manager();
  m.JoinRoom(true, false, std::string("Ali123"));
  // A failed join leaves no room to wait for, so the log line is the signal. Its full text and the
  // dialogue are checked afterwards.
  ASSERT_TRUE(Pump([&] { return engine::Log::Contains("Joining Room Failed"); }));
  EXPECT_TRUE(engine::Log::Contains("Joining Room Failed :( >>> reason : Game closed"));
  EXPECT_EQ(dialog.messageBox->Message->text, "Joining Room Failed !\n reason :\nGame closed");
  EXPECT_FALSE(Rooms().InRoom());
}

}  // namespace
