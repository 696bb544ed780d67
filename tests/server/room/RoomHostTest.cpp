// RoomHost's frame handling without sockets: what a hostile member may send in
// a field, and what reaches the others and the log.
#include "RoomHost.h"

#include "NodeDirectory.h"
#include "RoomDirectory.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using nlohmann::json;
using roomd::ConnectionId;

namespace {

struct RecordingOutbox : roomd::Outbox {
  void Send(ConnectionId to, std::shared_ptr<const std::string> frame) override {
    sent.push_back({to, json::parse(*frame)});
  }
  void Log(const std::string& line) override { log.push_back(line); }
  std::vector<std::pair<ConnectionId, json>> sent;
  std::vector<std::string> log;
};

class RoomHostTest : public ::testing::Test {
 protected:
  // A new connection that said hello and sent `join`; returns it and the join's answer.
  std::pair<ConnectionId, json> Join(const std::string& room, const std::string& nickname = "") {
    const ConnectionId id = ++lastId_;
    host.Opened(id);
    host.Received(id, R"({"type":"hello","version":1})");
    host.Received(id, json{{"type", "join"}, {"room", room}, {"nickname", nickname}}.dump());
    return {id, Last(id)};
  }
  json Last(ConnectionId id) const {
    for (auto it = out.sent.rbegin(); it != out.sent.rend(); ++it)
      if (it->first == id) return it->second;
    return nullptr;
  }
  int FramesTo(ConnectionId id) const {
    return static_cast<int>(std::count_if(out.sent.begin(), out.sent.end(),
                                          [id](const auto& s) { return s.first == id; }));
  }

  RecordingOutbox out;
  roomd::RoomHost host{out, "test"};

 private:
  ConnectionId lastId_ = 0;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(RoomHostTest, IntegersOutside32BitsAreRefusedAndNothingIsRelayed) {
  const auto [master, joined] = Join("ints");
  const auto [member, ignored] = Join("ints");
  struct Case {
    const char* name;
    const char* frame;
  };
  const Case cases[] = {
      {"argument past 2^64",
       R"({"type":"rpc","view":1,"name":"RPC_OnSelectGameType","target":"All","args":[{"i":18446744073709551615}]})"},
      {"argument of 2^31",
       R"({"type":"rpc","view":1,"name":"RPC_OnSelectGameType","target":"All","args":[{"i":2147483648}]})"},
      {"argument below -2^31",
       R"({"type":"rpc","view":1,"name":"RPC_OnSelectGameType","target":"All","args":[{"i":-2147483649}]})"},
      {"view past 2^64",
       R"({"type":"rpc","view":18446744073709551615,"name":"RPC_OnSelectGameType","target":"All","args":[]})"},
      {"transfer to actor 2^64-1", R"({"type":"transfer","view":10,"actor":18446744073709551615})"},
      {"scene past 2^63", R"({"type":"loadScene","scene":9223372036854775808})"},
  };
  for (const Case& c : cases) {
    const int before = FramesTo(master);
    host.Received(member, c.frame);
    EXPECT_EQ(Last(member)["code"], 1) << c.name;
    EXPECT_EQ(FramesTo(master), before) << c.name;
  }
  host.Received(
      member,
      R"({"type":"rpc","view":1,"name":"RPC_OnSelectGameType","target":"All","args":[{"i":-2147483648}]})");
  EXPECT_EQ(Last(master)["args"], json::parse(R"([{"i":-2147483648}])"));
}

TEST_F(RoomHostTest, NamesAreCountedInCharacters) {
  struct Case {
    const char* name;
    std::string room, nickname;
    const char* answer;
  };
  const Case cases[] = {
      {"64 characters in 128 bytes", Repeat("\u00e9", 64), "n", "joined"},
      {"nickname of 33 characters in 66 bytes", "r", Repeat("\u00e9", 33), "joined"},
      {"arabic nickname", "r2", "\u0644\u0627\u0639\u0628", "joined"},
      {"65 characters", Repeat("\u00e9", 65), "n", "error"},
      {"nickname of 65 characters", "r3", Repeat("a", 65), "error"},
  };
  for (const Case& c : cases) {
    const auto [id, answer] = Join(c.room, c.nickname);
    EXPECT_EQ(answer["type"], c.answer) << c.name;
    if (answer["type"] == "joined") EXPECT_EQ(answer["members"][0]["nickname"], c.nickname);
  }
}

TEST_F(RoomHostTest, ControlCharactersInNamesAreRefusedAndNeverReachTheLog) {
  const auto [master, joined] = Join("log");
  const auto [member, ignored] = Join("log");
  const std::string forged = "x\nrefused: actor 1 in room log: forged";
  const auto [outsider, refused] = Join(forged);
  EXPECT_EQ(refused.value("code", 0), 1);
  host.Received(member, json{{"type", "nickname"}, {"nickname", forged}}.dump());
  EXPECT_EQ(Last(member)["code"], 1);
  host.Received(member, json{{"type", "rpc"},
                             {"view", 1},
                             {"name", "GiveCard" + forged},
                             {"target", "All"},
                             {"args", json::array()}}
                            .dump());
  EXPECT_EQ(Last(member)["code"], 1);
  host.Received(member, R"({"type":"rpc","view":1,"name":"GiveCard","target":"All","args":[]})");
  EXPECT_EQ(Last(member)["code"], 8);
  ASSERT_EQ(out.log.size(), 1u);
  EXPECT_EQ(out.log[0],
            "refused: actor 2 in room log: GiveCard on view 1 is for the master client only");
}

// Two threads' hosts sharing one directory; a hand-over reaches the other host at once.
class TwoThreadsTest : public ::testing::Test {
 protected:
  struct ThreadOutbox : RecordingOutbox {
    TwoThreadsTest* test = nullptr;
    void HandOver(ConnectionId id, int thread, roomd::HandedOver state,
                  std::string frame) override {
      test->hosts[thread]->Adopt(id, std::move(state));
      test->hosts[thread]->Received(id, frame);
    }
  };
  TwoThreadsTest() {
    for (int t = 0; t < 2; ++t) {
      outs[t].test = this;
      hosts[t] = std::make_unique<roomd::RoomHost>(outs[t], "test", &directory, t);
    }
  }
  ConnectionId Open(int thread, const std::string& nickname) {
    const ConnectionId id = ++lastId;
    hosts[thread]->Opened(id);
    hosts[thread]->Received(id, R"({"type":"hello","version":1})");
    hosts[thread]->Received(id, json{{"type", "nickname"}, {"nickname", nickname}}.dump());
    return id;
  }
  void Join(int thread, ConnectionId id, const std::string& room) {
    hosts[thread]->Received(id, json{{"type", "join"}, {"room", room}}.dump());
  }
  // The frames of `type` the connection got, from whichever host.
  std::vector<json> Got(ConnectionId id, const std::string& type) const {
    std::vector<json> got;
    for (const auto& out : outs)
      for (const auto& [to, frame] : out.sent)
        if (to == id && frame["type"] == type) got.push_back(frame);
    return got;
  }

