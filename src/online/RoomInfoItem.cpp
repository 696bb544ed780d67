/*
 * Holds one room record, draws its amounts and its players' pictures, and lets the player enter
 * that room. Photos are asked for per player and arrive through callbacks, so each redraw raises a
 * generation number that a callback compares before it touches a slot. Joining checks the fee,
 * stores the record in the session and then asks the network manager for the room by its code.
 */
#include "online/RoomInfoItem.h"

#include <string>

#include "backend/Error.h"
#include "economy/Bundle.h"
#include "foundation/helper/WhileAlive.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "foundation/ui/ScreenKit.h"
#include "online/NetworkManager.h"
#include "online/PlayOnlineLevelItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void RoomInfoItem::RoomInfo(::RoomInfo info) {
  // Must come before the redraw, since UpdateUI returns at once without a record.
  roomInfo_ = std::move(info);
  gameObject().SetActive(true);
  UpdateUI();
}

void RoomInfoItem::UpdateUI() {
  if (!roomInfo_) return;
  // Raised before the new requests go out: a photo asked for at generation 3 finds 4 after the
  // next redraw and is dropped. Redrawing the same record counts too, and asks for its photos
  // again.
  ++generation_;
  if (Prize_RTL) Prize_RTL->text = std::to_string(roomInfo_->prize_amount);
  if (ChallengeTax_RTL) ChallengeTax_RTL->text = std::to_string(roomInfo_->tax);
  const auto& players = roomInfo_->Players();
  for (size_t i = 0; i < PlayersImages.size(); ++i) {
    ui::Image* slot = PlayersImages[i];
    if (!slot) continue;
    // Reset first, so a slot that is empty or still waiting for its photo doesn't keep a player of
    // the previous record.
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
    // Shared by both failure paths. The empty sprite they pass is ignored, because found is false
    // and the row's default picture is used.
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
  // A row without a record, or a record without a code, names no room to join.
  if (!roomInfo_ || roomInfo_->room_code.empty()) return;
  Bundle* session = Bundle::S;
  if (!session || !session->PlayerProfile() || session->PlayerProfile()->money < roomInfo_->tax) {
    if (QuickErrorDialogue::S)
      QuickErrorDialogue::S->ShowMessage(PlayOnlineLevelItem::kNotEnoughMoney);
    return;
  }
  // Stored before the join, because JoinRoom receives only the code. Its second argument is false,
  // so no computer players are asked for.
  session->SetRoomInfo(*roomInfo_);
  if (NetworkManager::S) NetworkManager::S->JoinRoom(true, false, roomInfo_->room_code);
}

RoomInfoItem& RoomInfoItem::Create(engine::Runtime& runtime, engine::GameObject& parent, float y) {
  constexpr int kOrder = kit::kOrderPanel + 1;
  constexpr engine::Vec2 kCell{240, 50};
  auto& row = kit::Object(runtime, "RoomInfoItem", &parent, {0, y, 0});
  auto& item = row.AddComponent<RoomInfoItem>();
  kit::KeyedLabel(runtime, "PrizeCaption", &row, {-560, 30, 0}, kCell, "Prize", kOrder, 28);
  item.Prize_RTL = &kit::Label(runtime, "Prize_RTL", &row, {-560, -20, 0}, kCell, "", kOrder, 36);
  kit::KeyedLabel(runtime, "TaxCaption", &row, {-310, 30, 0}, kCell, "Entry fee", kOrder, 28);
  item.ChallengeTax_RTL =
      &kit::Label(runtime, "ChallengeTax_RTL", &row, {-310, -20, 0}, kCell, "", kOrder, 36);
  item.PlayTime_RTL =
      &kit::Label(runtime, "PlayTime_RTL", &row, {-130, 0, 0}, {100, 50}, "", kOrder, 28);
  // Slots start at x 20 and are 110 apart: 20, 130, 240 and 350. Pictures 90 wide leave gaps of
  // 20.
  for (int i = 0; i < kPlayerSlots; ++i)
    item.PlayersImages.push_back(&kit::Picture(runtime, "Player" + std::to_string(i), &row,
                                               {20.0f + 110 * i, 0, 0}, {90, 90},
                                               item.DefaultPlayerSprite.name, kOrder));
  kit::Button(runtime, "JoinButton", &row, {560, 0, 0}, {240, 90}, "Join", kOrder,
              [&item] { item.JoinRoom(); });
  row.SetActive(false);
  return item;
}
