#include "online/PlayOnlineLevelItem.h"

#include <string>

#include "economy/Bundle.h"
#include "foundation/localization/LocalizedTMP.h"
#include "foundation/ui/Menu.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "online/NetworkManager.h"
#include "online/OnlineWidgets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void PlayOnlineLevelItem::UpdateUI() {
  if (CurrentLevel < 0 || CurrentLevel >= static_cast<int>(LevelsInfo.size())) return;
  const LevelInfo& level = LevelsInfo[CurrentLevel];
  if (Level_Text) Level_Text->setKey(level.LevelNameKey);
  if (LevelPrice_Text) LevelPrice_Text->text = std::to_string(level.Price);
  if (LevelGift_Text) LevelGift_Text->text = std::to_string(level.Gift);
  const int last = static_cast<int>(LevelsInfo.size()) - 1;
  if (Next_Btn) Next_Btn->interactable = CurrentLevel < last;
  if (Previouse_Btn) Previouse_Btn->interactable = CurrentLevel > 0;
}

void PlayOnlineLevelItem::NextLevel() {
  ++CurrentLevel;
  if (CurrentLevel < static_cast<int>(LevelsInfo.size()))
    UpdateUI();
  else
    CurrentLevel = static_cast<int>(LevelsInfo.size()) - 1;
}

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
  using namespace online_ui;
  Menu& menu = Menu::Build<Menu>(runtime, "StakesMenu", parent);
  engine::GameObject& panel = *menu.gameObject().Find(Menu::kPanelName);
  AddBackdrop(runtime, panel, {1100, 760});
  auto& item = panel.AddComponent<PlayOnlineLevelItem>();
  item.LevelsInfo = DefaultLevelsInfo();
  AddCaption(runtime, panel, "Title", "Stakes", {0, 300}, 56);
  ui::Text& name = AddCaption(runtime, panel, "Level_Text", "", {0, 170}, 52);
  item.Level_Text = name.gameObject().GetComponent<Orvane::Localization::LocalizedTMP>();
  AddCaption(runtime, panel, "PriceCaption", "Entry fee", {-220, 60});
  item.LevelPrice_Text = &AddValue(runtime, panel, "LevelPrice_Text", {-220, -10});
  AddCaption(runtime, panel, "GiftCaption", "Prize", {220, 60});
  item.LevelGift_Text = &AddValue(runtime, panel, "LevelGift_Text", {220, -10});
  item.PlayersCount_Text = &AddValue(runtime, panel, "PlayersCount_Text", {0, -90}, 30);
  item.Previouse_Btn = &AddButton(runtime, panel, "Previouse_Btn", "<", {-430, 170},
                                  [&item] { item.PreviouseLevel(); }, {100, 100});
  item.Next_Btn = &AddButton(runtime, panel, "Next_Btn", ">", {430, 170},
                             [&item] { item.NextLevel(); }, {100, 100});
  AddButton(runtime, panel, "Play", "Play", {-180, -260}, [&item] { item.StartOnlineGame(); });
  AddButton(runtime, panel, "Back", "Back", {180, -260}, [&menu] { menu.Close(); });
  return item;
}
