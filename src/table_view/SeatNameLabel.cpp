/*
 * Shows a seat's name in the current language and renders it again when the language preference
 * changes.
 */
#include "table_view/SeatNameLabel.h"

#include "foundation/localization/RightToLeftLayout.h"
#include "match/MatchTexts.h"
#include "match/SeatNames.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

std::string ShownSeatName(const std::string& seatName) {
  // An empty key means the name has no translation and is shown unchanged.
  const std::string_view key = seat_names::DisplayKey(seatName);
  return key.empty() ? seatName : MatchText(std::string(key));
}

void SeatNameLabel::Show(const std::string& seatName) {
  // The untranslated name is kept, not the shown text, so that OnPrefChange can translate it
  // afresh each time.
  seatName_ = seatName;
  OnPrefChange();
}

void SeatNameLabel::OnPrefChange() {
  auto* text = gameObject().GetComponent<ui::Text>();
  if (!text) return;
  text->rightToLeft = Orvane::Localization::RightToLeftLayout::Arabic();
  text->text = ShownSeatName(seatName_);
}
