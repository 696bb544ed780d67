// A one-line text entry. Tapping focuses it; while focused it takes typed
// text and backspaces (fed by the window layer or by tests), and submitting
// or losing focus ends the edit. Only one field is focused at a time.
#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace ui {

class InputField : public Widget, public PointerHandler {
 public:
  enum class ContentType { Standard, Password };
  static constexpr const char* kPasswordMask = "*";

  ContentType contentType = ContentType::Standard;
  // Longest text in characters (UTF-8 code points); 0 is no limit.
  int characterLimit = 0;
  Text* textComponent = nullptr;  // shows the text, masked for passwords
  Text* placeholder = nullptr;    // shown while the text is empty
  engine::Event<const std::string&> OnValueChanged;
  engine::Event<const std::string&> OnEndEdit;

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

  // Key input while focused; ignored otherwise.
  void TypeText(const std::string& utf8);
  void Backspace();
  void Submit() { DeactivateInputField(); }

  void OnPointerClick(const PointerEvent&) override { ActivateInputField(); }

  // An object `name` with the field and the child texts "Text" and "Placeholder".
  static InputField& Create(engine::Runtime& runtime, const std::string& name,
                            engine::GameObject* parent = nullptr);

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetText(const std::string& value, bool notify);
  void Refresh();
  std::string text_;
};

}  // namespace ui