  roomd::RoomDirectory directory{2};
  ThreadOutbox outs[2];
  std::unique_ptr<roomd::RoomHost> hosts[2];
  ConnectionId lastId = 0;
};

TEST_F(TwoThreadsTest, AJoinGoesToTheThreadOfItsRoomWithWhatItSaidBefore) {
  const ConnectionId first = Open(0, "first");
  Join(0, first, "r");  // a new room stays with its creator's thread, the least busy
  const ConnectionId second = Open(1, "second");
  Join(1, second, "r");
  ASSERT_EQ(Got(second, "joined").size(), 1u);
  EXPECT_EQ(Got(second, "joined")[0]["actor"], 2);
  EXPECT_EQ(Got(first, "memberJoined")[0]["nickname"], "second");
  EXPECT_EQ(hosts[0]->RoomCount(), 1);
  EXPECT_EQ(hosts[1]->RoomCount(), 0);
  // The handed-over connection is served where its room is: its call reaches the room.
  hosts[0]->Received(second,
                     R"({"type":"rpc","view":2001,"name":"RPC_Say","target":"All","args":[]})");
  EXPECT_EQ(Got(first, "rpc").size(), 1u);
  // The next new room goes to the thread with fewer rooms.
  const ConnectionId third = Open(0, "third");
  Join(0, third, "s");
  EXPECT_EQ(hosts[1]->RoomCount(), 1);
  EXPECT_EQ(Got(third, "joined")[0]["created"], true);
  // Empty, a room leaves the directory: its name may start afresh on either thread.
  hosts[0]->Closed(first);
  hosts[0]->Closed(second);
  EXPECT_EQ(hosts[0]->RoomCount(), 0);
  const ConnectionId fourth = Open(1, "fourth");
  Join(1, fourth, "r");
  EXPECT_EQ(Got(fourth, "joined")[0]["created"], true);
  EXPECT_EQ(Got(fourth, "joined")[0]["actor"], 1);
}

// A node of a cluster: the directory's answer decides where a join goes, and
// every seat the directory counted is given back when it is not taken or is left.
struct ScriptedNodes : roomd::NodeDirectory {
  roomd::Placement Enter(const std::string& room, int capacity, const std::string& seat) override {
    calls.push_back("enter " + room + (seat.empty() ? "" : " " + seat));
    return Answer(room, capacity);
  }
  roomd::Placement EnterFamily(const std::string& family, int capacity) override {
    calls.push_back("family " + family);
    return Answer(family + "#7", capacity);
  }
  void Left(const std::string& room) override { calls.push_back("left " + room); }
  void SetOpen(const std::string& room, bool open) override {
    calls.push_back("open " + room + (open ? " 1" : " 0"));
  }
  roomd::Placement Answer(const std::string& room, int capacity) {
    roomd::Placement p = next;
    p.room = room;
    p.capacity = p.capacity ? p.capacity : capacity;
    return p;
  }
  roomd::Placement next{roomd::Placement::Kind::Here};
  std::vector<std::string> calls;
};

class RoomHostInClusterTest : public RoomHostTest {
 protected:
  ScriptedNodes nodes;
  roomd::RoomHost node{out, "test", nullptr, 0, &nodes};
  ConnectionId Connect() {
    node.Opened(++lastId);
    node.Received(lastId, R"({"type":"hello","version":1})");
    return lastId;
  }
  json JoinFrame(ConnectionId id, const json& join) {
    node.Received(id, join.dump());
    return Last(id);
  }
  ConnectionId lastId = 100;
};

TEST_F(RoomHostInClusterTest, TheDirectorysAnswerDecidesWhereAJoinGoes) {
  using Kind = roomd::Placement::Kind;
  struct Case {
    const char* name;
    roomd::Placement answer;
    json join;
    json expected;  // the fields of the answer that matter
  };
  const Case cases[] = {
      {"elsewhere: sent to the node that holds the room",
       {Kind::Elsewhere, "", "ws://10.0.0.2:7350"},
       {{"type", "join"}, {"room", "vip"}},
       {{"type", "redirect"}, {"room", "vip"}, {"url", "ws://10.0.0.2:7350"}}},
      {"a family's room elsewhere: sent there with the seat held",
       {Kind::Elsewhere, "", "ws://10.0.0.3:7350", "s33"},
       {{"type", "join"}, {"family", "1234"}},
       {{"type", "redirect"}, {"room", "1234#7"}, {"url", "ws://10.0.0.3:7350"}, {"seat", "s33"}}},
      {"closed at its home",
       {Kind::Closed},
       {{"type", "join"}, {"room", "shut"}},
       {{"type", "joinFailed"}, {"code", 32764}, {"message", "Game closed"}}},
      {"directory down",
       {Kind::Unavailable},
       {{"type", "join"}, {"room", "any"}},
       {{"type", "joinFailed"}, {"code", 32766}, {"message", "Room directory unavailable"}}},
  };
  for (const auto& c : cases) {
    nodes.next = c.answer;
    const json answer = JoinFrame(Connect(), c.join);
    for (const auto& [key, value] : c.expected.items())
      EXPECT_EQ(answer[key], value) << c.name << ": " << answer;
    EXPECT_EQ(node.RoomCount(), 0) << c.name;
  }
  EXPECT_EQ(nodes.calls,
            (std::vector<std::string>{"enter vip", "family 1234", "enter shut", "enter any"}));
}

TEST_F(RoomHostInClusterTest, EverySeatCountedIsGivenBackWhenNotTakenOrLeft) {
  const ConnectionId a = Connect();
  EXPECT_EQ(JoinFrame(a, {{"type", "join"}, {"family", "1234"}})["room"], "1234#7");
  const ConnectionId b = Connect();
  EXPECT_EQ(JoinFrame(b, {{"type", "join"}, {"room", "1234#7"}, {"seat", "s1"}})["type"], "joined");
  node.Received(a, R"({"type":"setOpen","open":false})");
  // The directory let a join in that the room itself refuses: its count is undone.
  const ConnectionId late = Connect();
  EXPECT_EQ(JoinFrame(late, {{"type", "join"}, {"room", "1234#7"}})["message"], "Game closed");
  node.Received(b, R"({"type":"leave"})");
  node.Closed(a);
  EXPECT_EQ(nodes.calls, (std::vector<std::string>{"family 1234", "enter 1234#7 s1",
                                                   "open 1234#7 0", "enter 1234#7", "left 1234#7",
                                                   "left 1234#7", "left 1234#7"}));
  EXPECT_EQ(node.RoomCount(), 0);
}

}  // namespace
