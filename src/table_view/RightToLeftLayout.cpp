/*
 * Mirrors the children's x positions when the stored language is Arabic and puts them back
 * otherwise.
 */
#include "table_view/RightToLeftLayout.h"

#include "foundation/save/Language.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

// With no language stored, the default is Not_SET, which counts as left to right.
bool RightToLeftLayout::Arabic() {
  return prefs::PreferenceStore::Get().GetInt(Orvane::Save::SavedPrefs::Language(),
                                              static_cast<int>(Orvane::Save::Language::Not_SET)) ==
         static_cast<int>(Orvane::Save::Language::Arabic);
}

void RightToLeftLayout::OnPrefChange() {
  const float side = Arabic() ? -1.f : 1.f;
  for (engine::GameObject* child : gameObject().Children()) {
    engine::Vec3 at = child->transform().LocalPosition();
    // try_emplace keeps the first x seen, so repeated calls do not flip back and forth: 30 becomes
    // -30 in Arabic, however often this runs, and 30 again afterwards.
    const float x = leftToRightX_.try_emplace(child->Id(), at.x).first->second;
    at.x = side * x;
    child->transform().LocalPosition(at);
  }
}
