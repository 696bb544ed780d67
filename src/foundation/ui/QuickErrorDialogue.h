// The process-wide message box that shows a short text for a few seconds and
// closes by itself: the application's one way of telling the player that
// something failed. There is no queue: a new message replaces the shown one at
// once, and an earlier message's close still runs (it may close the new one early).
#pragma once

#include <string>

#include "foundation/ui/MessageBox.h"
#include "platform/engine/Component.h"
#include "platform/engine/Runtime.h"

class QuickErrorDialogue : public engine::Component {
 public:
  static constexpr float kDefaultSeconds = 3;

  static QuickErrorDialogue* S;
  MessageBox* messageBox = nullptr;

  // Opens the box with `message` and closes it after `duration` seconds of game time.
  void ShowMessage(const std::string& message, float duration = kDefaultSeconds);

  // A root "QuickErrorDialogue" (kept across scene loads) carrying the dialogue
  // and its MessageBox tree.
  static QuickErrorDialogue& Create(engine::Runtime& runtime);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
