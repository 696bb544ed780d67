#include "online/RoomInfoItem.h"

#include <string>

#include "backend/Error.h"
#include "economy/Bundle.h"
#include "foundation/helper/WhileAlive.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "online/NetworkManager.h"
#include "online/OnlineWidgets.h"
#include "online/PlayOnlineLevelItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void RoomInfoItem::RoomInfo(::RoomInfo info) {
  roomInfo_ = std::move(info);
  UpdateUI();
}

void RoomInfoItem::UpdateUI() {
  if (!roomInfo_) return;
  ++generation_;
  if (Prize_RTL) Prize_RTL->text = std::to_string(roomInfo_->prize_amount);
  if (ChallengeTax_RTL) ChallengeTax_RTL->text = std::to_string(roomInfo_->tax);
  const auto& players = roomInfo_->Players();
  for (size_t i = 0; i < PlayersImages.size(); ++i) {
    ui::Image* slot = PlayersImages[i];
    if (!slot) continue;
    slot->sprite = DefaultPlayerSprite;
    if (i >= players.size() || !players[i]) continue;
    // Each answer lands in its own player's slot, whatever order they arrive in, and only
    // while the row lives and still shows this record.
    auto land = [generation = generation_, i](bool found) {
      return [generation, i, found](RoomInfoItem& row, const engine::Sprite& photo) {
        if (generation == row.generation_ && row.PlayersImages[i])
          row.PlayersImages[i]->sprite = found ? photo : row.DefaultPlayerSprite;
      };
    };
    auto fallback = WhileAlive(*this, land(false));
    players[i]->GetProfilePhoto(
        WhileAlive(*this, land(true)),
        [fallback](const Error& error) {
          engine::Log::Write("VIP Menu : Current available Rooms : Get Player Profile Image" +
                             error.message);
          fallback(engine::Sprite{});
        },
        [fallback] { fallback(engine::Sprite{}); });
  }
}

void RoomInfoItem::JoinRoom() {
  if (!roomInfo_ || roomInfo_->room_code.empty()) return;
  Bundle* session = Bundle::S;
  if (!session || !session->PlayerProfile() || session->PlayerProfile()->money < roomInfo_->tax) {
    if (QuickErrorDialogue::S)
      QuickErrorDialogue::S->ShowMessage(PlayOnlineLevelItem::kNotEnoughMoney);
    return;
  }
  session->SetRoomInfo(*roomInfo_);
  if (NetworkManager::S) NetworkManager::S->JoinRoom(true, false, roomInfo_->room_code);
}

RoomInfoItem& RoomInfoItem::Create(engine::Runtime& runtime, engine::GameObject& parent, float y) {
  using namespace online_ui;
  auto& row = runtime.CreateObject("RoomInfoItem", &parent);
  row.transform().LocalPosition({0, y, 0});
  auto& item = row.AddComponent<RoomInfoItem>();
  AddCaption(runtime, row, "PrizeCaption", "Prize", {-560, 30}, 28);
  item.Prize_RTL = &AddValue(runtime, row, "Prize_RTL", {-560, -20}, 36);
  AddCaption(runtime, row, "TaxCaption", "Entry fee", {-300, 30}, 28);
  item.ChallengeTax_RTL = &AddValue(runtime, row, "ChallengeTax_RTL", {-300, -20}, 36);
  item.PlayTime_RTL = &AddValue(runtime, row, "PlayTime_RTL", {-120, 0}, 28);
  item.PlayTime_RTL->size = {120, 60};
  for (int i = 0; i < kPlayerSlots; ++i) {
    auto& photo = runtime.CreateObject("Player" + std::to_string(i), &row);
    photo.transform().LocalPosition({20.0f + 110 * i, 0, 0});
    auto& image = photo.AddComponent<ui::Image>();
    image.size = {90, 90};
    image.order = 52;
    image.sprite = item.DefaultPlayerSprite;
    item.PlayersImages.push_back(&image);
  }
  AddButton(runtime, row, "Join", "Join", {600, 0}, [&item] { item.JoinRoom(); }, {220, 90});
  return item;
}
