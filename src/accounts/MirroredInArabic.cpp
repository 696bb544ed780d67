/*
 * On a preference change, sets the local x of the direct children to the designed value, negated
 * for Arabic.
 */
#include "accounts/MirroredInArabic.h"

#include "foundation/save/Language.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

void MirroredInArabic::OnPrefChange() {
  const int language = prefs::PreferenceStore::Get().GetInt(
      Orvane::Save::SavedPrefs::Language(), static_cast<int>(Orvane::Save::Language::Not_SET));
  const float side = language == static_cast<int>(Orvane::Save::Language::Arabic) ? -1 : 1;
  for (engine::GameObject* child : gameObject().Children()) {
    engine::Vec3 at = child->transform().LocalPosition();
    // emplace keeps the first x it stored for a child, so repeated calls do not flip it back and
    // forth: 120 becomes -120 in Arabic and 120 again in English.
    at.x = designedX_.emplace(child->Id(), at.x).first->second * side;
    child->transform().LocalPosition(at);
  }
}
