/*
 * Shows messages in one shared box: ShowMessage opens it and schedules its close, while Awake and
 * OnDestroy look after the shared pointer S. The box sits on the same object, so it is looked up
 * there when messageBox is not set; without one, a message is dropped.
 */
#include "foundation/ui/QuickErrorDialogue.h"

#include "foundation/helper/Helper.h"
#include "platform/engine/GameObject.h"

QuickErrorDialogue* QuickErrorDialogue::S = nullptr;

void QuickErrorDialogue::ShowMessage(const std::string& message, float duration) {
  if (!messageBox) messageBox = gameObject().GetComponent<MessageBox>();
  if (!messageBox) return;
  messageBox->Open(message);
  // The local copy makes the delayed call close the box that was opened, even if messageBox
  // changes meanwhile.
  MessageBox* box = messageBox;
  Helper::InvokeAfter(*this, duration, [box] { box->Close(); });
}

QuickErrorDialogue& QuickErrorDialogue::Create(engine::Runtime& runtime) {
  MessageBox& box = MessageBox::Create(runtime);
  box.gameObject().Name("QuickErrorDialogue");
  auto& dialogue = box.gameObject().AddComponent<QuickErrorDialogue>();
  dialogue.messageBox = &box;
  return dialogue;
}

void QuickErrorDialogue::Awake() {
  if (S && S != this) {
    gameObject().runtime().Destroy(gameObject());
    return;
  }
  S = this;
  if (!gameObject().Parent()) gameObject().runtime().DontDestroyOnLoad(gameObject());
}

void QuickErrorDialogue::Start() {
  if (!messageBox) messageBox = gameObject().GetComponent<MessageBox>();
}

void QuickErrorDialogue::OnDestroy() {
  // A duplicate destroyed by Awake must not clear the survivor's pointer.
  if (S == this) S = nullptr;
}
