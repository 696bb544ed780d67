/*
 * Fills a scrolling list with rows of fixed height and checks where they stand after drags, direct
 * scrolling and clearing. Positions are in world units with y pointing up and the list centred on
 * the origin, so the viewport runs from 250 down to -250. Scrolling moves the rows up by the
 * offset, which stays between 0 and the height that does not fit.
 */
#include "platform/ui/ScrollList.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pointer.h"

using ui::ScrollList;

namespace {

class ScrollListTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  // A viewport of 500 units shows four rows of 100 with gaps of 10.
  ScrollList& list = ScrollList::Create(rt, "Leaderboard", {600, 500});
  void AddRows(int n) {
    for (int i = 0; i < n; ++i) {
      auto& row = list.AddRow("Row " + std::to_string(i));
      row.AddComponent<ui::Image>().size = {600, list.rowHeight};
    }
  }
  float RowY(int i) const { return list.Rows()[i]->transform().Position().y; }
};

TEST_F(ScrollListTest, RowsStackFromTheTopOfTheViewport) {
  AddRows(3);
  // The top edge is at 250 and a position is a row's centre, half of 100 lower; the next row is
  // 100 + 10 further down.
  EXPECT_FLOAT_EQ(RowY(0), 250 - 50);
  EXPECT_FLOAT_EQ(RowY(1), 250 - 50 - 110);
  EXPECT_FLOAT_EQ(list.MaxOffset(), 0);  // 320 units fit
  ui::Pointer::BeginDrag(rt, {0, 0});
  ui::Pointer::Drag({0, 80});
  ui::Pointer::EndDrag({0, 80});
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 0);
}

TEST_F(ScrollListTest, DraggingScrollsWithinTheOverflow) {
  AddRows(10);  // 10 * 110 - 10 = 1090 units
  EXPECT_FLOAT_EQ(list.MaxOffset(), 590);
  ui::Pointer::BeginDrag(rt, {0, 0});
  ui::Pointer::Drag({0, 200});
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 200);
  EXPECT_FLOAT_EQ(RowY(0), 200 + 200);
  // This step of 1000 would bring the offset to 1200, but it stops at 1090 - 500 = 590.
  ui::Pointer::Drag({0, 1200});
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 590);
  // A step of -2100 goes far past the start and stops at 0.
  ui::Pointer::Drag({0, -900});
  ui::Pointer::EndDrag({0, -900});
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 0);
}

TEST_F(ScrollListTest, ClearingRemovesTheRowsAndTheScroll) {
  AddRows(10);
  list.ScrollOffset(300);
  list.Clear();
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 0);
  // The row count drops at once, but the row objects are checked only after a frame, when their
  // destruction is done.
  rt.Tick(0.01);
  EXPECT_TRUE(list.Content()->Children().empty());
  AddRows(1);
  // The new row stands at the unscrolled place; an offset kept from before would have put it at
  // 500.
  EXPECT_FLOAT_EQ(RowY(0), 200);
}

}  // namespace
