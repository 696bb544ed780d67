// Whole online matches on a cluster: three majlis-roomd nodes on one Redis and
// twelve majlis-sim devices, each table's first device on a node of its own and
// the others connecting through the other nodes, so that their joins are sent on.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "RedisProcess.h"
#include "RoomdProcess.h"
#include "SimDevice.h"

namespace {

using online_test::SimDevice;
using roomd_test::RedisProcess;
using roomd_test::RoomdProcess;

constexpr const char* kTimescale = "200";
constexpr auto kMatchLimit = std::chrono::seconds(1500);
constexpr auto kJoinLimit = std::chrono::seconds(60);
// Game seconds the creator waits for people: the four devices of a table join long before.
constexpr const char* kWaitForFour = "20000";

class ClusterTablesTest : public online_test::DevicesTest {
 protected:
  ClusterTablesTest() {
    for (int i = 0; i < 3; ++i)
      nodes.push_back(
          std::make_unique<RoomdProcess>(2, std::vector<std::string>{"--redis", redis.Address()}));
  }

  // Table t: its first device through node t, which so holds the room, then three through
  // the nodes in turn; each table is complete before the next one starts.
  void StartTables() {
    for (int t = 0; t < 3; ++t) {
      for (int i = 0; i < 4; ++i) {
        const int d = t * 4 + i;
        const std::string name = "device" + std::to_string(d);
        devices.push_back(std::make_unique<SimDevice>(
            std::vector<std::string>{"--online", nodes[(t + i) % 3]->Url(), "--quick",
                                     "--timescale", kTimescale, "--wait-for-players", kWaitForFour,
                                     "--log", (dir / (name + ".log")).string()},
            dir / (name + ".jsonl")));
        if (i == 0) WaitForRooms(d, d + 1);
      }
      WaitForRooms(t * 4, t * 4 + 4);
    }
  }
  void WaitForRooms(int from, int to) {
    const auto deadline = std::chrono::steady_clock::now() + kJoinLimit;
    for (int d = from; d < to; ++d)
      while (devices[d]->Printed("room ").empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::string RoomOf(int device) const {
    const auto rooms = devices[device]->Printed("room ");
    return rooms.size() == 1 ? rooms[0] : "";
  }
  // The four devices of table t sat at one room, and a room no other table has.
  void ExpectOneRoomPerTable() {
    std::set<std::string> rooms;
    for (int t = 0; t < 3; ++t) {
      const std::string room = RoomOf(t * 4);
      EXPECT_EQ(room.rfind("1234#", 0), 0u) << room;
      for (int d = t * 4 + 1; d < t * 4 + 4; ++d) EXPECT_EQ(RoomOf(d), room) << "device " << d;
      rooms.insert(room);
    }
    EXPECT_EQ(rooms.size(), 3u);
  }
  void ExpectTableAgrees(int t) {
    const auto first = devices[t * 4]->Outcome();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back()["kind"], "match");
    for (int d = t * 4 + 1; d < t * 4 + 4; ++d)
      EXPECT_EQ(devices[d]->Outcome(), first) << "device " << d;
  }

  RedisProcess redis;  // before the nodes, which go first
  std::vector<std::unique_ptr<RoomdProcess>> nodes;
  std::vector<std::unique_ptr<SimDevice>> devices;
};

TEST_F(ClusterTablesTest, TwelveDevicesThroughThreeNodesMakeThreeTablesThatPlayToTheEnd) {
  StartTables();
  const auto deadline = std::chrono::steady_clock::now() + kMatchLimit;
  for (auto& d : devices) EXPECT_EQ(d->Wait(deadline), 0);
  ExpectOneRoomPerTable();
  for (int t = 0; t < 3; ++t) ExpectTableAgrees(t);
}

TEST_F(ClusterTablesTest, ANodeKilledMidMatchEndsItsTableWhileTheOthersFinish) {
  StartTables();
  const auto deadline = std::chrono::steady_clock::now() + kMatchLimit;
  while (devices[4]->RoundsSoFar() < 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::string deadUrl = nodes[1]->Url();
  nodes[1]->Kill();  // the home of table 1
  for (int d = 0; d < 12; ++d) {
    const bool onDeadNode = d / 4 == 1;
    EXPECT_EQ(devices[d]->Wait(deadline), onDeadNode ? 1 : 0) << "device " << d;
    if (!onDeadNode) continue;
    bool told = false;
    for (const auto& line : SimDevice::Lines(dir / ("device" + std::to_string(d) + ".log")))
      told |= line.find("room: connection to " + deadUrl + " lost") != std::string::npos;
    EXPECT_TRUE(told) << "device " << d;
  }
  ExpectOneRoomPerTable();
  ExpectTableAgrees(0);
  ExpectTableAgrees(2);
}

}  // namespace
