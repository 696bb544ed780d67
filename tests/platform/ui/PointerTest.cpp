/*
 * Sends taps and drags at chosen points and checks which widget receives them. Taps need a widget
 * that is active and interactable, and where several overlap just one gets the click. A drag
 * belongs to the object under its starting point until it ends, wherever the pointer goes. The
 * drag state is held by the static pointer, not by the runtime's objects, so it has to cope with
 * its target being destroyed midway.
 */
#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pointer.h"

using namespace ui;

namespace {

class PointerTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  // The size is centred on the position, so a button at x = 0 covers -100 to 100.
  Button& MakeButton(const char* name, engine::Vec3 at, engine::GameObject* parent = nullptr) {
    auto& o = rt.CreateObject(name, parent);
    o.transform().LocalPosition(at);
    auto& b = o.AddComponent<Button>();
    b.size = {200, 100};
    return b;
  }
};

TEST_F(PointerTest, TapReachesTopmostWidgetOnly) {
  Button& below = MakeButton("below", {0, 0, 0});
  Button& above = MakeButton("above", {50, 0, 0});
  int belowClicks = 0, aboveClicks = 0;
  below.OnClick.Subscribe([&] { ++belowClicks; });
  above.OnClick.Subscribe([&] { ++aboveClicks; });
  // The lower button spans x from -100 to 100 and the upper one from -50 to 150, so 60 is in both
  // and -90 only in the lower.
  Pointer::Tap(rt, {60, 0});    // both contain it; the later sibling is on top
  Pointer::Tap(rt, {-90, 0});   // only the lower one
  Pointer::Tap(rt, {500, 500});  // nothing
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(belowClicks, 1);
  below.order = 1;  // a higher layer wins regardless of tree order
  Pointer::Tap(rt, {60, 0});
  EXPECT_EQ(belowClicks, 2);
}

TEST_F(PointerTest, HiddenOrNotInteractableButtonsIgnoreTaps) {
  Button& b = MakeButton("b", {0, 0, 0});
  int clicks = 0;
  b.OnClick.Subscribe([&] { ++clicks; });
  b.interactable = false;
  Pointer::Tap(rt, {0, 0});
  // Turned back on before hiding, so that the second tap tests the hidden state alone.
  b.interactable = true;
  b.gameObject().SetActive(false);
  Pointer::Tap(rt, {0, 0});
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, DragEventsGoToTheObjectWhereTheDragBegan) {
  // The Image base gives the object an area to hit, and the handler base receives the drag calls.
  struct Draggable : Image, PointerHandler {
    std::vector<std::string> seen;
    void OnBeginDrag(const PointerEvent&) override { seen.push_back("begin"); }
    void OnDrag(const PointerEvent& e) override { seen.push_back("drag " + std::to_string(int(e.delta.y))); }
    void OnEndDrag(const PointerEvent&) override { seen.push_back("end"); }
  };
  auto& card = rt.CreateObject("card").AddComponent<Draggable>();
  card.size = {100, 150};
  Pointer::BeginDrag(rt, {0, 0});
  Pointer::Drag({0, 40});
  // The delta is the step since the last drag event, not since the start: 300 - 40 = 260.
  Pointer::Drag({300, 300});  // outside the card, still its drag
  Pointer::EndDrag({300, 300});
  EXPECT_EQ(card.seen, (std::vector<std::string>{"begin", "drag 40", "drag 260", "end"}));
}

TEST_F(PointerTest, DragOfADestroyedObjectEndsQuietly) {
  struct Draggable : Image, PointerHandler {
    int ends = 0;
    void OnEndDrag(const PointerEvent&) override { ++ends; }
  };
  auto& card = rt.CreateObject("card").AddComponent<Draggable>();
  Pointer::BeginDrag(rt, {0, 0});
  rt.Destroy(card.gameObject());
  // Once this frame has run the card may be gone, so the test must not read card.ends and asks the
  // pointer whether a drag is left.
  rt.Tick(0.01);
  Pointer::Drag({0, 10});
  Pointer::EndDrag({0, 10});
  EXPECT_FALSE(Pointer::Dragging());
}

}  // namespace
