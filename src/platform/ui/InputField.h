// A one-line text entry. Tapping focuses it; while focused it takes typed
// text and editing keys at its caret (fed by the window layer or by tests):
// Backspace and Delete, the caret keys, Tab to the next field of the same
// parent, Enter to submit. Submitting or losing focus ends the edit. Only one
// field is focused at a time. Text that starts right to left (Arabic) is shown
// right to left, against the right edge.
#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace ui {

// Editing keys, as the window layer names them.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Next, Previous, Submit };

class InputField : public Widget, public PointerHandler {
 public:
  static constexpr float kCaretBlinkSeconds = 0.5f;

  enum class ContentType { Standard, Password };
  static constexpr const char* kPasswordMask = "*";

  ContentType contentType = ContentType::Standard;
  // Longest text in characters (UTF-8 code points); 0 is no limit.
  int characterLimit = 0;
  Text* textComponent = nullptr;  // shows the text, masked for passwords
  Text* placeholder = nullptr;    // shown while the text is empty
  engine::Event<const std::string&> OnValueChanged;
  engine::Event<const std::string&> OnEndEdit;
  engine::Event<const std::string&> OnSubmit;  // Enter: before the edit ends

  const std::string& text() const { return text_; }
  // Cut to the limit; raises OnValueChanged when the text changes.
  void text(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);

  bool isFocused() const { return Focused() == this; }
  // The field taking key input, or nullptr.
  static InputField* Focused();
  void ActivateInputField();
  // Ends the edit: OnEndEdit with the text.
  void DeactivateInputField();

  // Key input while focused; ignored otherwise. Typed text goes in at the caret,
  // line breaks and tabs (as pasted) becoming spaces.
  void TypeText(const std::string& utf8);
  void Backspace() { Edit(EditKey::Backspace); }
  void Submit() { Edit(EditKey::Submit); }
  void Edit(EditKey key);
  // The caret, in characters from the start of the text.
  int caretPosition() const { return caret_; }

  void OnPointerClick(const PointerEvent&) override { ActivateInputField(); }
  void Update() override;

  // An object `name` with the field and the child texts "Text" and "Placeholder".
  static InputField& Create(engine::Runtime& runtime, const std::string& name,
                            engine::GameObject* parent = nullptr);

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetText(const std::string& value, bool notify);
  void Refresh();
  // Moves the focus to the next (or previous) shown field under the same parent.
  void FocusSibling(int step);
  std::string text_;
  int caret_ = 0;
  float blink_ = 0;  // seconds into the caret's blink
};

}  // namespace ui
