// Several majlis-roomd nodes on one Redis: a join through any node ends in the
// room's one home, quick joins from every node at once fill tables of four, and
// a node that dies leaves the directory so its rooms start afresh on live nodes.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "RedisProcess.h"
#include "RoomdProcess.h"
#include "WsClient.h"

using nlohmann::json;
using roomd_test::RedisProcess;
using roomd_test::RoomdProcess;
using roomd_test::WsClient;

namespace {

int PortOf(const std::string& url) {
  return std::stoi(url.substr(url.rfind(':') + 1));
}

// A client that joined (or tried) through a node, following redirects as the game does.
struct Joiner {
  json answer;           // joined, joinFailed or error
  std::vector<int> via;  // the nodes' ports, the first asked first
  std::unique_ptr<WsClient> client;
};

Joiner JoinThrough(int port, json join) {
  Joiner j;
  for (;;) {
    j.via.push_back(port);
    j.client = std::make_unique<WsClient>(port);
    j.client->Send({{"type", "hello"}, {"version", 1}});
    j.client->ReadType("welcome");
    j.client->Send(join);
    for (;;) {
      j.answer = j.client->Read();
      const std::string type = j.answer.value("type", "");
      if (type == "joined" || type == "joinFailed" || type == "error" || type == "redirect") break;
    }
    if (j.answer["type"] != "redirect" || j.via.size() > 3) return j;
    port = PortOf(j.answer["url"]);
    join = {{"type", "join"}, {"room", j.answer["room"]}, {"nickname", join.value("nickname", "")}};
    if (j.answer.contains("seat")) join["seat"] = j.answer["seat"];
  }
}

// Returns once the node has handled every frame this client sent before: a call to the
// whole room comes back to its sender from the room's thread, in order. The view is no
// object of the table's, so any member may call it.
void Synced(WsClient& client) {
  constexpr int kNoTableView = 999;
  client.Send({{"type", "rpc"},
               {"view", kNoTableView},
               {"name", "Sync"},
               {"target", "AllViaServer"},
               {"args", json::array()}});
  client.ReadType("rpc");
}

json ByName(const std::string& room) {
  return {{"type", "join"}, {"room", room}, {"nickname", "p"}};
}
json ByFamily(const std::string& family) {
  return {{"type", "join"}, {"family", family}, {"nickname", "p"}};
}

class RoomClusterTest : public ::testing::Test {
 protected:
  RoomClusterTest() {
    for (int i = 0; i < 3; ++i)
      nodes.push_back(
          std::make_unique<RoomdProcess>(2, std::vector<std::string>{"--redis", redis.Address()}));
  }
  int Port(int node) const { return nodes[node]->Port(); }

