/*
 * Shows the round's contract details and the running totals on a panel. SetRoundInfo either
 * applies the details directly or sends them as integers through the network view, whose handler
 * ends in the same RPC_SetRoundInfo, so both roads draw alike. Totals take another path: SetResult
 * and Reset change the figures and ShowTotals writes them out. Widgets may be unset; the helpers
 * then do nothing.
 */
#include "table_view/MiniMenu.h"

#include <charconv>
#include <string>

#include "foundation/localization/LocalizationKeys.h"
#include "match/MatchTexts.h"
#include "platform/engine/GameObject.h"
#include "platform/room/NetworkView.h"
#include "table_view/SeatNameLabel.h"

namespace {

constexpr const char* kRoundInfoMessage = "RPC_SetRoundInfo";

// Any number that is not San, Ashkal or Hokom falls back to the Bas text, so an unexpected value
// from the network still shows something.
const char* ContractKey(int gameTypeEnum) {
  switch (static_cast<GameType>(gameTypeEnum)) {
    case GameType::San:
      return LocalizationKeys::San;
    case GameType::Ashkal:
      return LocalizationKeys::Ashkal;
    case GameType::Hokom:
      return LocalizationKeys::Hokom;
    default:
      return LocalizationKeys::Bas;
  }
}

// "x2" for a factor of 2; the factor in its shortest decimal form.
std::string DoubleValue(float doubleFactor) {
  // Written as a negation so that NaN also gives an empty text, as do 1 and less.
  if (!(doubleFactor > 1)) return "";
  char digits[32];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, doubleFactor);
  return "x" + std::string(digits, end);
}

void Show(ui::Widget* widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

void SetText(ui::Text* text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

void MiniMenu::Start() {
  BindNetworkView();
}

// May be called repeatedly: the view is looked up until found, and handlersBound_ keeps the
// handler from being registered twice, which would apply each message twice.
void MiniMenu::BindNetworkView() {
  if (!networkView) networkView = gameObject().GetComponent<room::NetworkView>();
  if (networkView && !handlersBound_) {
    networkView->On<std::string, int, int, float, int>(
        kRoundInfoMessage, [this](std::string name, int type, int suit, float factor, int lock) {
          RPC_SetRoundInfo(name, type, suit, factor, lock);
        });
    handlersBound_ = true;
  }
}

void MiniMenu::SetRoundInfo(const std::string& sheriaName, GameType gameType, CardType hokomType,
                            float doubleFactor, HokomOpenLockedState hokomOpenLocked, bool send) {
  const int type = static_cast<int>(gameType);
  const int suit = static_cast<int>(hokomType);
  const int lock = static_cast<int>(hokomOpenLocked);
  if (!send) {
    RPC_SetRoundInfo(sheriaName, type, suit, doubleFactor, lock);
    return;
  }
  // A send can come before Start has run, so the binding is made sure of here.
  BindNetworkView();
  // With no view, or on a device that does not own it, the update is dropped and the panel stays
  // as it was.
  if (networkView && networkView->IsMine())
    networkView->RPC(kRoundInfoMessage, room::RpcTarget::AllViaServer, sheriaName, type, suit,
                     doubleFactor, lock);
}

void MiniMenu::RPC_SetRoundInfo(const std::string& sheriaName, int gameTypeEnum, int hokomTypEnum,
                                float doubleFactor, int hokomOpenLockedEnum) {
  const bool hokom = gameTypeEnum == static_cast<int>(GameType::Hokom);
  ShowSheriaName(sheriaName);
  SetText(GameTypeText, MatchText(ContractKey(gameTypeEnum)));
  Show(GameTypeText, !hokom);
  if (HokomTypeImage) {
    // Indexed by the CardType number, so this order must follow that enum's values.
    const engine::Sprite* symbols[kSuitCount] = {&Bastoni, &Coppe, &Spade, &Denari};
    // The suit may come from the network, so it is range-checked before it indexes the array. An
    // unknown suit under Hokom leaves both the contract text and the symbol hidden.
    const bool known = hokomTypEnum >= 0 && hokomTypEnum < kSuitCount;
    if (hokom) HokomTypeImage->sprite = known ? *symbols[hokomTypEnum] : engine::Sprite{};
    Show(HokomTypeImage, hokom && known);
  }
  Show(LockImage, hokomOpenLockedEnum == static_cast<int>(HokomOpenLockedState::Locked));
  SetText(DoubleValueText, DoubleValue(doubleFactor));
}

// The round's points are cleared either way. The contract text is emptied but keeps its
// visibility, which the next RPC_SetRoundInfo sets.
void MiniMenu::Reset(bool totalReset) {
  if (totalReset) {
    TotalBontsOurs = TotalBontsTheirs = 0;
  }
  ShowSheriaName("");
  SetText(GameTypeText, "");
  Show(HokomTypeImage, false);
  Show(LockImage, false);
  SetText(DoubleValueText, "");
  RoundPointsOurs = RoundPointsTheirs = 0;
  ShowTotals();
}

// The arguments are increments, so calling this twice for one result counts it twice.
void MiniMenu::SetResult(int ourAddedBonts, int theirAddedBonts, int ourAddedPoints,
                         int theirAddedPoints) {
  TotalBontsOurs += ourAddedBonts;
  TotalBontsTheirs += theirAddedBonts;
  RoundPointsOurs += ourAddedPoints;
  RoundPointsTheirs += theirAddedPoints;
  ShowTotals();
}

void MiniMenu::ShowTotals() {
  ui::Text* const texts[kTotals] = {TotalBontsOursText, TotalBontsTheirsText, RoundPointsOursText,
                                    RoundPointsTheirsText};
  const int values[kTotals] = {TotalBontsOurs, TotalBontsTheirs, RoundPointsOurs,
                               RoundPointsTheirs};
  // Only a changed figure is written out again (the panel is reset at every deal).
  for (int i = 0; i < kTotals; ++i) {
    // The widget is compared as well as the figure: a fresh panel holds 0 for both values, yet its
    // texts must still receive their first "0", and a replaced text needs the current figure.
    if (shownTotals_[i] == values[i] && shownTexts_[i] == texts[i]) continue;
    SetText(texts[i], std::to_string(values[i]));
    shownTotals_[i] = values[i];
    shownTexts_[i] = texts[i];
  }
}

void MiniMenu::ShowSheriaName(const std::string& seatName) {
  // A seat's name in the language shown, where the panel has the label for it.
  if (SheriaName && (!sheriaLabel_ || sheriaLabelOf_ != SheriaName)) {
    sheriaLabel_ = SheriaName->gameObject().GetComponent<SeatNameLabel>();
    sheriaLabelOf_ = SheriaName;
  }
  if (SheriaName && sheriaLabel_)
    sheriaLabel_->Show(seatName);
  else
    SetText(SheriaName, seatName);
}
