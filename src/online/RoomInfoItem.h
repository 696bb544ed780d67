// One row of the VIP room list: the room's prize and fee, a picture per player
// the server lists (the default picture for an empty seat or a player without
// a photo), and the way into the room.
#pragma once

#include <optional>
#include <vector>

#include "backend/RoomInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handles.h"
#include "platform/engine/Runtime.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

class RoomInfoItem : public engine::Component {
 public:
  static constexpr int kPlayerSlots = 4;

  ui::Text* Prize_RTL = nullptr;
  ui::Text* ChallengeTax_RTL = nullptr;
  ui::Text* PlayTime_RTL = nullptr;
  std::vector<ui::Image*> PlayersImages;
  engine::Sprite DefaultPlayerSprite{"ui/table/default_photo.png"};

  const std::optional<::RoomInfo>& RoomInfo() const { return roomInfo_; }
  // Stores the record, shows the row (hidden until it has one) and redraws.
  void RoomInfo(::RoomInfo info);
  void UpdateUI();
  void JoinRoom();

  // A row "RoomInfoItem" under `parent`, at `y`, hidden until it gets a room.
  static RoomInfoItem& Create(engine::Runtime& runtime, engine::GameObject& parent, float y);

 private:
  std::optional<::RoomInfo> roomInfo_;
  int generation_ = 0;  // photos of an older record land nowhere
};
