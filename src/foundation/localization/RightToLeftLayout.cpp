/*
 * Places children from a remembered left-to-right design, not from their current position, so that
 * switching languages back and forth does not drift. OnPrefChange compares the language and the
 * child ids with the last layout, returns when both match, and otherwise places every direct child
 * again.
 */
#include "foundation/localization/RightToLeftLayout.h"

#include "foundation/save/Language.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace Orvane::Localization {
namespace {
ui::Text::Align Mirrored(ui::Text::Align align) {
  switch (align) {
    case ui::Text::Align::Left:
      return ui::Text::Align::Right;
    case ui::Text::Align::Right:
      return ui::Text::Align::Left;
    case ui::Text::Align::Center:
      break;
  }
  return align;
}
}  // namespace

bool RightToLeftLayout::Arabic() {
  return prefs::PreferenceStore::Get().GetInt(Save::SavedPrefs::Language(),
                                              static_cast<int>(Save::Language::Not_SET)) ==
         static_cast<int>(Save::Language::Arabic);
}

// Ids are compared in order, so adding, removing, replacing or reordering children causes a new
// layout; merely moving a child does not.
bool RightToLeftLayout::SameLayout(bool arabic) const {
  const auto& children = gameObject().Children();
  if (arabic != laidOutArabic_ || children.size() != laidOutChildren_.size()) return false;
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i]->Id() != laidOutChildren_[i]) return false;
  return true;
}

void RightToLeftLayout::OnPrefChange() {
  const bool arabic = Arabic();
  // Shown again in the same language with the same children (menus open at every turn).
  if (!laidOutChildren_.empty() && SameLayout(arabic)) return;
  laidOutArabic_ = arabic;
  laidOutChildren_.clear();
  for (engine::GameObject* child : gameObject().Children()) {
    laidOutChildren_.push_back(child->Id());
    engine::Vec3 at = child->transform().LocalPosition();
    auto* text = child->GetComponent<ui::Text>();
    // try_emplace records a child only when its id is first seen; later calls return that entry
    // and ignore the current x, which may already be mirrored. A child first seen at 120 goes to
    // -120 in Arabic and back to 120 in English.
    const Designed& designed =
        leftToRight_
            .try_emplace(child->Id(), Designed{at.x, text ? text->align : ui::Text::Align::Center})
            .first->second;
    at.x = arabic ? -designed.x : designed.x;
    child->transform().LocalPosition(at);
    if (text) text->align = arabic ? Mirrored(designed.align) : designed.align;
  }
}

}  // namespace Orvane::Localization
