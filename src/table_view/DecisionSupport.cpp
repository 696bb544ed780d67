/*
 * Carries a person's menu choice to the match, restarts a stopped countdown and fills menu texts.
 * The seat announces the choice at once, while the match hears of it only after the delay.
 */
#include "table_view/DecisionSupport.h"

#include "foundation/helper/Helper.h"
#include "foundation/localization/LocalizedTMP.h"
#include "foundation/ui/Menu.h"
#include "match/GameManager.h"
#include "match/MatchTexts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "players/Player.h"

void ChooseGameType(Menu& menu, GameType type) {
  auto* gm = GameManager::manager;
  if (!gm) return;
  if (gm->LocalPlayer) gm->LocalPlayer->Say(type, true);
  if (Player* current = gm->CurrentPlayer()) current->DisableAutoPlay();
  // The manager is looked up again when the delay ends, since the one seen above may be gone by
  // then.
  Helper::InvokeAfter(menu, kChoiceDelay, [type] {
    if (GameManager::manager) GameManager::manager->OnSelectGameType(type);
  });
}

void OnDecisionMenuOpened() {
  auto* gm = GameManager::manager;
  Player* seat = gm ? gm->LocalPlayer : nullptr;
  // A countdown that ran out stays flagged on until the computer's action stops it.
  const bool running = seat && seat->AutoPlay && seat->autoPlayTimer > 0;
  if (seat && !running) seat->StartAutoPlayTimer();
}

// The lookup result is dropped on return, so each call searches for the component again.
void ShowLocalized(ui::Text* text, const std::string& key) {
  Orvane::Localization::LocalizedTMP* localized = nullptr;
  ShowLocalized(text, localized, key);
}

void ShowLocalized(ui::Text* text, Orvane::Localization::LocalizedTMP*& localized,
                   const std::string& key) {
  if (!text) return;
  // A text without the component leaves `localized` null; it is searched again next time and gets
  // the plain text.
  if (!localized) localized = text->gameObject().GetComponent<Orvane::Localization::LocalizedTMP>();
  if (localized)
    localized->setKey(key);
  else
    text->text = MatchText(key);
}
