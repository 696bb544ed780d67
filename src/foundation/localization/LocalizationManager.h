// The one live translation lookup. It survives scene loads; a later duplicate
// destroys its own object. When it starts it re-stores the language so that
// every text listener renders once the table is available (on a fresh install
// this stores Arabic).
#pragma once

#include <string>
#include <string_view>

#include "foundation/localization/Translation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Runtime.h"

class LocalizationManager : public engine::Component {
 public:
  // Loaded from the shipped table when the manager wakes with an empty one.
  Translation translation;

  static LocalizationManager* current;

  // The stored "Language"; when absent, stores 0 (Arabic) through SavedPrefs
  // (the change event fires) and returns 0.
  int currentLanguage() const;

  // The English text when the language is non-zero, else the Arabic one, of
  // the first item with exactly this key; "" when none has it.
  std::string getLocalizedText(std::string_view key) const;
  std::string operator[](std::string_view key) const { return getLocalizedText(key); }

  // A root object "LocalizationManager" carrying a manager.
  static LocalizationManager& Create(engine::Runtime& runtime);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
