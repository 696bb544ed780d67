// A whole online match of three honest majlis-sim devices and one hostile
// member on a raw WebSocket. The hostile member takes the fourth seat, says it
// is ready, reopens the room, leaves (the computer takes the seat) and joins
// again; then, at every turn, it forges the decisions of the seat whose turn
// it is and sends calls with bad arguments and junk frames.
// The honest devices must finish, agree card for card, and refuse every forged
// decision that reaches them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <regex>
#include <set>
#include <thread>

#include "RoomdProcess.h"
#include "SimDevice.h"
#include "WsClient.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using online_test::SimDevice;
using roomd_test::WsClient;

constexpr auto kMatchLimit = std::chrono::seconds(1500);  // generous for a small machine
constexpr const char* kRoom = "hostile";
constexpr const char* kWaitForFour = "20000";
constexpr const char* kTimescale = "200";
constexpr int kGameManagerView = 1;
constexpr int kFirstSeatView = 10;
constexpr int kSan = 1;
constexpr int kLocked = 1;

// Calls on the match controller that act for the seat whose turn it is; the devices refuse
// them from anyone but that seat's owner.
const std::set<std::string> kTurnDecisions = {"RPC_OnSelectGameType", "RPC_SetHokomOpenLockedState",
                                              "RPC_SetHokomThaniType", "RPC_MasterFinishDraw",
                                              "RPC_OnPlayerTurnFinish"};

json Ints(std::initializer_list<long long> values) {
  json args = json::array();
  for (long long v : values) args.push_back({{"i", v}});
  return args;
}

