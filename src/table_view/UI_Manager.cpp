/*
 * Holds the single live UI_Manager in a static pointer and relays between the table's widgets and
 * the game. Start runs once: it wires the emoji buttons, hides message packages the profile does
 * not own, and shows chat and emoji only when online. Presses then go out through GameManager,
 * either as an emoji message or as a project choice on the local player's seat. The decision menus
 * can be closed together or asked which decision is pending. Widget pointers may be null and are
 * checked before use.
 */
#include "table_view/UI_Manager.h"

#include <array>
#include <string>

#include "economy/Bundle.h"
#include "economy/MessagesStore.h"
#include "match/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/room/RoomService.h"
#include "players/Player.h"
#include "table_view/SelectDoubleMenu.h"
#include "table_view/SelectGameTypeMenu.h"
#include "table_view/SelectHokomOpenLockedMenu.h"
#include "table_view/SelectHokomTypeMenu.h"

UI_Manager* UI_Manager::manager = nullptr;

namespace {

// Has to equal the number of lists in ShowOwnedMessagePackages: a larger value would leave null
// entries in that array, which the loop dereferences.
constexpr int kMessagePackages = 6;

void CloseIfOpen(Menu* menu) {
  if (menu && menu->IsOpen()) menu->Close();
}

bool IsOpen(const Menu* menu) {
  return menu && menu->IsOpen();
}

// Null before a GameManager exists or while it has no local player; the project buttons then do
// nothing.
Player* LocalSeat() {
  return GameManager::manager ? GameManager::manager->LocalPlayer : nullptr;
}

// A button's own label, as typed (before right-to-left shaping).
std::string LabelOf(const ui::Button& button) {
  const auto* label = button.gameObject().GetComponentInChildren<ui::Text>();
  return label ? label->text : std::string();
}

}  // namespace

void UI_Manager::Awake() {
  // The first instance wins. A later one destroys its whole game object and returns before
  // touching the pointer.
  if (manager && manager != this) {
    gameObject().runtime().Destroy(gameObject());
    return;
  }
  manager = this;
}

void UI_Manager::OnDestroy() {
  // A rejected duplicate is destroyed too, and this check keeps it from clearing the first
  // instance's pointer.
  if (manager == this) manager = nullptr;
}

void UI_Manager::Start() {
  WireEmojiPanel();
  ShowOwnedMessagePackages();
  const bool offline = room::RoomService::Get().OfflineMode();
  engine::Log::Write(std::string("Offline = ") + (offline ? "True" : "False"));
  if (ChatButton) ChatButton->gameObject().SetActive(!offline);
  if (EmojiButton) EmojiButton->gameObject().SetActive(!offline);
}

void UI_Manager::WireEmojiPanel() {
  if (!EmojiPanel) return;
  // Each call adds another subscription, so calling this twice would send every emoji twice.
  for (ui::Button* button : EmojiPanel->GetComponentsInChildren<ui::Button>()) {
    button->OnClick.Subscribe([this, button] {
      if (GameManager::manager) GameManager::manager->SendEmojiMessage(LabelOf(*button));
      if (EmojiPanel) EmojiPanel->SetActive(false);
    });
  }
}

void UI_Manager::ShowOwnedMessagePackages() {
  const std::array<std::vector<engine::GameObject*>*, kMessagePackages> lists = {
      &Messages_1_PredefinedText, &Messages_2_PredefinedText, &Messages_3_PredefinedText,
      &Messages_4_PredefinedText, &Messages_5_PredefinedText, &Messages_6_PredefinedText};
  // Without a bundle or a profile nothing counts as owned, and the entries of every list are
  // hidden.
  PlayerProfilePtr profile = Bundle::S ? Bundle::S->PlayerProfile() : nullptr;
  for (int i = 0; i < kMessagePackages; ++i) {
    // A package missing from the catalogue stays locked.
    const bool known =
        MessagesStore && i < static_cast<int>(MessagesStore->MessagesPackages.size());
    // `known` is tested before the index is used. With four packages in the catalogue, i = 4 and 5
    // stop there and stay hidden.
    const bool owned =
        profile && known && profile->HasProduct(MessagesStore->MessagesPackages[i].Product);
    // Owned entries are left as they are, not activated, so they must already be active in the
    // scene.
    if (owned) continue;
    for (engine::GameObject* message : *lists[i])
      if (message) message->SetActive(false);
  }
}

void UI_Manager::CloseAllSelectGameMenues() {
  CloseIfOpen(SelectGameTypeDialogue);
  CloseIfOpen(SelectHokomTypeMenu);
  CloseIfOpen(SelectDoubleMenu);
  CloseIfOpen(SelectHokomOpenLockedMenu);
}

DecisionKind UI_Manager::OpenDecision() const {
  // The open-or-locked dialog opens on top of the doubling menu.
  if (IsOpen(SelectHokomOpenLockedMenu)) return DecisionKind::HokomOpenLocked;
  if (IsOpen(SelectDoubleMenu)) return DecisionKind::Double;
  if (IsOpen(SelectHokomTypeMenu)) return DecisionKind::HokomType;
  if (IsOpen(SelectGameTypeDialogue)) return DecisionKind::Contract;
  return DecisionKind::None;
}

void UI_Manager::SelectProject_400() {
  if (Player* seat = LocalSeat()) seat->SelectProject_400();
}
void UI_Manager::SelectProject_100() {
  if (Player* seat = LocalSeat()) seat->SelectProject_100();
}
void UI_Manager::SelectProject_50() {
  if (Player* seat = LocalSeat()) seat->SelectProject_50();
}
void UI_Manager::SelectProject_Sara() {
  if (Player* seat = LocalSeat()) seat->SelectProject_Sara();
}
void UI_Manager::SelectProject_Blot() {
  if (Player* seat = LocalSeat()) seat->SelectProject_Blot();
}

void UI_Manager::ClearProjectsUI() {
  for (ui::Text* label : {P_400_RTL, P_100_RTL, P_50_RTL, P_Sara_RTL})
    if (label) label->text = "0";
}
