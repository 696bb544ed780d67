// Whole online matches: a real majlis-roomd and one majlis-sim process per
// device, each writing its transcript; the devices must agree on every round.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "RoomdProcess.h"
#include "SimDevice.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using online_test::SimDevice;

// Game seconds per real second: a match of some 10 000 game seconds takes under two minutes.
constexpr const char* kTimescale = "200";
// Generous: on a small machine four sanitized devices share two cores.
constexpr auto kMatchLimit = std::chrono::seconds(1500);
// Game seconds the creator waits for people: long enough for four devices, 300 ms apart, to join.
constexpr const char* kWaitForFour = "20000";
// Short enough that two devices start with two computer seats within a few real seconds.
constexpr const char* kWaitForTwo = "600";

class FourDevicesTest : public online_test::DevicesTest {
 protected:
  std::unique_ptr<SimDevice> Device(int i, const std::string& wait = kWaitForFour) {
    auto d = std::make_unique<SimDevice>(
        std::vector<std::string>{"--online", server.Url(), "--room", "1234", "--timescale",
                                 kTimescale, "--wait-for-players", wait},
        dir / ("device" + std::to_string(i) + ".jsonl"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the creator is the first
    return d;
  }
  static void ExpectAgreement(const std::vector<std::unique_ptr<SimDevice>>& devices) {
    const auto first = devices.front()->Outcome();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back()["kind"], "match");
    for (size_t i = 1; i < devices.size(); ++i)
      EXPECT_EQ(devices[i]->Outcome(), first) << "device " << i;
  }

  roomd_test::RoomdProcess server;
};

TEST_F(FourDevicesTest, FourDevicesPlayOneMatchToItsEndAndAgree) {
  std::vector<std::unique_ptr<SimDevice>> devices;
  for (int i = 0; i < 4; ++i) devices.push_back(Device(i));
  const auto deadline = std::chrono::steady_clock::now() + kMatchLimit;
  for (auto& d : devices) EXPECT_EQ(d->Wait(deadline), 0);
  ExpectAgreement(devices);
}

TEST_F(FourDevicesTest, TwoDevicesAndTwoComputerSeatsAfterTheCreatorsWait) {
  std::vector<std::unique_ptr<SimDevice>> devices;
  for (int i = 0; i < 2; ++i) devices.push_back(Device(i, kWaitForTwo));
  const auto deadline = std::chrono::steady_clock::now() + kMatchLimit;
  for (auto& d : devices) EXPECT_EQ(d->Wait(deadline), 0);
  ExpectAgreement(devices);
}

TEST_F(FourDevicesTest, ADeviceKilledMidMatchLeavesItsSeatToTheComputer) {
  std::vector<std::unique_ptr<SimDevice>> devices;
  for (int i = 0; i < 4; ++i) devices.push_back(Device(i));
  const auto deadline = std::chrono::steady_clock::now() + kMatchLimit;
  while (devices[3]->RoundsSoFar() < 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  devices[3]->Kill();
  devices.pop_back();
  for (auto& d : devices) EXPECT_EQ(d->Wait(deadline), 0);
  ExpectAgreement(devices);
}

TEST_F(FourDevicesTest, EightQuickDevicesAtOnceMakeTwoTablesThatBothPlayToTheEnd) {
  std::vector<std::unique_ptr<SimDevice>> devices;
  for (int i = 0; i < 8; ++i)
    devices.push_back(std::make_unique<SimDevice>(
        std::vector<std::string>{"--online", server.Url(), "--quick", "--timescale", kTimescale,
                                 "--wait-for-players", kWaitForFour},
        dir / ("device" + std::to_string(i) + ".jsonl")));
  const auto deadline = std::chrono::steady_clock::now() + kMatchLimit;
  for (auto& d : devices) EXPECT_EQ(d->Wait(deadline), 0);
  std::map<std::string, std::vector<std::unique_ptr<SimDevice>>> tables;
  for (auto& d : devices) {
    const auto rooms = d->Printed("room ");
    ASSERT_EQ(rooms.size(), 1u);
    tables[rooms[0]].push_back(std::move(d));
  }
  ASSERT_EQ(tables.size(), 2u);
  for (const auto& [room, table] : tables) {
    EXPECT_EQ(room.rfind("1234#", 0), 0u) << room;
    EXPECT_EQ(table.size(), 4u) << room;
    ExpectAgreement(table);
  }
}

}  // namespace
