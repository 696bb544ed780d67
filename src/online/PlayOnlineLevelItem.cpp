/*
 * Steps through a list of stake levels by index and starts a quick match at the level shown. A
 * step that lands inside the list redraws the labels; one that leaves it is undone. Play checks
 * the player's money, writes the fee and prize into the session and only then asks for a room,
 * because JoinRoom is handed neither amount.
 */
#include "online/PlayOnlineLevelItem.h"

#include <string>

#include "economy/Bundle.h"
#include "foundation/localization/LocalizedTMP.h"
#include "foundation/ui/Menu.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "foundation/ui/ScreenKit.h"
#include "online/NetworkManager.h"
#include "online/OnlineScreens.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void PlayOnlineLevelItem::UpdateUI() {
  // Also covers an empty list; the labels and buttons then keep their state.
  if (CurrentLevel < 0 || CurrentLevel >= static_cast<int>(LevelsInfo.size())) return;
  const LevelInfo& level = LevelsInfo[CurrentLevel];
  if (Level_Text) Level_Text->setKey(level.LevelNameKey);
  if (LevelPrice_Text) LevelPrice_Text->text = std::to_string(level.Price);
  if (LevelGift_Text) LevelGift_Text->text = std::to_string(level.Gift);
  const int last = static_cast<int>(LevelsInfo.size()) - 1;
  // With three levels, index 0 enables only Next, index 1 both buttons and index 2 only Previous.
  // A single level disables both.
  if (Next_Btn) Next_Btn->interactable = CurrentLevel < last;
  if (Previouse_Btn) Previouse_Btn->interactable = CurrentLevel > 0;
}

// Steps first and takes an overshoot back: with three levels, 2 becomes 3, fails the test and
// returns to 2 without a redraw. An empty list leaves -1, which UpdateUI and StartOnlineGame both
// reject.
void PlayOnlineLevelItem::NextLevel() {
  ++CurrentLevel;
  if (CurrentLevel < static_cast<int>(LevelsInfo.size()))
    UpdateUI();
  else
    CurrentLevel = static_cast<int>(LevelsInfo.size()) - 1;
}

// From 0 the index drops to -1 and is set back to 0, with the labels untouched.
void PlayOnlineLevelItem::PreviouseLevel() {
  --CurrentLevel;
  if (CurrentLevel >= 0)
    UpdateUI();
  else
    CurrentLevel = 0;
}

void PlayOnlineLevelItem::StartOnlineGame() {
  Bundle* session = Bundle::S;
  const bool valid = CurrentLevel >= 0 && CurrentLevel < static_cast<int>(LevelsInfo.size());
  // The order of the tests matters: the index is proved before it reads the list, and the session
  // and profile before they are dereferenced. Money equal to the fee is enough.
  if (valid && session && !session->IsGuest() && session->PlayerProfile() &&
      session->PlayerProfile()->money >= LevelsInfo[CurrentLevel].Price) {
    session->ChallengeTax = LevelsInfo[CurrentLevel].Price;
    session->PrizeAmount = LevelsInfo[CurrentLevel].Gift;
    if (NetworkManager::S) NetworkManager::S->JoinRoom(true, true);
    return;
  }
  if (QuickErrorDialogue::S) QuickErrorDialogue::S->ShowMessage(kNotEnoughMoney);
}

PlayOnlineLevelItem& PlayOnlineLevelItem::Create(engine::Runtime& runtime,
                                                 engine::GameObject* parent) {
  constexpr int kOrder = kit::kOrderPanel + 1;
  constexpr engine::Vec2 kLine{460, 70};
  Menu& menu = kit::Panel<Menu>(runtime, "StakesMenu", parent, {1100, 760});
  engine::GameObject& panel = kit::Content(menu);
  // The component sits on the same panel object that parents the buttons below, whose handlers
  // capture it by reference.
  auto& item = panel.AddComponent<PlayOnlineLevelItem>();
  item.LevelsInfo = DefaultLevelsInfo();
  kit::KeyedLabel(runtime, "Title", &panel, {0, 280, 0}, kLine, "Stakes", kOrder, 56);
  ui::Text& name =
      kit::KeyedLabel(runtime, "Level_Text", &panel, {0, 150, 0}, kLine, "", kOrder, 52);
  // The label is made with an empty key; UpdateUI sets the level's name key through this
  // component.
  item.Level_Text = name.gameObject().GetComponent<Orvane::Localization::LocalizedTMP>();
  kit::KeyedLabel(runtime, "PriceCaption", &panel, {-220, 40, 0}, kLine, "Entry fee", kOrder);
  item.LevelPrice_Text =
      &kit::Label(runtime, "LevelPrice_Text", &panel, {-220, -30, 0}, kLine, "", kOrder, 48);
  kit::KeyedLabel(runtime, "GiftCaption", &panel, {220, 40, 0}, kLine, "Prize", kOrder);
  item.LevelGift_Text =
      &kit::Label(runtime, "LevelGift_Text", &panel, {220, -30, 0}, kLine, "", kOrder, 48);
  item.PlayersCount_Text =
      &kit::Label(runtime, "PlayersCount_Text", &panel, {0, -110, 0}, kLine, "", kOrder, 30);
  // Words, not arrows: an arrow would point the wrong way in right-to-left text.
  item.Previouse_Btn = &kit::Button(runtime, "Previouse_Btn", &panel, {-400, 150, 0}, {220, 100},
                                    "Previous", kOrder, [&item] { item.PreviouseLevel(); });
  item.Next_Btn = &kit::Button(runtime, "Next_Btn", &panel, {400, 150, 0}, {220, 100}, "Next",
                               kOrder, [&item] { item.NextLevel(); });
  kit::Button(runtime, "PlayButton", &panel, {0, -250, 0}, kit::kButtonSize, "Play", kOrder,
              [&item] { item.StartOnlineGame(); });
  return item;
}

Menu& BuildStakesMenu(engine::Runtime& runtime, engine::GameObject& parent) {
  PlayOnlineLevelItem& item = PlayOnlineLevelItem::Create(runtime, &parent);
  // The item lives on the panel's content object, so the menu is found one step up, on its parent.
  return *item.gameObject().Parent()->GetComponent<Menu>();
}