  RedisProcess redis;  // before the nodes: they go first
  std::vector<std::unique_ptr<RoomdProcess>> nodes;
};

TEST_F(RoomClusterTest, AJoinThroughAnotherNodeIsSentToTheRoomsNodeAndJoinsThere) {
  Joiner creator = JoinThrough(Port(0), ByName("vip-7"));
  ASSERT_EQ(creator.answer["type"], "joined");
  EXPECT_TRUE(creator.answer["created"].get<bool>());
  std::vector<Joiner> others;
  for (int node : {1, 2}) {
    Joiner& j = others.emplace_back(JoinThrough(Port(node), ByName("vip-7")));
    ASSERT_EQ(j.answer["type"], "joined") << j.answer;
    EXPECT_EQ(j.via, (std::vector<int>{Port(node), Port(0)}));
    EXPECT_FALSE(j.answer["created"].get<bool>());
    EXPECT_EQ(j.answer["members"].size(), static_cast<size_t>(node + 1));
    creator.client->ReadType("memberJoined");
  }
  // The room is closed from another node's member: the next join is refused at its home.
  others[1].client->Send({{"type", "setOpen"}, {"open", false}});
  Synced(*others[1].client);
  Joiner late = JoinThrough(Port(1), ByName("vip-7"));
  EXPECT_EQ(late.answer["type"], "joinFailed");
  EXPECT_EQ(late.answer["message"], "Game closed");
}

TEST_F(RoomClusterTest, QuickJoinsThroughEveryNodeAtOnceFillTablesOfFour) {
  std::vector<Joiner> joiners(12);
  {
    std::vector<std::thread> threads;
    for (int i = 0; i < 12; ++i)
      threads.emplace_back([&, i] { joiners[i] = JoinThrough(Port(i % 3), ByFamily("1234")); });
    for (auto& t : threads) t.join();
  }
  std::map<std::string, std::set<int>> tables;  // room -> actors
  for (const auto& j : joiners) {
    ASSERT_EQ(j.answer["type"], "joined") << j.answer;
    tables[j.answer["room"]].insert(j.answer["actor"].get<int>());
  }
  ASSERT_EQ(tables.size(), 3u);
  for (const auto& [room, actors] : tables) {
    EXPECT_EQ(room.rfind("1234#", 0), 0u) << room;
    EXPECT_EQ(actors, (std::set<int>{1, 2, 3, 4})) << room;
  }
  // A seat given up is free again for the whole cluster; a closed table is passed over.
  const std::string freed = joiners[5].answer["room"];
  joiners[5].client->Send({{"type", "leave"}});
  joiners[5].client->ReadType("left");
  Joiner next = JoinThrough(Port(1), ByFamily("1234"));
  EXPECT_EQ(next.answer["room"], freed);
  joiners[5] = std::move(next);  // the one who left is no member to close a room with below
  joiners[0].client->Send({{"type", "leave"}});
  joiners[0].client->ReadType("left");
  const std::string closed = joiners[0].answer["room"];
  for (auto& j : joiners)
    if (j.answer["room"] == closed && &j != &joiners[0]) {
      j.client->Send({{"type", "setOpen"}, {"open", false}});
      Synced(*j.client);
      break;
    }
  Joiner fresh = JoinThrough(Port(2), ByFamily("1234"));
  ASSERT_EQ(fresh.answer["type"], "joined");
  EXPECT_TRUE(fresh.answer["created"].get<bool>());
  EXPECT_EQ(tables.count(fresh.answer["room"]), 0u);
}

TEST_F(RoomClusterTest, ASeatHeldInATableThatClosedMeanwhileIsTradedForAnotherTable) {
  Joiner creator = JoinThrough(Port(0), ByFamily("1234"));
  const std::string first = creator.answer["room"];
  WsClient late(Port(1));
  late.Send({{"type", "hello"}, {"version", 1}});
  late.ReadType("welcome");
  late.Send(ByFamily("1234"));
  const json redirect = late.ReadType("redirect");
  EXPECT_EQ(redirect["room"], first);
  // The creator's wait ends before the redirected client arrives: the table closes.
  creator.client->Send({{"type", "setOpen"}, {"open", false}});
  Synced(*creator.client);
  WsClient arriving(PortOf(redirect["url"]));
  arriving.Send({{"type", "hello"}, {"version", 1}});
  arriving.ReadType("welcome");
  arriving.Send({{"type", "join"}, {"room", first}, {"seat", redirect["seat"]}});
  json answer = arriving.Read();
  while (answer["type"] == "welcome") answer = arriving.Read();
  ASSERT_EQ(answer["type"], "joined") << answer;
  EXPECT_NE(answer["room"], first);
  EXPECT_TRUE(answer["created"].get<bool>());
}

TEST_F(RoomClusterTest, ANodeThatDiesLeavesTheDirectoryAndNewRoomsGoToLiveNodes) {
  Joiner table = JoinThrough(Port(1), ByName("table"));
  Joiner waiting = JoinThrough(Port(1), ByFamily("1234"));
  ASSERT_EQ(table.answer["type"], "joined");
  ASSERT_EQ(waiting.answer["type"], "joined");
  const std::string deadUrl = nodes[1]->Url();
  nodes[1]->Kill();
  EXPECT_THROW(table.client->Read(), std::exception);  // its clients lose the connection
  // Within a few seconds the dead node's rooms are forgotten: the joins start afresh here.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  Joiner again, quick;
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    try {
      again = JoinThrough(Port(0), ByName("table"));
    } catch (const std::exception&) {  // sent on to the dead node, which refuses connections
      again.answer = {{"type", "redirect"}};
    }
  } while (again.answer["type"] == "redirect" && std::chrono::steady_clock::now() < deadline);
  ASSERT_EQ(again.answer["type"], "joined") << again.answer;
  EXPECT_EQ(again.via, std::vector<int>{Port(0)});
  EXPECT_TRUE(again.answer["created"].get<bool>());
  quick = JoinThrough(Port(2), ByFamily("1234"));
  ASSERT_EQ(quick.answer["type"], "joined") << quick.answer;
  EXPECT_EQ(quick.via, std::vector<int>{Port(2)});
  EXPECT_TRUE(quick.answer["created"].get<bool>());
  EXPECT_NE(quick.answer["room"], waiting.answer["room"]);
}

TEST(RoomClusterStartTest, ANodeWhoseRedisCannotBeReachedDoesNotStart) {
  std::unique_ptr<RedisProcess> gone = std::make_unique<RedisProcess>();
  const std::string address = gone->Address();
  gone.reset();
  EXPECT_THROW(RoomdProcess(1, {"--redis", address}), std::runtime_error);
}

}  // namespace
