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
  ui::Pointer::Tap(rt, {0, -200});
  EXPECT_EQ(InputField::Focused(), &password);
  EXPECT_EQ(ends, std::vector<std::string>{"a@b.c"});
  password.gameObject().SetActive(false);  // hiding ends its edit too
  EXPECT_EQ(InputField::Focused(), nullptr);
  password.gameObject().SetActive(true);
  rt.Destroy(password.gameObject());
  rt.Tick(0.01);
  EXPECT_EQ(InputField::Focused(), nullptr);
}

TEST_F(InputFieldTest, PasswordsShowOneMaskPerCharacter) {
  email.contentType = InputField::ContentType::Password;
  email.text("ab\xD8\xB3");  // two Latin letters and one Arabic letter
  EXPECT_EQ(email.textComponent->text, "***");
  EXPECT_EQ(email.text(), "ab\xD8\xB3");
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
  email.characterLimit = 3;
  email.ActivateInputField();
  email.TypeText("\xD8\xB3\xD8\xA7ra");
  EXPECT_EQ(email.text(), "\xD8\xB3\xD8\xA7r");
  email.TypeText("x");  // full: no change, no event
  EXPECT_EQ(changes.size(), 1u);
  email.Backspace();
  email.Backspace();
  EXPECT_EQ(email.text(), "\xD8\xB3");
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileEmptyAndQuietSetsRaiseNothing) {
  EXPECT_TRUE(email.placeholder->gameObject().ActiveSelf());
  email.SetTextWithoutNotify("saved@mail.com");
  EXPECT_FALSE(email.placeholder->gameObject().ActiveSelf());
  email.text("saved@mail.com");  // unchanged
  EXPECT_TRUE(changes.empty());
  email.text("");
  EXPECT_TRUE(email.placeholder->gameObject().ActiveSelf());
  EXPECT_EQ(changes, std::vector<std::string>{""});
}

}  // namespace
