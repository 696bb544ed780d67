// How a simulator device goes from the main menu into a match, through the same
// screens a person taps: a named room, a quick match, the stakes screen, a VIP
// room it creates or joins from the list, or a league.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Runtime;
}

enum class RoadKind { Room, Quick, Stake, VipCreate, VipJoin, League };

struct RoadSettings {
  RoadKind kind = RoadKind::Room;
  std::string room;    // Room
  int stake = 0;       // Stake: the level's index
  std::string name;    // VipCreate, VipJoin: the creator's name
  std::string league;  // League: FAST or NORMAL
};

class OnlineRoad {
 public:
  static std::unique_ptr<OnlineRoad> Make(const RoadSettings& settings, engine::Runtime& runtime);
  virtual ~OnlineRoad() = default;
  // Called every frame while the device is on the main menu (the screens live until the
  // match scene loads); may give up with a reason.
  virtual void Step(double realSeconds) = 0;
  virtual std::string Failure() const { return {}; }
  // Whether the device plays a league series (several matches) on this road.
  virtual bool League() const { return false; }
};
