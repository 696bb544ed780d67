#include "tools/sim/OnlineRoad.h"

#include <iostream>
#include <regex>

#include "backend/LeagueType.h"
#include "economy/Bundle.h"
#include "online/Create_VIP_RoomMenu.h"
#include "online/LeagueMenu.h"
#include "online/LeagueWaitingMenu.h"
#include "online/NetworkManager.h"
#include "online/PlayOnlineLevelItem.h"
#include "online/RoomInfoItem.h"
#include "online/VipMenu.h"
#include "platform/engine/Runtime.h"

namespace {

constexpr double kListPollSeconds = 1;     // real seconds between two looks at the VIP list
constexpr double kListGiveUpSeconds = 60;  // real seconds before a listed room counts as missing

// Named rooms and quick matches need no screen.
class DirectRoad : public OnlineRoad {
 public:
  explicit DirectRoad(RoadSettings s) : s_(std::move(s)) {}
  void Step(double) override {
    if (started_ || !NetworkManager::S) return;
    started_ = true;
    if (s_.kind == RoadKind::Quick)
      NetworkManager::S->JoinRoom(true, true);
    else
      NetworkManager::S->JoinRoom(true, true, s_.room);
  }

 private:
  RoadSettings s_;
  bool started_ = false;
};

class StakeRoad : public OnlineRoad {
 public:
  StakeRoad(int level, engine::Runtime& runtime)
      : level_(level), item_(PlayOnlineLevelItem::Create(runtime)) {}
  void Step(double) override {
    if (started_) return;
    started_ = true;
    for (int i = 0; i < level_; ++i) item_.NextLevel();
    item_.StartOnlineGame();
  }

 private:
  int level_;
  PlayOnlineLevelItem& item_;
  bool started_ = false;
};

// The creator opens the creation screen (its sliders report their first choice
// once started) and creates the room at the first fee.
class VipCreateRoad : public OnlineRoad {
 public:
  explicit VipCreateRoad(engine::Runtime& runtime) : menu_(VipMenu::Create(runtime)) {}
  void Step(double) override {
    if (frames_++ == 0) return menu_.CreateMenu->Open();
    if (frames_ == 3) menu_.CreateMenu->StartGame();
  }

 private:
  VipMenu& menu_;
  int frames_ = 0;
};

// A joiner opens the list until a room of the creator shows, then joins it.
class VipJoinRoad : public OnlineRoad {
 public:
  VipJoinRoad(std::string creator, engine::Runtime& runtime)
      : code_(std::regex_replace(creator, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
              "[0-9]{1,5}"),
        menu_(VipMenu::Create(runtime)) {}
  void Step(double realSeconds) override {
    if (joining_) return;
    // The screen said why it stays closed (printed by now): nothing more to try.
    if (refused_) failure_ = VipMenu::kNotVip;
    for (RoomInfoItem* row : menu_.RoomInfoItems)
      if (row->RoomInfo() && std::regex_match(row->RoomInfo()->room_code, code_)) {
        joining_ = true;
        return row->JoinRoom();
      }
    if (realSeconds - lastLook_ < kListPollSeconds) return;
    if (realSeconds > kListGiveUpSeconds) failure_ = "no VIP room of the creator was listed";
    lastLook_ = realSeconds;
    menu_.OpenVipMenu();
    auto* session = Bundle::S;
    refused_ =
        !session || !session->PlayerProfile() || !VipMenu::IsVipMember(*session->PlayerProfile());
  }
  std::string Failure() const override { return failure_; }

 private:
  std::regex code_;
  VipMenu& menu_;
  bool joining_ = false;
  bool refused_ = false;
  double lastLook_ = -kListPollSeconds;
  std::string failure_;
};

// Prints the waiting screen's count ("players N") each time it changes.
class LeagueRoad : public OnlineRoad {
 public:
  LeagueRoad(LeagueType type, engine::Runtime& runtime)
      : type_(type), menu_(LeagueMenu::Create(runtime)) {}
  void Step(double) override {
    if (!started_) {
      started_ = true;
      menu_.Open();
      menu_.JoinLeague(type_);
    }
    auto* waiting =
        type_ == LeagueType::NORMAL ? menu_.WaitingMenu_NormalLeague : menu_.WaitingMenu_FastLeague;
    if (waiting->PlayersCount == shown_) return;
    shown_ = waiting->PlayersCount;
    std::cout << "players " << shown_ << std::endl;
  }
  bool League() const override { return true; }

 private:
  LeagueType type_;
  LeagueMenu& menu_;
  bool started_ = false;
  int shown_ = 0;
};

}  // namespace

std::unique_ptr<OnlineRoad> OnlineRoad::Make(const RoadSettings& s, engine::Runtime& runtime) {
  switch (s.kind) {
    case RoadKind::Stake:
      return std::make_unique<StakeRoad>(s.stake, runtime);
    case RoadKind::VipCreate:
      return std::make_unique<VipCreateRoad>(runtime);
    case RoadKind::VipJoin:
      return std::make_unique<VipJoinRoad>(s.name, runtime);
    case RoadKind::League:
      return std::make_unique<LeagueRoad>(
          s.league == "NORMAL" ? LeagueType::NORMAL : LeagueType::FAST, runtime);
    default:
      return std::make_unique<DirectRoad>(s);
  }
}
