// The network room service against a real majlis-roomd: several services in
// one process, each standing for one device.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "RedisProcess.h"
#include "RoomdProcess.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/room/NetworkRoomService.h"
#include "platform/room/NetworkView.h"

using namespace room;

namespace {

// Upper bound for each wait on the network. The waits return as soon as their condition holds, so
// only a failing test spends the full five seconds.
constexpr auto kPatience = std::chrono::seconds(5);

// Records the callbacks of one service as short words.
struct Recorder : RoomCallbacks {
  // Kept in order of arrival, so a test can compare the whole sequence and notice an extra or
  // missing callback as well as a wrong one.
  std::vector<std::string> events;
  void OnConnectedToMaster() override { events.push_back("connected"); }
  void OnDisconnected(const std::string& cause) override {
    events.push_back("disconnected " + cause);
  }
  void OnCreatedRoom() override { events.push_back("created"); }
  void OnJoinedRoom() override { events.push_back("joined"); }
  void OnJoinRoomFailed(int code, const std::string& m) override {
    events.push_back("joinFailed " + std::to_string(code) + " " + m);
  }
  void OnLeftRoom() override { events.push_back("left"); }
  void OnPlayerEnteredRoom(const Member& m) override {
    events.push_back("entered " + std::to_string(m.actorNumber));
  }
  void OnPlayerLeftRoom(const Member& m) override {
    events.push_back("gone " + std::to_string(m.actorNumber));
  }
  void OnMasterClientSwitched(const Member& m) override {
    events.push_back("master " + std::to_string(m.actorNumber));
  }
  // Compares whole entries, so the text must include the number or cause: "gone 2" matches, "gone"
  // alone does not.
  bool Saw(const std::string& e) const {
    return std::find(events.begin(), events.end(), e) != events.end();
  }
};

// One device: its service, its copy of the match controller and seat 1, what it applied.
struct Device {
  // The recorder is attached before any Connect, so the first event is already caught.
  Device(engine::Runtime& rt, const std::string& url) : service(url) {
    service.AddCallbacks(&calls);
    // Each device registers the same two ids, so a message for view 5 sent by one device finds its
    // counterpart on the others. View 11 is the one whose ownership the tests move.
    for (int id : {5, 11}) {
      auto& object = rt.CreateObject("view");
      rt.DontDestroyOnLoad(object);  // survives the scene loads of the tests
      auto& view = object.AddComponent<NetworkView>(id, "v");
      // Notes are logged as "view:number", so Send(5, target, 1) shows up as "5:1" wherever it was
      // applied.
      view.On<int>("Note", [this, id](int n) {
        applied.push_back(std::to_string(id) + ":" + std::to_string(n));
      });
      service.Register(view, id);
      views.push_back(&view);
    }
  }
  // The service is declared first and therefore destroyed last, after the recorder. Both the views
  // and the recorder must be detached here, or the service would still hold pointers to them while
  // it shuts down.
  ~Device() {
    for (auto* v : views) service.Unregister(*v);
    service.RemoveCallbacks(&calls);
  }
  // Hands the message straight to this device's service instead of going through the view's RPC,
  // with the target left to the test.
  void Send(int view, RpcTarget target, int n) {
    RoomMessage m;
    m.viewId = view;
    m.name = "Note";
    m.target = target;
    m.args = {n};
    service.Send(m);
  }

  NetworkRoomService service;
  Recorder calls;
  std::vector<NetworkView*> views;
  std::vector<std::string> applied;
};

class NetworkRoomServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::Clear();
  }
  void TearDown() override { engine::Log::SetCapture(false); }

  Device& NewDevice() {
    devices.push_back(std::make_unique<Device>(rt, server.Url()));
    return *devices.back();
  }
  // Polls every device in turn on the test's own thread and checks the condition after each full
  // round. Only devices held in `devices` are polled; one created as a local variable needs its
  // own loop. Returns false once kPatience has run out.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < end) {
      for (auto& d : devices) d->service.Poll();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Connects and joins `room`; every device already there has seen it enter.
  Device& Seated(const std::string& room) {
    Device& d = NewDevice();
    d.service.Connect();
    EXPECT_TRUE(PumpUntil([&] { return d.service.IsConnected(); }));
    d.service.JoinOrCreateRoom(room, {});
    // Waits until every device in `devices` is in a room and reports the same player count as the
    // new one. A device that is deliberately outside a room would make this time out, so tests
    // that need one create it with NewDevice after their last Seated call.
    EXPECT_TRUE(PumpUntil([&] {
      for (auto& other : devices)
        if (other->service.PlayerCount() != d.service.PlayerCount() || !other->service.InRoom())
          return false;
      return d.service.InRoom();
    }));
    return d;
  }

  // The order matters at teardown: devices go first, while the runtime that holds their views
  // still exists, and the server process goes last.
  roomd_test::RoomdProcess server;
  engine::Runtime rt;
  std::vector<std::unique_ptr<Device>> devices;
};

