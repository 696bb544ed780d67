// Joins by family: a join takes an open room of the family that waits for
// people, or opens a new one, so a full or running table never turns anyone away.
#include <gtest/gtest.h>

#include "RoomdProcess.h"
#include "WsClient.h"

using nlohmann::json;
using roomd_test::RoomdProcess;
using roomd_test::WsClient;

namespace {

class RoomFamilyTest : public ::testing::Test {
 protected:
  // A new client that joins `family`; returns its joined (or error) frame.
  json JoinFamily(const std::string& family) {
    clients.push_back(std::make_unique<WsClient>(server.Port()));
    WsClient& c = *clients.back();
    c.Send({{"type", "hello"}, {"version", 1}});
    c.ReadType("welcome");
    c.Send({{"type", "join"}, {"family", family}, {"nickname", "p"}});
    for (;;) {
      json frame = c.Read();
      const std::string type = frame.value("type", "");
      if (type == "joined" || type == "joinFailed" || type == "error") return frame;
    }
  }

  RoomdProcess server;
  std::vector<std::unique_ptr<WsClient>> clients;
};

TEST_F(RoomFamilyTest, EightJoinsMakeTwoFullTablesInTurn) {
  std::vector<std::string> rooms;
  for (int i = 0; i < 8; ++i) {
    const json joined = JoinFamily("quick");
    ASSERT_EQ(joined["type"], "joined");
    EXPECT_EQ(joined["created"].get<bool>(), i % 4 == 0) << "join " << i;
    EXPECT_EQ(joined["actor"], i % 4 + 1);
    rooms.push_back(joined["room"]);
  }
  EXPECT_EQ(rooms[0].rfind("quick#", 0), 0u) << rooms[0];
  for (int i = 1; i < 8; ++i) EXPECT_EQ(rooms[i], rooms[i < 4 ? 0 : 4]) << "join " << i;
  EXPECT_NE(rooms[0], rooms[4]);
}

TEST_F(RoomFamilyTest, AClosedTableIsPassedOverAndItsNameIsNeverReused) {
  const std::string first = JoinFamily("quick")["room"];
  clients[0]->Send({{"type", "setOpen"}, {"open", false}});  // its match started with computers
  clients[0]->Send({{"type", "nickname"}, {"nickname", "sync"}});
  const json next = JoinFamily("quick");
  EXPECT_TRUE(next["created"].get<bool>());
  EXPECT_NE(next["room"], first);
  // A room of the same name joined by name is not a waiting room of the family.
  WsClient byName(server.Port());
  const json named = byName.Join("quick#99");
  EXPECT_EQ(named["room"], "quick#99");
  clients[1]->Send({{"type", "leave"}});
  clients[1]->ReadType("left");
  const json after = JoinFamily("quick");
  EXPECT_TRUE(after["created"].get<bool>());
  EXPECT_NE(after["room"], next["room"]);  // the emptied room's name is not handed out again
  EXPECT_NE(after["room"], "quick#99");
}

TEST_F(RoomFamilyTest, FamiliesNeverShareATable) {
  const json cheap = JoinFamily("1234-600-1000");
  const json dear = JoinFamily("1234-5000-17000");
  const json cheap2 = JoinFamily("1234-600-1000");
  EXPECT_TRUE(dear["created"].get<bool>());
  EXPECT_NE(cheap["room"], dear["room"]);
  EXPECT_EQ(cheap2["room"], cheap["room"]);
  // "a" must not find the rooms of the family "a#1".
  const json nested = JoinFamily("a#1");
  const json plain = JoinFamily("a");
  EXPECT_TRUE(plain["created"].get<bool>());
  EXPECT_NE(plain["room"], nested["room"]);
}

TEST_F(RoomFamilyTest, AJoinNamesARoomOrAFamilyOfAtMostFortyCharacters) {
  struct Case {
    const char* name;
    json join;
  };
  const Case kCases[] = {
      {"both", {{"type", "join"}, {"room", "r"}, {"family", "f"}}},
      {"empty family", {{"type", "join"}, {"family", ""}}},
      {"family not text", {{"type", "join"}, {"family", 7}}},
      {"41 characters", {{"type", "join"}, {"family", std::string(41, 'f')}}},
  };
  for (const Case& c : kCases) {
    WsClient client(server.Port());
    client.Send({{"type", "hello"}, {"version", 1}});
    client.ReadType("welcome");
    client.Send(c.join);
    const json reply = client.Read();
    EXPECT_EQ(reply["type"], "error") << c.name;
    EXPECT_EQ(reply["code"], 1) << c.name;
  }
  // Forty Arabic letters are forty characters, though eighty bytes.
  std::string arabic;
  for (int i = 0; i < 40; ++i) arabic += "\xd8\xb9";
  const json joined = JoinFamily(arabic);
  EXPECT_EQ(joined["type"], "joined");
}

}  // namespace
