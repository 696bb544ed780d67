/*
 * Runs the contract choice of a bidding turn. OnMenuOpened asks the rules about each contract and
 * stores the answers in the buttons' interactable flags; AllowedGameTypes reads those flags back,
 * and Offers guards each Select method with them. San, Ashkal and Bas are passed to
 * ChooseGameType, while SelectHokom does its own announcing, because its words and sound depend on
 * the draw and on the contract so far. The result reaches the match controller after a delay.
 */
#include "table_view/SelectGameTypeMenu.h"

#include <algorithm>

#include "foundation/helper/Helper.h"
#include "foundation/localization/LocalizationKeys.h"
#include "match/Card.h"
#include "match/GameManager.h"
#include "match/MatchTexts.h"
#include "match/TableRules.h"
#include "players/Player.h"
#include "table_view/DecisionSupport.h"
#include "table_view/MiniMenu.h"
#include "table_view/SoundManager.h"
#include "table_view/UI_Manager.h"

namespace {

constexpr int kFirstDraw = 1;
constexpr int kSecondDraw = 2;

// The first test keeps a missing contract holder from matching a missing local player, as two null
// pointers would compare equal.
bool LocalSeatHoldsContract(const GameManager& gm) {
  return gm.SheriaPlayer() && gm.SheriaPlayer() == gm.LocalPlayer;
}

// The contract menu offers what the rules allow the seat whose turn it is.
bool Allowed(const GameManager& gm, GameType type) {
  return rules::MayBid(type, gm.CurrentPlayerIndex(), gm.DrawMakerIndex(), gm.CurrentDraw(),
                       ContractOf(gm));
}

// In the first draw the label is plain Hokom. Later it is Hokom Thani, unless the contract is
// already Hokom and held by the local seat, which is then asked to confirm it.
const char* HokomLabel(const GameManager& gm) {
  if (gm.CurrentDraw() == kFirstDraw) return LocalizationKeys::Hokom;
  if (gm.GameType() != GameType::Hokom || !LocalSeatHoldsContract(gm))
    return LocalizationKeys::HokomThani;
  return LocalizationKeys::Hokom_Ensure;
}

void Enable(ui::Button* button, bool enabled) {
  if (button) button->interactable = enabled;
}

}  // namespace

void SelectGameTypeMenu::OnMenuOpened() {
  auto* gm = GameManager::manager;
  if (!gm) return;
  ShowLocalized(Title, titleKey_,
                gm->CurrentDraw() == kFirstDraw ? LocalizationKeys::FirstDrawKey
                                                : LocalizationKeys::SecondDrawKey);
  if (ShownCard_Image) {
    // Copied into the sprite's own name, no temporary (the menu opens at every turn).
    static const engine::Sprite kNone;
    // Without a shown card the image gets the empty sprite, so a card from an earlier turn does
    // not stay on display.
    const engine::Sprite& shown = gm->ShownCard ? gm->ShownCard->CardData.Sprite : kNone;
    if (ShownCard_Image->sprite != shown) ShownCard_Image->sprite = shown;
  }
  ShowLocalized(Hokom_Text, hokomKey_, HokomLabel(*gm));
  // San is not tested here; AllowedGameTypes adds it without looking at a button.
  Enable(Hokom_Button, Allowed(*gm, GameType::Hokom));
  Enable(Ashkal_Button, Allowed(*gm, GameType::Ashkal));
  Enable(Bas_Button, Allowed(*gm, GameType::Bas));
  OnDecisionMenuOpened();
}

// The answer reflects the rules as they stood at the last opening, since the flags are set only
// then. An unset button counts as not offered, so with no buttons set an open menu gives just San.
std::vector<GameType> SelectGameTypeMenu::AllowedGameTypes() const {
  std::vector<GameType> allowed;
  if (!IsOpen()) return allowed;
  auto interactable = [](const ui::Button* b) { return b && b->interactable; };
  if (interactable(Hokom_Button)) allowed.push_back(GameType::Hokom);
  allowed.push_back(GameType::San);
  if (interactable(Ashkal_Button)) allowed.push_back(GameType::Ashkal);
  if (interactable(Bas_Button)) allowed.push_back(GameType::Bas);
  return allowed;
}

// A closed menu yields an empty list, so even San is refused then.
bool SelectGameTypeMenu::Offers(GameType type) const {
  const auto allowed = AllowedGameTypes();
  return std::find(allowed.begin(), allowed.end(), type) != allowed.end();
}

void SelectGameTypeMenu::SelectHokom() {
  auto* gm = GameManager::manager;
  if (!gm || !Offers(GameType::Hokom)) return;
  const CardType shown = gm->ShownCardType();
  std::string text = SuitKey(shown);
  // A contract that is already Hokom is answered with the suit's own sound, any other with the
  // Hokom call. The text is the suit in both cases, unless the next block replaces it.
  Sounds sound = gm->GameType() == GameType::Hokom ? SuitSound(shown) : Sounds::Hokom;
  // Hokom called in the second draw while the contract is still Bas is a Hokom Thani: the shown
  // card's suit is not announced, and both text and sound are replaced.
  if (gm->GameType() == GameType::Bas && gm->CurrentDraw() == kSecondDraw) {
    text = LocalizationKeys::HokomThani;
    sound = Sounds::HokomThani;
  }
  Player* current = gm->CurrentPlayer();
  // Confirming one's own Hokom Thani is silent: the trump choice speaks next.
  const bool quiet = gm->HokomThani() && gm->SheriaPlayer() == current;
  if (!quiet) {
    if (SoundManager::manager) SoundManager::manager->Play(sound, true);
    if (gm->LocalPlayer) gm->LocalPlayer->Say(MatchText(text), true, kCallDisplayDuration);
    // The round panel is refreshed only when the local seat already holds the contract; the values
    // are those the controller has now, before the delayed choice below.
    if (LocalSeatHoldsContract(*gm) && UI_Manager::manager && UI_Manager::manager->MiniMenu &&
        current)
      UI_Manager::manager->MiniMenu->SetRoundInfo(current->Name, GameType::Hokom, gm->HokomType(),
                                                  gm->DoubleFactor(), gm->HokomOpenLockedState(),
                                                  true);
  }
  // Done at once, not in the delayed call, so that automatic play is already off during the wait.
  if (current) current->DisableAutoPlay();
  // The callback captures nothing and looks the controller up again, since it may be gone once
  // kChoiceDelay has passed.
  Helper::InvokeAfter(*this, kChoiceDelay, [] {
    if (GameManager::manager) GameManager::manager->OnSelectGameType(GameType::Hokom);
  });
}

void SelectGameTypeMenu::SelectSan() {
  if (Offers(GameType::San)) ChooseGameType(*this, GameType::San);
}
void SelectGameTypeMenu::SelectAshkal() {
  if (Offers(GameType::Ashkal)) ChooseGameType(*this, GameType::Ashkal);
}
void SelectGameTypeMenu::SelectBas() {
  if (Offers(GameType::Bas)) ChooseGameType(*this, GameType::Bas);
}

void SelectGameTypeMenu::OnMenuClosed() {}