TEST_F(NetworkRoomServiceTest, JoinsOrCreatesAndSeesMembersAndNicknames) {
  Device& a = Seated("r");
  Device& b = Seated("r");
  // The first device creates the room and becomes actor 1, then hears of actor 2. The second gets
  // no "created", and no "entered" for the member who was there before it.
  EXPECT_EQ(a.calls.events,
            (std::vector<std::string>{"connected", "created", "joined", "entered 2"}));
  EXPECT_EQ(b.calls.events, (std::vector<std::string>{"connected", "joined"}));
  EXPECT_EQ(a.service.Region(), "test");
  EXPECT_TRUE(a.service.IsMasterClient());
  EXPECT_FALSE(b.service.IsMasterClient());
  EXPECT_EQ(b.service.MasterActor(), 1);
  EXPECT_EQ(b.service.LocalActor(), 2);
  b.service.LocalNickname("Online_Player_2");
  // The newest member is last in the list, so back() is b as seen from a.
  ASSERT_TRUE(PumpUntil([&] { return a.service.Members().back().nickname == "Online_Player_2"; }));
  EXPECT_EQ(a.service.Members().front().actorNumber, 1);
}

TEST_F(NetworkRoomServiceTest, EachTargetFollowsItsDeliveryRule) {
  Device& master = Seated("t");
  Device& sender = Seated("t");
  Device& third = Seated("t");
  // Nothing is polled between these sends, so whatever has been applied by the check below ran
  // inside Send itself.
  sender.Send(5, RpcTarget::All, 1);
  sender.Send(5, RpcTarget::Others, 2);
  sender.Send(5, RpcTarget::AllViaServer, 3);
  sender.Send(5, RpcTarget::MasterClient, 4);
  EXPECT_EQ(sender.applied, (std::vector<std::string>{"5:1"}));  // All ran here at once
  master.Send(5, RpcTarget::MasterClient, 5);
  EXPECT_EQ(master.applied, (std::vector<std::string>{"5:5"}));  // the master's own, at once
  // It is sent last and to everyone, so a device that has applied 9 has also received whatever was
  // meant for it from the sender before. That lets the exact lists below prove that nothing extra
  // arrived.
  sender.Send(5, RpcTarget::AllViaServer, 9);                    // end marker
  auto got9 = [](Device& d) { return !d.applied.empty() && d.applied.back() == "5:9"; };
  ASSERT_TRUE(PumpUntil([&] { return got9(master) && got9(sender) && got9(third); }));
  // The master's own 5 comes first because it ran before any poll. Of the sender's messages, 2
  // skips the sender, 4 reaches only the master, and 1 is not applied a second time on the sender
  // when the others get it.
  EXPECT_EQ(master.applied, (std::vector<std::string>{"5:5", "5:1", "5:2", "5:3", "5:4", "5:9"}));
  EXPECT_EQ(sender.applied, (std::vector<std::string>{"5:1", "5:3", "5:9"}));
  EXPECT_EQ(third.applied, (std::vector<std::string>{"5:1", "5:2", "5:3", "5:9"}));
}

