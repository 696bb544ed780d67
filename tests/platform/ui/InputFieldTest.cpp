/*
 * Exercises a single-line text field through typing, edit keys, taps and direct calls, and checks
 * the text, what is displayed and the events. Focus is one state shared by all fields, read
 * through a static call, so giving it to one field takes it from another and ends that edit.
 * Typing works only with focus, which is why most tests activate a field first. Text is UTF-8, and
 * the caret, limit and mask all count characters, not bytes.
 */
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Pointer.h"

using ui::InputField;

namespace {

class InputFieldTest : public ::testing::Test {
 protected:
  std::vector<std::string> changes, ends;  // outlive the runtime, whose teardown ends edits
  engine::Runtime rt;
  InputField& email = Make("Email_RTL");

  // The y offset keeps fields apart, so that a tap at a given point hits just one of them.
  InputField& Make(const char* name, float y = 0) {
    auto& field = InputField::Create(rt, name);
    field.transform().LocalPosition({0, y, 0});
    return field;
  }
  void SetUp() override {
    email.OnValueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); });
    email.OnEndEdit.Subscribe([this](const std::string& t) { ends.push_back(t); });
  }
};

TEST_F(InputFieldTest, TypingNeedsFocusAndATapGivesIt) {
  email.TypeText("ignored");
  EXPECT_EQ(email.text(), "");
  ui::Pointer::Tap(rt, {0, 0});
  EXPECT_TRUE(email.isFocused());
  // Each edit that changes the text raises one event with the whole new text: two for the typed
  // pieces and one for the backspace.
  email.TypeText("sara@");
  email.TypeText("x.io");
  email.Backspace();
  EXPECT_EQ(email.text(), "sara@x.i");
  EXPECT_EQ(email.textComponent->text, "sara@x.i");
  EXPECT_EQ(changes, (std::vector<std::string>{"sara@", "sara@x.io", "sara@x.i"}));
  email.Submit();
  EXPECT_FALSE(email.isFocused());
  EXPECT_EQ(ends, std::vector<std::string>{"sara@x.i"});
}

TEST_F(InputFieldTest, FocusMovesToOneFieldAtATimeAndEndsTheEditOfTheOther) {
  auto& password = Make("Password", -200);
  email.ActivateInputField();
  email.TypeText("a@b.c");
  // The tap lands on the second field, 200 units below the first, and the first reports its text
  // as ended without a submit.
  ui::Pointer::Tap(rt, {0, -200});
  EXPECT_EQ(InputField::Focused(), &password);
  EXPECT_EQ(ends, std::vector<std::string>{"a@b.c"});
  password.gameObject().SetActive(false);  // hiding ends its edit too
  EXPECT_EQ(InputField::Focused(), nullptr);
  password.gameObject().SetActive(true);
  rt.Destroy(password.gameObject());
  // The frame lets the destruction finish; the shared focus must not be left pointing at the dead
  // field.
  rt.Tick(0.01);
  EXPECT_EQ(InputField::Focused(), nullptr);
}

TEST_F(InputFieldTest, PasswordsShowOneMaskPerCharacter) {
  email.contentType = InputField::ContentType::Password;
  // The string is four bytes but three characters, so three masks are shown, while text() still
  // returns the real content.
  email.text("ab\xD8\xB3");  // two Latin letters and one Arabic letter
  EXPECT_EQ(email.textComponent->text, "***");
  EXPECT_EQ(email.text(), "ab\xD8\xB3");
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
  email.characterLimit = 3;
  email.ActivateInputField();
  // The two Arabic letters take two bytes each. With the r that makes three characters in five
  // bytes, so the final a is dropped.
  email.TypeText("\xD8\xB3\xD8\xA7ra");
  EXPECT_EQ(email.text(), "\xD8\xB3\xD8\xA7r");
  email.TypeText("x");  // full: no change, no event
  EXPECT_EQ(changes.size(), 1u);
  email.Backspace();
  // The first backspace took the r; this one must take both bytes of the second Arabic letter, or
  // broken UTF-8 would remain.
  email.Backspace();
  EXPECT_EQ(email.text(), "\xD8\xB3");
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileEmptyAndQuietSetsRaiseNothing) {
  EXPECT_TRUE(email.placeholder->gameObject().ActiveSelf());
  // A quiet set skips the event but still has to update the placeholder.
  email.SetTextWithoutNotify("saved@mail.com");
  EXPECT_FALSE(email.placeholder->gameObject().ActiveSelf());
  email.text("saved@mail.com");  // unchanged
  EXPECT_TRUE(changes.empty());
  email.text("");
  EXPECT_TRUE(email.placeholder->gameObject().ActiveSelf());
  EXPECT_EQ(changes, std::vector<std::string>{""});
}

