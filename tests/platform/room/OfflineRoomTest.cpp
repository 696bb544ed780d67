#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/room/NetworkView.h"
#include "platform/room/OfflineRoomService.h"

using namespace room;

namespace {

class OfflineRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RoomService::Install(std::make_unique<OfflineRoomService>());
    engine::Log::SetCapture(true);
    engine::Log::Clear();
  }
  void TearDown() override { engine::Log::SetCapture(false); }
  engine::Runtime rt;
};

TEST_F(OfflineRoomTest, EveryTargetButOthersRunsHereAtOnce) {
  auto& view = rt.CreateObject("GameManager").AddComponent<NetworkView>(1, "GameManager");
  std::vector<std::string> got;
  view.On<int, int>("GiveCard", [&](int card, int seat) {
    got.push_back("GiveCard " + std::to_string(card) + " " + std::to_string(seat));
  });
  std::vector<RoomMessage> applied;
  RoomService::Get().OnMessageApplied.Subscribe(
      [&](const RoomMessage& m) { applied.push_back(m); });
  for (RpcTarget t :
       {RpcTarget::All, RpcTarget::AllViaServer, RpcTarget::MasterClient, RpcTarget::Others})
    view.RPC("GiveCard", t, 5, 2);
  EXPECT_EQ(got.size(), 3u);
  ASSERT_EQ(applied.size(), 3u);
  EXPECT_EQ(applied[0].sender, OfflineRoomService::kLocalActor);
  EXPECT_TRUE(view.IsMine());
  view.TransferOwnership(OfflineRoomService::kLocalActor + 1);
  EXPECT_FALSE(view.IsMine());
  EXPECT_TRUE(rt.CreateObject("p").AddComponent<NetworkView>(2, "Player0").IsMine());
}

TEST_F(OfflineRoomTest, MismatchedArgumentsAreRefusedWithALogLine) {
  auto& view = rt.CreateObject("p").AddComponent<NetworkView>(2, "Player0");
  int calls = 0;
  float seen = 0;
  view.On<float>("RPC_SetDoubleFactor", [&](float f) { ++calls, seen = f; });
  view.RPC("RPC_SetDoubleFactor", RpcTarget::All, 2);  // an int widens to float
  view.RPC("RPC_SetDoubleFactor", RpcTarget::All, std::string("x"));
  view.RPC("RPC_SetDoubleFactor", RpcTarget::All);
  view.RPC("Unknown", RpcTarget::All);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, 2.0f);
  EXPECT_EQ(engine::Log::Count("refused"), 3);
}

// The key a message carries is a hint only: a message read from a frame has none, and a wrong
// one neither finds another handler nor hides the right one.
TEST_F(OfflineRoomTest, AMessageFindsItsHandlerByNameWhateverKeyItCarries) {
  auto& view = rt.CreateObject("GameManager").AddComponent<NetworkView>(1, "GameManager");
  int gave = 0, shown = 0;
  view.On<int, int>("GiveCard", [&](int, int) { ++gave; });
  view.On<int>("RPC_SetShownCard", [&](int) { ++shown; });
  struct Case {
    const char* name;
    std::uint32_t key;
    bool applied;
  };
  const Case cases[] = {
      {"GiveCard", NameKey("GiveCard"), true},
      {"GiveCard", 0, true},
      {"GiveCard", NameKey("RPC_SetShownCard"), true},
      {"GiveCards", NameKey("GiveCard"), false},
  };
  for (const Case& c : cases) {
    RoomMessage m;
    m.viewId = 1;
    m.name = c.name;
    m.args = {3, 1};
    m.nameKey = c.key;
    EXPECT_EQ(view.Apply(m), c.applied) << c.name << " " << c.key;
  }
  EXPECT_EQ(gave, 3);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(engine::Log::Count("GameManager has no handler GiveCards; refused"), 1);
}

// A listener that names the messages it follows gets exactly those: not another name that
// shares its key's bits, and its own name even when the sender's key is stale.
TEST_F(OfflineRoomTest, AListenerOfSomeNamesGetsThoseWhateverTheKeys) {
  auto& view = rt.CreateObject("GameManager").AddComponent<NetworkView>(1, "GameManager");
  std::string neighbour;  // a name in the same place of a 64-bit mask as GiveCard's key
  for (int i = 0; neighbour.empty(); ++i)
    if (std::string n = "RPC_Other" + std::to_string(i);
        (NameKey(n) & 63) == (NameKey("GiveCard") & 63))
      neighbour = n;
  view.On<int, int>("GiveCard", [](int, int) {});
  view.On<int, int>(neighbour, [](int, int) {});
  std::vector<std::string> followed, all;
  auto& rooms = RoomService::Get();
  const int token = rooms.OnMessageApplied.Subscribe(
      {"GiveCard"}, [&](const RoomMessage& m) { followed.push_back(m.name); });
  rooms.OnMessageApplied.Subscribe([&](const RoomMessage& m) { all.push_back(m.name); });
  RoomMessage stale{1, "GiveCard", RpcTarget::All, {3, 1}, 1, NameKey("RPC_SetShownCard")};
  RoomMessage other = stale;
  other.name = neighbour;
  other.nameKey = 0;
  for (RoomMessage* m : {&stale, &other}) rooms.Send(*m);
  view.RPC("GiveCard", RpcTarget::All, 4, 2);
  rooms.OnMessageApplied.Unsubscribe(token);
  view.RPC("GiveCard", RpcTarget::All, 5, 2);
  EXPECT_EQ(followed, (std::vector<std::string>{"GiveCard", "GiveCard"}));
  EXPECT_EQ(all, (std::vector<std::string>{"GiveCard", neighbour, "GiveCard", "GiveCard"}));
  EXPECT_EQ(rooms.OnMessageApplied.Raised(), 4u);
}

