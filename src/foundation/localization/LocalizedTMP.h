// A rich text whose right-to-left flag follows the stored language (on for
// Arabic only) and whose text is looked up by key. A missing manager or an
// unknown key leaves the design-time text; the flag is set either way.
#pragma once

#include <string>

#include "foundation/localization/PrefsListener.h"

namespace ui {
class Text;
}

namespace Orvane::Localization {

class LocalizedTMP : public PrefsListener {
 public:
  std::string key;

  // Stores the key and re-renders at once.
  void setKey(const std::string& newKey);
  void Init() override;
  void OnPrefChange() override;

 protected:
  // Sets the flag from the stored language (default Not_SET); the text on
  // this object, or nullptr.
  ui::Text* ApplyDirection();

 private:
  ui::Text* text_ = nullptr;
};

}  // namespace Orvane::Localization
