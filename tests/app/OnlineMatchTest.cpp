// An online quick match from the main menu against a real majlis-roomd on loopback:
// three majlis-sim devices wait in a quick room, the person taps "Play online" and
// takes the fourth seat, the four play the match to its end, and the person returns
// to the main menu.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Session.h"

namespace app_test {
namespace {

constexpr int kComputerDevices = 3;
constexpr auto kJoinWait = std::chrono::seconds(60);

bool LogSays(const std::filesystem::path& log, const std::string& line) {
  std::ifstream in(log);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  return text.find(line) != std::string::npos;
}

TEST(OnlineMatchTest, TheOnlineButtonAndThreeSimulatedDevicesPlayAMatchToItsEnd) {
  Device device("online");
  const auto dir = device.DataDir().parent_path();
  Server roomd(MAJLIS_ROOMD_EXE, {"--bind", "127.0.0.1", "--port", "0"}, dir / "roomd.out");
  const int port = roomd.WaitForPort();
  ASSERT_GT(port, 0) << "majlis-roomd did not start";
  const std::string url = "ws://127.0.0.1:" + std::to_string(port);
  device.environment.push_back("MAJLIS_ROOM_SERVER=" + url);
  device.environment.push_back("MAJLIS_BACKEND_URL=http://127.0.0.1:9");

  // Three devices wait in the quick room (the first made it and waits for people);
  // the person's device, the fourth, starts the match when it joins.
  std::vector<std::unique_ptr<Server>> sims;
  for (int i = 0; i < kComputerDevices; ++i) {
    const auto log = dir / ("sim-" + std::to_string(i) + ".log");
    sims.push_back(std::make_unique<Server>(
        MAJLIS_SIM_EXE,
        std::vector<std::string>{"--online", url, "--quick", "--timescale", "20",
                                 "--wait-for-players", "100000", "--log", log.string()},
        dir / ("sim-" + std::to_string(i) + ".out")));
    const auto deadline = std::chrono::steady_clock::now() + kJoinWait;
    while (!LogSays(log, "Successfully !! :)") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(LogSays(log, "Successfully !! :)")) << "device " << i << " is not in the room";
  }
  const Launch launch =
      device.Run(std::string("language en\n") + kFirstLaunchAsGuest + R"(tap-text Play online
play-match 1200
wait 1
expect-text ScoreMenu/Panel/Title Game Over
tap OK_Button
wait-for MainMenu/Panel 10
expect-scene 1
expect-text PlayerName_RTL Guest
quit
)");
  EXPECT_EQ(launch.exit, 0) << launch.output;
  for (auto& sim : sims) EXPECT_EQ(sim->Wait(std::chrono::seconds(60)), 0);
}

}  // namespace
}  // namespace app_test
