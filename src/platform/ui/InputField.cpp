#include "platform/ui/InputField.h"

#include "platform/engine/GameObject.h"

namespace ui {
namespace {
constexpr engine::Vec2 kFieldSize{600, 90};
constexpr engine::Color kPlaceholderColor{0.6f, 0.6f, 0.6f, 1};

InputField* gFocused = nullptr;

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CharacterCount(const std::string& s) {
  size_t n = 0;
  for (char c : s)
    if (!IsContinuationByte(c)) ++n;
  return n;
}

// The longest prefix of `s` with at most `limit` characters.
std::string CutToCharacters(const std::string& s, size_t limit) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!IsContinuationByte(s[i]) && count++ == limit) return s.substr(0, i);
  }
  return s;
}
}  // namespace

void InputField::text(const std::string& value) {
  SetText(value, true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  SetText(value, false);
}

void InputField::SetText(const std::string& value, bool notify) {
  std::string cut = characterLimit > 0 ? CutToCharacters(value, characterLimit) : value;
  const bool changed = cut != text_;
  text_ = std::move(cut);
  Refresh();
  if (changed && notify) OnValueChanged.Invoke(text_);
}

InputField* InputField::Focused() {
  return gFocused;
}

void InputField::ActivateInputField() {
  if (gFocused == this || !IsActiveAndEnabled()) return;
  if (gFocused) gFocused->DeactivateInputField();
  gFocused = this;
}

void InputField::DeactivateInputField() {
  if (gFocused != this) return;
  gFocused = nullptr;
  OnEndEdit.Invoke(text_);
}

void InputField::TypeText(const std::string& utf8) {
  if (isFocused()) text(text_ + utf8);
}

void InputField::Backspace() {
  if (!isFocused() || text_.empty()) return;
  size_t end = text_.size() - 1;
  while (end > 0 && IsContinuationByte(text_[end])) --end;
  text(text_.substr(0, end));
}

void InputField::Refresh() {
  if (textComponent) {
    if (contentType == ContentType::Password) {
      textComponent->text.clear();
      for (size_t i = 0, n = CharacterCount(text_); i < n; ++i)
        textComponent->text += kPasswordMask;
    } else {
      textComponent->text = text_;
    }
  }
  if (placeholder) placeholder->gameObject().SetActive(text_.empty());
}

void InputField::OnDisable() {
  DeactivateInputField();
}

void InputField::OnDestroy() {
  if (gFocused == this) gFocused = nullptr;
}

InputField& InputField::Create(engine::Runtime& runtime, const std::string& name,
                               engine::GameObject* parent) {
  auto& root = runtime.CreateObject(name, parent);
  auto& field = root.AddComponent<InputField>();
  field.size = kFieldSize;
  field.textComponent = &runtime.CreateObject("Text", &root).AddComponent<Text>();
  field.textComponent->size = kFieldSize;
  field.textComponent->align = Text::Align::Left;
  field.placeholder = &runtime.CreateObject("Placeholder", &root).AddComponent<Text>();
  field.placeholder->size = kFieldSize;
  field.placeholder->align = Text::Align::Left;
  field.placeholder->color = kPlaceholderColor;
  field.Refresh();
  return field;
}

}  // namespace ui
