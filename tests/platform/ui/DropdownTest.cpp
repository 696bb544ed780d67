/*
 * Drives a two-option dropdown by taps and by direct calls, and records each change event in a
 * vector. Taps go through the shared pointer, so the list must be open before an item's position
 * can be asked for. The tests compare three things that have to agree: the value, the caption and
 * the events raised.
 */
#include "platform/ui/Dropdown.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Pointer.h"

using ui::Dropdown;

namespace {

class DropdownTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  Dropdown& language = Dropdown::Create(rt, "LanguageDropdown");
  std::vector<int> changes;
  void SetUp() override {
    language.options = {"العربية", "English"};
    language.RefreshShownValue();
    language.OnValueChanged.Subscribe([this](int v) { changes.push_back(v); });
  }
  // Finds the item by its path under the dropdown and follows the pointer unchecked, so call it
  // only while the list is open.
  engine::Vec2 ItemPosition(int i) {
    auto p = language.gameObject()
                 .Find("Dropdown List/Item " + std::to_string(i))
                 ->transform()
                 .Position();
    return {p.x, p.y};
  }
};

TEST_F(DropdownTest, ATapOpensTheListAndATapOnAnOptionChoosesIt) {
  EXPECT_EQ(language.captionText->text, "العربية");
  ui::Pointer::Tap(rt, {0, 0});
  ASSERT_TRUE(language.IsExpanded());
  ui::Pointer::Tap(rt, ItemPosition(1));
  EXPECT_FALSE(language.IsExpanded());
  EXPECT_EQ(language.value(), 1);
  EXPECT_EQ(language.captionText->text, "English");
  EXPECT_EQ(changes, std::vector<int>{1});
  // The lookup comes after a frame has run; closing the list is not expected to remove its object
  // at once.
  rt.Tick(0.01);
  EXPECT_EQ(language.gameObject().Find("Dropdown List"), nullptr);
}

TEST_F(DropdownTest, ChoosingTheSameOptionOrAQuietSetRaisesNothing) {
  language.value(0);
  language.SetValueWithoutNotify(1);
  EXPECT_EQ(language.captionText->text, "English");
  // The quiet set already made the value 1, so this is no change and raises nothing, just like
  // setting 0 over the initial 0 above.
  language.value(1);
  EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, ValuesOutsideTheOptionsAreClamped) {
  // With two options the range is 0 to 1, so 7 becomes 1 and -3 becomes 0. Events carry the
  // clamped value, not the one asked for.
  language.value(7);
  EXPECT_EQ(language.value(), 1);
  language.value(-3);
  EXPECT_EQ(language.value(), 0);
  EXPECT_EQ(changes, (std::vector<int>{1, 0}));
  // With no options there is no last index to clamp to: the value falls back to 0 and the caption
  // goes empty.
  language.options.clear();
  language.value(4);
  EXPECT_EQ(language.value(), 0);
  EXPECT_EQ(language.captionText->text, "");
}

}  // namespace