TEST_F(InputFieldTest, EditsHappenAtTheCaret) {
  email.ActivateInputField();
  email.TypeText("sara.io");
  EXPECT_EQ(email.caretPosition(), 7);
  // Three steps left take the caret from 7 to 4, just after sara, so the typed @x lands before
  // .io.
  for (int i = 0; i < 3; ++i) email.Edit(ui::EditKey::Left);
  email.TypeText("@x");
  EXPECT_EQ(email.text(), "sara@x.io");
  email.Edit(ui::EditKey::Home);
  // Home put the caret at 0, so Delete removes the s after it and the caret stays where it is.
  email.Edit(ui::EditKey::Delete);
  email.Edit(ui::EditKey::Backspace);  // nothing before the caret
  EXPECT_EQ(email.text(), "ara@x.io");
  email.Edit(ui::EditKey::End);
  email.Edit(ui::EditKey::Right);  // stays at the end
  // Right at the end changed nothing, so this removes the final o and not a character before it.
  email.Edit(ui::EditKey::Backspace);
  EXPECT_EQ(email.text(), "ara@x.i");
  EXPECT_EQ(email.textComponent->caret, email.caretPosition());
  email.DeactivateInputField();
  EXPECT_EQ(email.textComponent->caret, -1);  // no caret without focus
}

TEST_F(InputFieldTest, ArabicShowsRightToLeftAndTheLeftArrowGoesOnThroughIt) {
  email.ActivateInputField();
  email.TypeText("\xD8\xB3\xD8\xA7\xD8\xB1\xD8\xA9");  // four Arabic letters
  EXPECT_TRUE(email.textComponent->rightToLeft);
  EXPECT_EQ(email.textComponent->align, ui::Text::Align::Right);
  email.Edit(ui::EditKey::Home);
  // In right-to-left text the left arrow moves forward: from 0 at the start to 1, past the first
  // letter.
  email.Edit(ui::EditKey::Left);
  EXPECT_EQ(email.caretPosition(), 1);
  email.text("a \xD8\xB3");  // a Latin letter first: left to right
  EXPECT_FALSE(email.textComponent->rightToLeft);
  EXPECT_TRUE(ui::StartsRightToLeft("12 \xD8\xB3"));  // digits and spaces are neutral
}

TEST_F(InputFieldTest, PastedLinesBecomeOneLine) {
  email.ActivateInputField();
  // The carriage return and line feed together give one space, the tab gives another, and the
  // control character 7 is dropped.
  email.TypeText("a@b.c\r\nsecond\tline\x07");
  EXPECT_EQ(email.text(), "a@b.c second line");
}

TEST_F(InputFieldTest, TabMovesAlongTheFieldsOfOneFormAndEnterSubmits) {
  auto& form = rt.CreateObject("Form");
  InputField* fields[3];
  const char* names[] = {"Name", "Mail", "Password"};
  // All three fields share one parent, and that makes them one form for the Next and Previous
  // keys.
  for (int i = 0; i < 3; ++i) fields[i] = &InputField::Create(rt, names[i], &form);
  std::vector<std::string> submitted;
  fields[2]->OnSubmit.Subscribe([&](const std::string& t) { submitted.push_back(t); });
  fields[0]->ActivateInputField();
  fields[0]->Edit(ui::EditKey::Next);
  EXPECT_EQ(InputField::Focused(), fields[1]);
  fields[1]->gameObject().SetActive(false);  // a hidden field is passed over
  // Focus goes back to the first field so that the same Next key now has the hidden field in its
  // way.
  fields[0]->ActivateInputField();
  fields[0]->Edit(ui::EditKey::Next);
  EXPECT_EQ(InputField::Focused(), fields[2]);
  fields[2]->Edit(ui::EditKey::Next);  // wraps round
  EXPECT_EQ(InputField::Focused(), fields[0]);
  // Going back from the first field wraps to the last, which is why the last one can take the
  // typing on the next line.
  fields[0]->Edit(ui::EditKey::Previous);
  fields[2]->TypeText("secret");
  fields[2]->Edit(ui::EditKey::Submit);
  EXPECT_EQ(submitted, std::vector<std::string>{"secret"});
  EXPECT_EQ(InputField::Focused(), nullptr);
}

}  // namespace
