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
#include <nlohmann/json.hpp>
#include <thread>

#include "RoomdProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Game seconds per real second: a match of some 10 000 game seconds takes under two minutes.
constexpr const char* kTimescale = "200";
// Generous: on a small machine four sanitized devices share two cores.
constexpr auto kMatchLimit = std::chrono::seconds(1500);
// Game seconds the creator waits for people: long enough for four devices, 300 ms apart, to join.
constexpr const char* kWaitForFour = "20000";
// Short enough that two devices start with two computer seats within a few real seconds.
constexpr const char* kWaitForTwo = "600";

// One device: a majlis-sim playing its seat of room `room`.
class SimDevice {
 public:
  SimDevice(const std::string& url, const std::string& room, fs::path transcript,
            const std::string& waitSeconds)
      : transcript_(std::move(transcript)) {
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      const std::string file = transcript_.string();
      execl(MAJLIS_SIM, MAJLIS_SIM, "--online", url.c_str(), "--room", room.c_str(), "--timescale",
            kTimescale, "--wait-for-players", waitSeconds.c_str(), "--transcript", file.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~SimDevice() { Kill(); }

  // The exit code, or -1 when the process did not end in time (it is killed then).
  int Wait(std::chrono::steady_clock::time_point deadline) {
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Kill();
    return -1;
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // The transcript's round and match lines. Seat points are summed per team: the
  // devices agree on them, while which partner collected a trick may differ.
  std::vector<json> Outcome() const {
    std::vector<json> out;
    std::ifstream in(transcript_);
    for (std::string line; std::getline(in, line);) {
      json j = json::parse(line, nullptr, false);
      if (j.is_object() && (j.value("kind", "") == "round" || j.value("kind", "") == "match")) {
        j.erase("t");
        if (j.contains("points")) {
          const auto p = j["points"];
          j["points"] = {p[0].get<int>() + p[2].get<int>(), p[1].get<int>() + p[3].get<int>()};
        }
        out.push_back(j);
      }
    }
    return out;
  }
  int RoundsSoFar() const {
    int n = 0;
    for (const auto& j : Outcome()) n += j["kind"] == "round";
    return n;
  }

 private:
  fs::path transcript_;
  pid_t pid_ = -1;
};

class FourDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("majlis-online-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  // A failed run keeps its transcripts for reading.
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  std::unique_ptr<SimDevice> Device(int i, const std::string& wait = kWaitForFour) {
    auto d = std::make_unique<SimDevice>(server.Url(), "1234",
                                         dir / ("device" + std::to_string(i) + ".jsonl"), wait);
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
  fs::path dir;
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

}  // namespace
