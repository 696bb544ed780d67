// majlis-roomd over real WebSocket connections on loopback.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "RoomdProcess.h"
#include "WsClient.h"

using nlohmann::json;
using roomd_test::RoomdProcess;
using roomd_test::WsClient;

namespace {

class RoomServerTest : public ::testing::Test {
 protected:
  // `count` clients in `room`, in join order (the first is the master, actor 1).
  std::vector<std::unique_ptr<WsClient>> Table(const std::string& room, int count) {
    std::vector<std::unique_ptr<WsClient>> clients;
    for (int i = 0; i < count; ++i) {
      clients.push_back(std::make_unique<WsClient>(server.Port()));
      EXPECT_EQ(clients.back()->Join(room, "p" + std::to_string(i + 1))["type"], "joined");
      for (int j = 0; j < i; ++j) clients[j]->ReadType("memberJoined");
    }
    return clients;
  }

  RoomdProcess server;
};

TEST_F(RoomServerTest, JoinOrCreateGivesActorsInOrderAndRefusesTheFifth) {
  auto table = Table("fill", 4);
  WsClient fifth(server.Port());
  const json failed = fifth.Join("fill");
  EXPECT_EQ(failed["type"], "joinFailed");
  EXPECT_EQ(failed["code"], 32765);

  WsClient late(server.Port());
  WsClient other(server.Port());
  const json created = other.Join("another");
  EXPECT_TRUE(created["created"].get<bool>());
  EXPECT_EQ(created["actor"], 1);
  EXPECT_EQ(created["master"], 1);
  const json joined = late.Join("another", "late");
  EXPECT_FALSE(joined["created"].get<bool>());
  EXPECT_EQ(joined["actor"], 2);
  EXPECT_EQ(joined["members"],
            json::parse(R"([{"actor":1,"nickname":""},{"actor":2,"nickname":"late"}])"));
  EXPECT_EQ(other.ReadType("memberJoined")["nickname"], "late");
}

TEST_F(RoomServerTest, ClosedRoomRefusesJoins) {
  auto table = Table("closed", 2);
  table[1]->Send({{"type", "setOpen"}, {"open", false}});  // any member may close it
  table[1]->Send({{"type", "nickname"}, {"nickname", "sync"}});
  table[0]->ReadType("nickname");  // the close was handled before this
  WsClient third(server.Port());
  const json failed = third.Join("closed");
  EXPECT_EQ(failed["code"], 32764);
  EXPECT_EQ(failed["message"], "Game closed");
}

TEST_F(RoomServerTest, MasterLeavingHandsOverToTheOldestAndAnnouncesIt) {
  auto table = Table("handover", 3);
  table[0]->Send({{"type", "leave"}});
  EXPECT_EQ(table[0]->ReadType("left")["type"], "left");
  for (int i : {1, 2}) {
    const json leftFrame = table[i]->Read();
    EXPECT_EQ(leftFrame["type"], "memberLeft");
    EXPECT_EQ(leftFrame["actor"], 1);
    EXPECT_EQ(leftFrame["reason"], "left");
    const json switched = table[i]->Read();
    EXPECT_EQ(switched["type"], "masterChanged");
    EXPECT_EQ(switched["actor"], 2);
  }
  // The new master may now deal.
  table[1]->Rpc(1, "GiveCard", "All", json::parse(R"([{"i":3},{"i":2}])"));
  EXPECT_EQ(table[2]->ReadType("rpc")["sender"], 2);
}

TEST_F(RoomServerTest, DroppedConnectionIsAnnouncedAndItsSeatReturnsToTheMaster) {
  auto table = Table("drop", 3);
  table[0]->Send({{"type", "transfer"}, {"view", 12}, {"actor", 3}});
  for (auto& c : table) EXPECT_EQ(c->ReadType("owner")["actor"], 3);
  table[2]->Kill();
  const json leftFrame = table[0]->ReadType("memberLeft");
  EXPECT_EQ(leftFrame["actor"], 3);
  EXPECT_EQ(leftFrame["reason"], "dropped");
  table[1]->ReadType("memberLeft");
  // Seat 12 is the master's again: its calls pass, those of the other member do not.
  table[0]->Rpc(12, "RPC_PlayCard", "AllViaServer", json::parse(R"([{"i":0}])"));
  EXPECT_EQ(table[1]->ReadType("rpc")["sender"], 1);
  table[1]->Rpc(12, "RPC_PlayCard", "AllViaServer", json::parse(R"([{"i":0}])"));
  EXPECT_EQ(table[1]->ReadType("error")["code"], 8);
}

TEST_F(RoomServerTest, OwnershipMovesOnlyAtTheOwnersOrTheMastersWord) {
  auto table = Table("own", 3);
  table[1]->Send({{"type", "transfer"}, {"view", 11}, {"actor", 2}});  // not the owner
  EXPECT_EQ(table[1]->ReadType("error")["code"], 8);
  table[0]->Send({{"type", "transfer"}, {"view", 11}, {"actor", 2}});
  for (auto& c : table) {
    const json owner = c->ReadType("owner");
    EXPECT_EQ(owner["view"], 11);
    EXPECT_EQ(owner["actor"], 2);
  }
  // The new owner plays for the seat; the third member may not.
  table[1]->Rpc(11, "RPC_PlayCard", "AllViaServer", json::parse(R"([{"i":4}])"));
  EXPECT_EQ(table[2]->ReadType("rpc")["sender"], 2);
  table[2]->Rpc(11, "RPC_PlayCard", "AllViaServer", json::parse(R"([{"i":5}])"));
  EXPECT_NE(table[2]->ReadType("error")["message"].get<std::string>().find("owner 2"),
            std::string::npos);
  EXPECT_TRUE(server.WaitForLine("refused: actor 3 in room own: RPC_PlayCard on seat view 11"));
  // The owner hands the seat on; a latecomer would see it in the joined frame's owners.
  table[1]->Send({{"type", "transfer"}, {"view", 11}, {"actor", 3}});
  EXPECT_EQ(table[0]->ReadType("owner")["actor"], 3);
}

TEST_F(RoomServerTest, EachTargetReachesItsMembersInServerOrder) {
  auto table = Table("targets", 3);
  WsClient& master = *table[0];
  WsClient& sender = *table[1];
  WsClient& third = *table[2];
  const char* targets[] = {"All", "Others", "AllViaServer", "MasterClient"};
  for (const char* t : targets)
    sender.Rpc(1, "RPC_OnSelectGameType", t, json::parse(R"([{"i":1}])"));
  sender.Rpc(1, "RPC_SetHokomThaniType", "AllViaServer", json::array());  // end marker

  auto targetsSeen = [](WsClient& c) {
    std::vector<std::string> seen;
    for (;;) {
      const json f = c.ReadType("rpc");
      EXPECT_EQ(f["sender"], 2);
      if (f["name"] == "RPC_SetHokomThaniType") return seen;
      seen.push_back(f["target"]);
    }
  };
  EXPECT_EQ(targetsSeen(master),
            (std::vector<std::string>{"All", "Others", "AllViaServer", "MasterClient"}));
  EXPECT_EQ(targetsSeen(sender), (std::vector<std::string>{"AllViaServer"}));
  EXPECT_EQ(targetsSeen(third), (std::vector<std::string>{"All", "Others", "AllViaServer"}));
}

TEST_F(RoomServerTest, AllViaServerGivesEveryMemberTheSameOrder) {
  auto table = Table("order", 3);
  constexpr int kRounds = 20;
  table[0]->Send({{"type", "transfer"}, {"view", 11}, {"actor", 2}});
  table[0]->Send({{"type", "transfer"}, {"view", 12}, {"actor", 3}});
  for (auto& c : table) c->ReadType("owner"), c->ReadType("owner");
  // Both members talk at once; the server's order is the one everybody sees.
  for (int i = 0; i < kRounds; ++i)
    for (int s = 1; s < 3; ++s)
      table[s]->Rpc(10 + s, "RPC_Say", "AllViaServer",
                    json::array({{{"s", std::to_string(i)}}, {{"f", 2.0}}}));
  std::vector<std::vector<std::string>> orders(3);
  for (int c = 0; c < 3; ++c)
    for (int n = 0; n < 2 * kRounds; ++n) {
      const json f = table[c]->ReadType("rpc");
      orders[c].push_back(std::to_string(f["sender"].get<int>()) + ":" +
                          f["args"][0]["s"].get<std::string>());
    }
  EXPECT_EQ(orders[0], orders[1]);
  EXPECT_EQ(orders[0], orders[2]);
}

TEST_F(RoomServerTest, MasterOnlyAndSeatCallsFromOthersAreRefusedAndNotRelayed) {
  auto table = Table("spoof", 3);
  WsClient& master = *table[0];
  WsClient& cheat = *table[2];
  master.Send({{"type", "transfer"}, {"view", 11}, {"actor", 2}});
  for (auto& c : table) c->ReadType("owner");
  struct Case {
    int view;
    const char* name;
    const char* args;
  };
  const Case refused[] = {
      {1, "GiveCard", R"([{"i":0},{"i":2}])"},
      {1, "RPC_StartPlayerTurn", R"([{"i":2}])"},
      {1, "RPC_SetDoubleFactor", R"([{"f":4}])"},
      {1, "RPC_SetGameFinished", "[]"},
      {1, "SomethingNew", "[]"},
      {20, "RPC_SetRoundInfo", R"([{"s":"x"},{"i":0},{"i":0},{"f":1},{"i":0}])"},
      {21, "RPC_Play", R"([{"i":3}])"},
      {11, "RPC_SetOnlinePlayer", R"([{"i":3},{"i":1}])"},
      {11, "RPC_PlayCard", R"([{"i":0}])"},
      {10, "RPC_Say", R"([{"s":"I am seat 0"},{"f":2}])"},
      {1, "ConfirmPlayerReady", R"([{"i":0}])"},
      {1, "RPC_OnPlayerTurnFinish", R"([{"i":1}])"},
      {1, "RPC_OnPlayerTurnFinish", R"([{"i":7}])"},
      {1, "RPC_OnPlayerTurnFinish", "[]"},
  };
  for (const Case& c : refused) {
    cheat.Rpc(c.view, c.name, "AllViaServer", json::parse(c.args));
    const json error = cheat.ReadType("error");
    EXPECT_EQ(error["code"], 8) << c.name;
  }
  // A call any member may send passes; a forged sender field is overwritten.
  json allowed = {{"type", "rpc"},
                  {"view", 1},
                  {"name", "RPC_OnSelectGameType"},
                  {"target", "AllViaServer"},
                  {"args", json::parse(R"([{"i":1}])")},
                  {"sender", 1}};
  cheat.Send(allowed);
  for (auto& c : table) {
    const json first = c->ReadType("rpc");  // nothing refused reached anyone before it
    EXPECT_EQ(first["name"], "RPC_OnSelectGameType");
    EXPECT_EQ(first["sender"], 3);
  }
  EXPECT_TRUE(server.WaitForLine(
      "refused: actor 3 in room spoof: GiveCard on view 1 is for the master client only"));
  EXPECT_TRUE(
      server.WaitForLine("refused: actor 3 in room spoof: RPC_OnPlayerTurnFinish for seat "
                         "1 is for its owner 2 only"));
  // A seat's owner names its own seat.
  table[1]->Rpc(1, "RPC_OnPlayerTurnFinish", "All", json::parse(R"([{"i":1}])"));
  EXPECT_EQ(master.ReadType("rpc")["name"], "RPC_OnPlayerTurnFinish");
  EXPECT_TRUE(server.WaitForLine(
      "refused: actor 3 in room spoof: RPC_Say on seat view 10 is for its owner 1 only"));
  // Scene loads are the master's too.
  cheat.Send({{"type", "loadScene"}, {"scene", 2}});
  EXPECT_EQ(cheat.ReadType("error")["code"], 8);
}

TEST_F(RoomServerTest, BadFramesGetErrorsAndTheServerKeepsServing) {
  auto table = Table("bad", 2);
  WsClient stranger(server.Port());
  stranger.Send({{"type", "join"}, {"room", "bad"}});
  EXPECT_EQ(stranger.Read()["code"], 5);  // no hello yet
  stranger.Send({{"type", "hello"}, {"version", 99}});
  EXPECT_EQ(stranger.Read()["code"], 4);

  struct Case {
    std::string frame;
    int code;
  };
  const Case cases[] = {
      {"not json", 1},
      {"[1,2]", 1},
      {R"({"type":5})", 1},
      {R"({"type":"teleport"})", 3},
      {R"({"type":"rpc","view":"x","name":"GiveCard","target":"All","args":[]})", 1},
      {R"({"type":"rpc","view":1,"name":"GiveCard","target":"Everybody","args":[]})", 1},
      {R"({"type":"rpc","view":1,"name":"GiveCard","target":"All","args":[5]})", 1},
      {R"({"type":"rpc","view":1,"name":"GiveCard","target":"All","args":[{"i":99999999999}]})", 1},
      {R"({"type":"transfer","view":10})", 1},
      {R"({"type":"join","room":"elsewhere"})", 7},
      {std::string(R"({"type":"rpc","pad":")") + std::string(20000, 'x') + "\"}", 2},
  };
  for (const Case& c : cases) {
    table[1]->SendText(c.frame);
    const json error = table[1]->ReadType("error");
    EXPECT_EQ(error["code"], c.code) << c.frame.substr(0, 80);
  }
  // A frame past the hard limit closes that connection only.
  WsClient flood(server.Port());
  flood.Send({{"type", "hello"}, {"version", 1}});
  flood.ReadType("welcome");
  // The server may close while the frame is still being written: either end fails.
  EXPECT_ANY_THROW({
    flood.SendText(std::string(2 * 1024 * 1024, ' '));
    flood.Read();
  });

  // The room and a new one still work.
  table[1]->Rpc(1, "RPC_OnSelectGameType", "MasterClient", json::parse(R"([{"i":1}])"));
  EXPECT_EQ(table[0]->ReadType("rpc")["name"], "RPC_OnSelectGameType");
  auto fresh = Table("fresh", 2);
  fresh[0]->Rpc(1, "GiveCard", "Others", json::parse(R"([{"i":1},{"i":1}])"));
  EXPECT_EQ(fresh[1]->ReadType("rpc")["name"], "GiveCard");
}

TEST_F(RoomServerTest, AnErrorQuotingCutTextKeepsTheServerAndItsRoomsUp) {
  auto table = Table("quote", 2);
  // The type is cut to 64 bytes in the reply, inside a two-byte character.
  std::string type = "a";
  for (int i = 0; i < 40; ++i) type += "\u00e9";
  table[1]->SendText(R"({"type":")" + type + R"("})");
  const json error = table[1]->ReadType("error");
  EXPECT_EQ(error["code"], 3);
  EXPECT_EQ(error["message"].get<std::string>().find("unknown frame type \"a\u00e9"), 0u);
  table[1]->Rpc(1, "RPC_OnSelectGameType", "MasterClient", json::parse(R"([{"i":1}])"));
  EXPECT_EQ(table[0]->ReadType("rpc")["name"], "RPC_OnSelectGameType");
}

TEST_F(RoomServerTest, ABinaryFrameIsAnsweredWithAnErrorAndNotHandled) {
  auto table = Table("binary", 2);
  table[1]->SendBinary(R"({"type":"rpc","view":1,"name":"GiveCard","target":"All","args":[]})");
  EXPECT_EQ(table[1]->ReadType("error")["code"], 1);
  table[0]->Rpc(1, "GiveCard", "Others", json::parse(R"([{"i":1},{"i":1}])"));
  EXPECT_EQ(table[1]->ReadType("rpc")["sender"], 1);
}

TEST_F(RoomServerTest, ManyRoomsRelayingAtOnceEachKeepOneOrderAndLoseNothing) {
  constexpr int kRooms = 24;
  constexpr int kCalls = 40;
  std::vector<std::vector<std::unique_ptr<WsClient>>> rooms;
  for (int r = 0; r < kRooms; ++r) rooms.push_back(Table("many" + std::to_string(r), 4));
  // What each member of each room saw, as "actor:call" in arrival order.
  std::vector<std::vector<std::vector<std::string>>> seen(kRooms,
                                                          std::vector<std::vector<std::string>>(4));
  std::vector<std::string> failures(kRooms);
  std::vector<std::thread> talk;
  for (int r = 0; r < kRooms; ++r)
    talk.emplace_back([&, r] {
      try {
        auto& members = rooms[r];
        // Each member calls on its own run-time object, which any member may do.
        for (int k = 0; k < kCalls; ++k)
          for (int m = 0; m < 4; ++m)
            members[m]->Rpc(
                (m + 1) * 1000 + 1, "RPC_Say", "AllViaServer",
                json::array({{{"s", std::to_string(m + 1) + ":" + std::to_string(k)}}}));
        for (int m = 0; m < 4; ++m)
          for (int n = 0; n < 4 * kCalls; ++n)
            seen[r][m].push_back(members[m]->ReadType("rpc")["args"][0]["s"]);
      } catch (const std::exception& e) {
        failures[r] = e.what();
      }
    });
  for (auto& t : talk) t.join();
  for (int r = 0; r < kRooms; ++r) ASSERT_EQ(failures[r], "") << "room " << r;
  for (int r = 0; r < kRooms; ++r) {
    for (int m = 1; m < 4; ++m) EXPECT_EQ(seen[r][m], seen[r][0]) << "room " << r;
    // Every call came, each sender's in the order sent.
    std::vector<int> next(5, 0);
    for (const std::string& call : seen[r][0]) {
      const int actor = std::stoi(call);
      EXPECT_EQ(call, std::to_string(actor) + ":" + std::to_string(next[actor]++)) << "room " << r;
    }
    for (int a = 1; a <= 4; ++a) EXPECT_EQ(next[a], kCalls) << "room " << r;
  }
}

TEST_F(RoomServerTest, MastersSceneReachesMembersAndLatecomers) {
  auto table = Table("scene", 2);
  table[0]->Send({{"type", "loadScene"}, {"scene", 2}});
  EXPECT_EQ(table[1]->ReadType("loadScene")["scene"], 2);
  WsClient late(server.Port());
  EXPECT_EQ(late.Join("scene")["scene"], 2);
}

}  // namespace