TEST_F(NetworkRoomServiceTest, OwnershipTransfersAndReturnsToTheMasterWhenTheOwnerLeaves) {
  Device& master = Seated("o");
  Device& member = Seated("o");
  Device& cheat = Seated("o");
  // Actor numbers follow the order of joining, so 2 is `member` and 3 is `cheat`. The master sees
  // the new owner at once; the other two learn of it through the server, hence the wait.
  master.service.TransferOwnership(11, 2);
  EXPECT_EQ(master.service.Owner(11), 2);
  ASSERT_TRUE(
      PumpUntil([&] { return member.service.Owner(11) == 2 && cheat.service.Owner(11) == 2; }));
  cheat.Send(11, RpcTarget::AllViaServer, 7);  // not the seat's owner: refused
  member.Send(11, RpcTarget::AllViaServer, 8);
  // The two members' frames may reach the room's thread in either order.
  ASSERT_TRUE(PumpUntil([&] {
    return master.applied.size() == 1 && cheat.applied.size() == 1 &&
           engine::Log::Contains("room: the server refused a frame (8): Note on seat view 11");
  }));
  // The wait above only counted one message; this shows it was the owner's 8 and not the refused
  // 7.
  EXPECT_EQ(master.applied, (std::vector<std::string>{"11:8"}));
  member.service.LeaveRoom();
  ASSERT_TRUE(PumpUntil([&] {
    return master.calls.Saw("gone 2") && cheat.calls.Saw("gone 2") && member.calls.Saw("left");
  }));
  // Actor 2 owned the view and has left, so both remaining devices must agree that it is back with
  // actor 1, the master.
  EXPECT_EQ(master.service.Owner(11), 1);
  EXPECT_EQ(cheat.service.Owner(11), 1);
  EXPECT_FALSE(member.service.InRoom());
}

TEST_F(NetworkRoomServiceTest, MasterDroppingOutHandsTheRoomToTheNextMember) {
  Device& master = Seated("m");
  Device& next = Seated("m");
  master.service.Disconnect();
  ASSERT_TRUE(PumpUntil([&] { return next.calls.Saw("master 2"); }));
  // Checked without another wait: the departure has to be reported no later than the change of
  // master.
  EXPECT_TRUE(next.calls.Saw("gone 1"));
  EXPECT_TRUE(next.service.IsMasterClient());
  EXPECT_TRUE(master.calls.Saw("disconnected DisconnectByClientLogic"));
  EXPECT_FALSE(master.service.IsConnected());
}

TEST_F(NetworkRoomServiceTest, JoinFailuresAndLostConnectionsAreReported) {
  Device& a = Seated("shut");
  a.service.SetRoomOpen(false);
  Device& b = NewDevice();
  b.service.JoinOrCreateRoom("shut", {});  // not connected yet
  ASSERT_TRUE(PumpUntil([&] { return !b.calls.events.empty(); }));
  // A join without a connection is reported through the callback with its own code, 5, unlike the
  // closed room's 32764 further down.
  EXPECT_EQ(b.calls.events.back(), "joinFailed 5 not connected to the room server");
  b.service.Connect();
  ASSERT_TRUE(PumpUntil([&] { return b.service.IsConnected(); }));
  b.service.JoinOrCreateRoom("shut", {});
  ASSERT_TRUE(PumpUntil([&] { return b.calls.Saw("joinFailed 32764 Game closed"); }));

  // Nothing is expected to listen on this port. The device is not in `devices`, so PumpUntil would
  // not poll it and the loop below does.
  Device nowhere(rt, "ws://127.0.0.1:1");
  nowhere.service.Connect();
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (nowhere.calls.events.empty() && std::chrono::steady_clock::now() < end)
    nowhere.service.Poll();
  // The whole list is compared, so a "connected" before the failure would fail the test too.
  EXPECT_EQ(nowhere.calls.events, (std::vector<std::string>{"disconnected ExceptionOnConnect"}));

  server.Stop();
  ASSERT_TRUE(PumpUntil([&] { return !a.service.IsConnected(); }));
  // rfind with position 0 is a prefix test: the connection must be reported lost, but the cause is
  // left open.
  EXPECT_EQ(a.calls.events.back().rfind("disconnected ", 0), 0u);
  EXPECT_FALSE(a.service.InRoom());
}

TEST_F(NetworkRoomServiceTest, MastersSceneLoadCarriesTheRoomOnce) {
  int loads = 0;
  // All devices share one runtime, so `loads` is their total: 1 after the early device, 2 after
  // the master, 3 after the follower. A fourth would mean the early device loaded the scene again.
  rt.RegisterScene(2, [&](engine::Runtime&) { ++loads; });
  Device& master = Seated("s");
  Device& early = Seated("s");
  Device& follower = Seated("s");
  for (auto& d : devices) d->service.AutomaticallySyncScene(true);
  early.service.LoadLevel(2);  // not the master: loads here only
  EXPECT_EQ(loads, 1);
  master.service.LoadLevel(2);
  EXPECT_EQ(loads, 2);
  master.Send(5, RpcTarget::AllViaServer, 1);  // after the scene load in server order
  // The message follows the scene load in server order, so once both have applied it they have
  // also dealt with the load, and the count can be checked.
  ASSERT_TRUE(PumpUntil([&] { return early.applied.size() == 1 && follower.applied.size() == 1; }));
  EXPECT_EQ(loads, 3);  // the follower; the early device was there already
}