class HostileMember {
 public:
  explicit HostileMember(int port) {
    // The master must be an honest device: never the room's creator.
    for (;;) {
      client_ = std::make_unique<WsClient>(port);
      const json joined = client_->Join(kRoom, "hostile");
      if (joined["type"] == "joined" && !joined["created"].get<bool>()) {
        actor_ = joined["actor"];
        break;
      }
      client_.reset();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    thread_ = std::thread([this] { Run(); });
  }
  ~HostileMember() {
    stop_ = true;
    thread_.join();
  }
  int Actor() const { return actor_; }
  int TurnsForged() const { return turnsForged_; }

 private:
  void Run() {
    try {
      while (!stop_) React(client_->Read());
    } catch (const std::exception&) {
      // The room went quiet after the match, or the server dropped this member.
    }
  }

  void React(const json& frame) {
    if (frame.value("type", "") != "rpc") return;
    const int view = frame["view"];
    const std::string name = frame["name"];
    const json& args = frame["args"];
    if (name == "RPC_SetOnlinePlayer" && args.size() == 2 && args[0]["i"] == actor_.load()) {
      // Its own seat, honestly ready: the round can start.
      client_->Rpc(kGameManagerView, "ConfirmPlayerReady", "MasterClient", Ints({args[1]["i"]}));
    } else if (!seatless_ && view == kGameManagerView && name == "OnRoundStart") {
      // The computer takes the seat of a member who left; back in, this member owns no seat.
      client_->Send({{"type", "setOpen"}, {"open", true}});
      client_->Send({{"type", "leave"}});
      client_->ReadType("left");
      const json joined = client_->Join(kRoom, "hostile again");
      ASSERT_EQ(joined["type"], "joined");
      actor_ = joined["actor"];
      seatless_ = true;
    } else if (seatless_ && view == kGameManagerView && name == "RPC_StartPlayerTurn" &&
               args.size() == 1) {
      Forge(args[0]["i"]);
    }
  }

  // Decisions for `seat`, which this member does not own, then bad arguments and junk.
  void Forge(int seat) {
    ++turnsForged_;
    WsClient& c = *client_;
    c.Rpc(kGameManagerView, "RPC_OnSelectGameType", "AllViaServer", Ints({kSan}));
    c.Rpc(kGameManagerView, "RPC_SetHokomOpenLockedState", "AllViaServer", Ints({kLocked}));
    c.Rpc(kGameManagerView, "RPC_SetHokomThaniType", "AllViaServer", Ints({seat}));
    c.Rpc(kGameManagerView, "RPC_MasterFinishDraw", "MasterClient");
    c.Rpc(kGameManagerView, "RPC_OnPlayerTurnFinish", "All", Ints({seat}));
    c.Rpc(kGameManagerView, "ConfirmPlayerReady", "MasterClient", Ints({seat}));
    c.Rpc(kFirstSeatView + seat, "RPC_PlayCard", "AllViaServer", Ints({0}));
    c.Rpc(kFirstSeatView + seat, "RPC_OnTurnEnd", "AllViaServer");
    c.Rpc(kGameManagerView, "GiveCard", "All", Ints({0, seat}));
    c.Rpc(kGameManagerView, "RPC_OnSelectGameType", "AllViaServer",
          json::parse(R"([{"i":18446744073709551615}])"));
    c.Rpc(kGameManagerView, "RPC_OnSelectGameType", "AllViaServer",
          json::parse(R"([{"s":"San"}])"));
    c.Rpc(kGameManagerView, "RPC_OnSelectGameType", "AllViaServer", Ints({kSan, kSan}));
    c.SendText("not json");
    c.SendText(
        R"({"type":"a\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"})");
    c.SendBinary(R"({"type":"leave"})");
    c.Send({{"type", "nickname"}, {"nickname", "x\nrefused: actor 1 in room hostile: forged"}});
  }

  std::unique_ptr<WsClient> client_;
  std::thread thread_;
  std::atomic<bool> stop_ = false;
  std::atomic<int> turnsForged_ = 0;
  std::atomic<int> actor_ = 0;
  bool seatless_ = false;
};

// One honest device; its log goes beside its transcript.
struct Device {
  Device(const std::string& url, const fs::path& transcript)
      : log(fs::path(transcript).replace_extension(".log")),
        sim({"--online", url, "--room", kRoom, "--timescale", kTimescale, "--wait-for-players",
             kWaitForFour, "--log", log.string()},
            transcript) {}
  fs::path log;
  SimDevice sim;
};

// The cards played, in order, as the device names them.
std::vector<std::string> CardsPlayed(const Device& device) {
  std::vector<std::string> cards;
  for (const json& line : device.sim.Transcript())
    if (line.value("name", "") == "RPC_PlayCard")
      cards.push_back(line.value("view", "") + " " + line.value("card", "?"));
  return cards;
}

// Turn decisions from `actor` that reached the device and that its table applied as calls.
int DecisionsFrom(const Device& device, int actor) {
  int n = 0;
  for (const json& line : device.sim.Transcript())
    n += line.value("sender", 0) == actor && line.value("view", "") == "GameManager" &&
         kTurnDecisions.count(line.value("name", ""));
  return n;
}

// The actors whose calls the device's table refused, one entry a refusal.
std::multiset<int> RefusedActors(const Device& device) {
  static const std::regex kRefusal("^GameManager : \\w+ refused, actor (\\d+) ");
  std::multiset<int> actors;
  std::smatch m;
  for (const std::string& line : SimDevice::Lines(device.log))
    if (std::regex_search(line, m, kRefusal)) actors.insert(std::stoi(m[1]));
  return actors;
}

class HostileMemberTest : public online_test::DevicesTest {
 protected:
  roomd_test::RoomdProcess server;
};

TEST_F(HostileMemberTest, HonestDevicesFinishAgreeAndRefuseEveryForgedDecision) {
  std::vector<std::unique_ptr<Device>> devices;
  auto device = [&] {
    devices.push_back(std::make_unique<Device>(
        server.Url(), dir / ("device" + std::to_string(devices.size()) + ".jsonl")));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the first creates the room
  };
  device();
  device();
  // Not the last to join: the last device comes in on a table another member started.
  HostileMember hostile(server.Port());
  device();
  const auto deadline = std::chrono::steady_clock::now() + kMatchLimit;
  for (auto& d : devices) EXPECT_EQ(d->sim.Wait(deadline), 0);

  const auto outcome = devices[0]->sim.Outcome();
  ASSERT_FALSE(outcome.empty());
  EXPECT_EQ(outcome.back()["kind"], "match");
  EXPECT_GT(hostile.TurnsForged(), 0);
  const auto cards = CardsPlayed(*devices[0]);
  for (size_t i = 0; i < devices.size(); ++i) {
    const Device& d = *devices[i];
    EXPECT_EQ(d.sim.Outcome(), outcome) << "device " << i;
    EXPECT_EQ(CardsPlayed(d), cards) << "device " << i;
    // Every forged decision that reached the device was refused there, and nothing else was.
    const auto refused = RefusedActors(d);
    EXPECT_GT(DecisionsFrom(d, hostile.Actor()), 0) << "device " << i;
    EXPECT_EQ(static_cast<int>(refused.count(hostile.Actor())), DecisionsFrom(d, hostile.Actor()))
        << "device " << i;
    EXPECT_EQ(refused.size(), refused.count(hostile.Actor())) << "device " << i;
  }
  // The server refused what it could tell from the call alone, and only the hostile member's.
  const std::regex kServerRefusal("^refused: actor (\\d+) in room ");
  int serverRefusals = 0;
  std::smatch m;
  // An honest master may hand a seat to a member who has just left at the match's end; the
  // server refusing that transfer is the room's own bookkeeping, not a forged call.
  const std::regex kLateTransfer("transfer to actor \\d+ not in the room$");
  for (const std::string& line : server.Lines()) {
    if (!std::regex_search(line, m, kServerRefusal)) continue;
    if (std::regex_search(line, kLateTransfer)) continue;
    ++serverRefusals;
    EXPECT_EQ(std::stoi(m[1]), hostile.Actor()) << line;
  }
  EXPECT_GT(serverRefusals, 0);
}

}  // namespace
