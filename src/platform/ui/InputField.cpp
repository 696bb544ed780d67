/*
 * Edits a line of UTF-8 text at a caret counted in characters, while the string itself is cut at
 * byte offsets that ByteOf finds. Typing and deleting build a whole new string and pass it through
 * SetText, which applies the limit, keeps the caret inside the text, redraws and then notifies.
 * One focus pointer is shared by all fields, so activating a field first ends the edit of the
 * previous one. Key input does nothing without focus.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace ui {
namespace {
constexpr engine::Vec2 kFieldSize{600, 90};
constexpr engine::Color kPlaceholderColor{0.6f, 0.6f, 0.6f, 1};

// Not owning: cleared when the edit ends or the field is destroyed, so it never outlives its
// field.
InputField* gFocused = nullptr;

// UTF-8 bytes of the form 10xxxxxx continue a character; counting the others counts code points.
bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int CharacterCount(const std::string& s) {
  int n = 0;
  for (char c : s)
    if (!IsContinuationByte(c)) ++n;
  return n;
}

// Byte offset of the character at `index` (the size at or past the end).
size_t ByteOf(const std::string& s, int index) {
  // The count advances only on bytes that start a character. In "éa", é takes two bytes, so index
  // 1 gives offset 2.
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (!IsContinuationByte(s[i]) && count++ == index) return i;
  return s.size();
}

// The longest prefix of `s` with at most `limit` characters.
std::string CutToCharacters(const std::string& s, int limit) {
  return s.substr(0, ByteOf(s, limit));
}

// Pasted line breaks and tabs become spaces; other control characters are dropped.
std::string OneLine(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    // Unsigned, so that the bytes of non-ASCII characters, 0x80 and up, pass the range test below
    // instead of comparing as negative.
    const auto b = static_cast<unsigned char>(c);
    if (c == '\n' || c == '\t')
      out += ' ';
    else if (b >= 0x20 && b != 0x7F)
      out += c;
  }
  return out;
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
  // Compared after the cut: with a limit of 3, setting "abcd" over "abc" raises no event.
  const bool changed = cut != text_;
  text_ = std::move(cut);
  caret_ = std::min(caret_, CharacterCount(text_));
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
  caret_ = CharacterCount(text_);
  blink_ = 0;
  Refresh();
}

void InputField::DeactivateInputField() {
  if (gFocused != this) return;
  // Cleared before Refresh, which hides the caret of an unfocused field, and before the event, so
  // listeners already see the edit as ended.
  gFocused = nullptr;
  Refresh();
  OnEndEdit.Invoke(text_);
}

void InputField::TypeText(const std::string& utf8) {
  if (!isFocused()) return;
  const std::string typed = OneLine(utf8);
  if (typed.empty()) return;
  const size_t at = ByteOf(text_, caret_);
  const int before = CharacterCount(text_);
  text(text_.substr(0, at) + typed + text_.substr(at));
  // The caret moves by the growth in characters: typing "xy" at 1 in "abcd" gives 1 + 6 - 4 = 3.
  // This runs after OnValueChanged, whose listeners still see the old caret.
  caret_ = std::min(caret_ + CharacterCount(text_) - before, CharacterCount(text_));
  blink_ = 0;
  Refresh();
}

void InputField::Edit(EditKey key) {
  if (!isFocused()) return;
  const int count = CharacterCount(text_);
  // In right-to-left text the left arrow moves on through the text.
  const bool mirrored = textComponent && textComponent->rightToLeft;
  blink_ = 0;
  switch (key) {
    case EditKey::Backspace:
      if (caret_ == 0) return;
      // Moved first because both cuts use the new position: in "abc" with the caret at 2, it
      // becomes 1 and "a" + "c" remains. It also keeps SetText's clamp from shifting a caret at
      // the end twice.
      --caret_;
      text(text_.substr(0, ByteOf(text_, caret_)) + text_.substr(ByteOf(text_, caret_ + 1)));
      return;
    case EditKey::Delete:
      if (caret_ == count) return;
      text(text_.substr(0, ByteOf(text_, caret_)) + text_.substr(ByteOf(text_, caret_ + 1)));
      return;
    case EditKey::Left:
    case EditKey::Right:
      // Left in mirrored text gives +1 and Right gives -1; the clamp stops the caret at either
      // end.
      caret_ = std::clamp(caret_ + ((key == EditKey::Right) != mirrored ? 1 : -1), 0, count);
      break;
    case EditKey::Home:
      caret_ = 0;
      break;
    case EditKey::End:
      caret_ = count;
      break;
    case EditKey::Next:
    case EditKey::Previous:
      FocusSibling(key == EditKey::Next ? 1 : -1);
      return;
    case EditKey::Submit:
      // Listeners get the text while the field is still focused; if one ends the edit itself, the
      // next call does nothing.
      OnSubmit.Invoke(text_);
      DeactivateInputField();
      return;
  }
  Refresh();
}

void InputField::FocusSibling(int step) {
  engine::GameObject* parent = gameObject().Parent();
  if (!parent) return;
  std::vector<InputField*> fields;
  for (engine::GameObject* child : parent->Children())
    if (auto* f = child->GetComponent<InputField>(); f && f->IsActiveAndEnabled())
      fields.push_back(f);
  const auto self = std::find(fields.begin(), fields.end(), this);
  if (self == fields.end() || fields.size() < 2) return;
  const int n = static_cast<int>(fields.size());
  // Wraps at both ends; adding n keeps the remainder from going negative. With three fields,
  // stepping back from 0 gives (-1 + 3) % 3 = 2.
  const int next = ((static_cast<int>(self - fields.begin()) + step) % n + n) % n;
  fields[next]->ActivateInputField();
}

void InputField::Update() {
  // The placeholder's side follows its direction, which the language may change.
  if (placeholder)
    placeholder->align = placeholder->rightToLeft ? Text::Align::Right : Text::Align::Left;
  if (!isFocused() || !textComponent) return;
  blink_ += gameObject().runtime().DeltaTime();
  // The caret shows for the first half of each one-second cycle: at 1.2 seconds the remainder 0.2
  // shows it, at 0.7 it is hidden.
  const bool shown = std::fmod(blink_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
  textComponent->caret = shown ? caret_ : -1;
}

void InputField::Refresh() {
  if (textComponent) {
    if (contentType == ContentType::Password) {
      textComponent->text.clear();
      // One mask per character, not per byte, so the caret index fits the masked text too.
      for (int i = 0, n = CharacterCount(text_); i < n; ++i) textComponent->text += kPasswordMask;
      textComponent->rightToLeft = false;
    } else {
      textComponent->text = text_;
      textComponent->rightToLeft = StartsRightToLeft(text_);
    }
    textComponent->align = textComponent->rightToLeft ? Text::Align::Right : Text::Align::Left;
    textComponent->caret = isFocused() ? caret_ : -1;
  }
  if (placeholder) placeholder->gameObject().SetActive(text_.empty());
}

void InputField::OnDisable() {
  DeactivateInputField();
}

void InputField::OnDestroy() {
  // Only drops the pointer; no OnEndEdit is raised from here.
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