// Ids that share a place in the service's index, fixed and given at run time: each message
// reaches its own view, and a view gone leaves its id to the next one.
TEST_F(OfflineRoomTest, MessagesReachTheirViewsAmongManyAndNotAViewGone) {
  const std::vector<int> ids = {1, 9, 17, 25, 0, 0, 9};
  std::vector<NetworkView*> views;
  std::vector<int> got(ids.size());
  auto add = [&](size_t i) {
    auto& v = rt.CreateObject("v").AddComponent<NetworkView>(ids[i], "View");
    v.On<>("RPC_Ping", [&got, i] { ++got[i]; });
    views.push_back(&v);
  };
  for (size_t i = 0; i + 1 < ids.size(); ++i) add(i);
  rt.Destroy(views[1]->gameObject());
  rt.Tick(0);
  add(ids.size() - 1);
  for (size_t i = 0; i < ids.size(); ++i)
    if (i != 1) views[i]->RPC("RPC_Ping", RpcTarget::All);
  EXPECT_EQ(got, (std::vector<int>{1, 0, 1, 1, 1, 1, 1}));
  EXPECT_NE(views[4]->ViewId(), views[5]->ViewId());
}

// A handler that sends while its own message is applied: each message reaches the listeners
// whole, the outer one after the messages it caused, and a message sent afterwards at the
// same depth carries only its own arguments.
TEST_F(OfflineRoomTest, MessagesSentFromAHandlerLeaveTheirSendersMessageWhole) {
  auto& view = rt.CreateObject("GameManager").AddComponent<NetworkView>(1, "GameManager");
  view.On<int, std::string>("RPC_StartPlayerTurnWithALongName", [&](int seat, std::string who) {
    view.RPC("RPC_SetTurnCounter", RpcTarget::All, seat + 1);
    view.RPC("RPC_Say", RpcTarget::All, who + " says a text longer than a short string");
  });
  view.On<int>("RPC_SetTurnCounter", [](int) {});
  view.On<std::string>("RPC_Say", [](const std::string&) {});
  view.On<>("RPC_FinishRound", [] {});
  std::vector<RoomMessage> applied;
  RoomService::Get().OnMessageApplied.Subscribe(
      [&](const RoomMessage& m) { applied.push_back(m); });

  view.RPC("RPC_StartPlayerTurnWithALongName", RpcTarget::All, 2, std::string("seat two"));
  view.RPC("RPC_FinishRound", RpcTarget::All);

  ASSERT_EQ(applied.size(), 4u);
  EXPECT_EQ(applied[0].name, "RPC_SetTurnCounter");
  EXPECT_EQ(applied[0].args, (Args{3}));
  EXPECT_EQ(applied[1].name, "RPC_Say");
  EXPECT_EQ(applied[1].args,
            (Args{std::string("seat two says a text longer than a short string")}));
  EXPECT_EQ(applied[2].name, "RPC_StartPlayerTurnWithALongName");
  EXPECT_EQ(applied[2].args, (Args{2, std::string("seat two")}));
  EXPECT_EQ(applied[3].name, "RPC_FinishRound");
  EXPECT_TRUE(applied[3].args.empty());
  EXPECT_EQ(applied[3].viewId, 1);
}

TEST_F(OfflineRoomTest, JoiningRaisesCallbacksOnPoll) {
  struct Calls : RoomCallbacks {
    std::vector<std::string> seen;
    void OnConnectedToMaster() override { seen.push_back("connected"); }
    void OnCreatedRoom() override { seen.push_back("created"); }
    void OnJoinedRoom() override { seen.push_back("joined"); }
  } calls;
  RoomService& s = RoomService::Get();
  s.AddCallbacks(&calls);
  s.OfflineMode(true);
  s.JoinOrCreateRoom("1234", {});
  EXPECT_TRUE(calls.seen.empty());
  s.Poll();
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"connected", "created", "joined"}));
  EXPECT_EQ(s.RoomName(), "1234");
  EXPECT_TRUE(s.IsMasterClient());
  s.RemoveCallbacks(&calls);
}

}  // namespace