TEST_F(NetworkRoomServiceTest, OfflineModeIsTheLocalRoom) {
  int loads = 0;
  rt.RegisterScene(2, [&](engine::Runtime&) { ++loads; });
  Device& d = Seated("online-first");
  // The device is in a networked room at this point; switching to offline mode must take it out of
  // that room before a local one is joined.
  d.service.OfflineMode(true);
  EXPECT_FALSE(d.service.InRoom());
  d.service.JoinOrCreateRoom("1234", {});
  d.service.Poll();
  EXPECT_EQ(d.calls.events.back(), "joined");
  EXPECT_TRUE(d.service.IsMasterClient());
  EXPECT_EQ(d.service.RoomName(), "1234");
  for (RpcTarget t :
       {RpcTarget::All, RpcTarget::Others, RpcTarget::AllViaServer, RpcTarget::MasterClient})
    d.Send(5, t, 1);
  EXPECT_EQ(d.applied.size(), 3u);  // Others reaches nobody
  d.service.LoadLevel(2);
  EXPECT_EQ(loads, 1);
  d.service.OfflineMode(false);
  // Offline mode must not be a one-way step: the same service has to reach the server again.
  d.service.Connect();
  ASSERT_TRUE(PumpUntil([&] { return d.service.IsConnected(); }));
}

}  // namespace

// Two nodes of a cluster: a device connected to the node without the room is sent
// on to the room's node, and its callbacks see one connection and one join.
class NetworkRoomServiceClusterTest : public NetworkRoomServiceTest {
 protected:
  // Connects without joining, since each test decides which node gets the room first. Seated
  // cannot be used here because it connects to the base fixture's server.
  Device& OnNode(roomd_test::RoomdProcess& node) {
    devices.push_back(std::make_unique<Device>(rt, node.Url()));
    Device& d = *devices.back();
    d.service.Connect();
    EXPECT_TRUE(PumpUntil([&] { return d.service.IsConnected(); }));
    return d;
  }

  // Redis is declared before the nodes because they take its address when they start. Derived
  // members are destroyed before the base's, so both nodes are gone before the devices are.
  roomd_test::RedisProcess redis;
  roomd_test::RoomdProcess home{1, {"--redis", redis.Address()}};
  roomd_test::RoomdProcess other{1, {"--redis", redis.Address()}};
};

TEST_F(NetworkRoomServiceClusterTest, AJoinSentToAnotherNodeIsFollowedUnseen) {
  Device& a = OnNode(home);
  a.service.JoinOrCreateRoom("r", {});
  // The room must exist on `home` before b asks for it on `other`; otherwise there would be no
  // node to send b on to.
  ASSERT_TRUE(PumpUntil([&] { return a.service.InRoom(); }));
  Device& b = OnNode(other);
  b.service.JoinOrCreateRoom("r", {});
  ASSERT_TRUE(PumpUntil([&] { return b.service.InRoom() && a.calls.Saw("entered 2"); }));
  EXPECT_EQ(b.calls.events, (std::vector<std::string>{"connected", "joined"}));
  // Url() stays the address the device was given, while NodeUrl() is the node it ended up on.
  EXPECT_EQ(b.service.Url(), other.Url());
  EXPECT_EQ(b.service.NodeUrl(), home.Url());
  // Being actor 2 shows that b joined a's room and did not get a room of the same name on its own
  // node.
  EXPECT_EQ(b.service.LocalActor(), 2);
  b.Send(5, RpcTarget::AllViaServer, 1);
  ASSERT_TRUE(PumpUntil([&] { return a.applied.size() == 1 && b.applied.size() == 1; }));
  // The room's node dies: the member sent there loses its connection like any other.
  home.Kill();
  ASSERT_TRUE(PumpUntil([&] { return !b.service.IsConnected(); }));
  EXPECT_TRUE(engine::Log::Contains("room: connection to " + home.Url() + " lost"));
}
