/*
 * Scrolls by moving the "Content" child, while the rows keep their places inside it. Adding,
 * removing, clearing and scrolling all end in Layout, which rewrites the local positions from the
 * current sizes and offset_.
 */
#include "platform/ui/ScrollList.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace ui {

void ScrollList::Awake() {
  EnsureContent();
}

// A list under a hidden parent has not woken yet, and may already be given rows.
engine::GameObject& ScrollList::EnsureContent() {
  if (!content_) content_ = &gameObject().runtime().CreateObject("Content", &gameObject());
  return *content_;
}

engine::GameObject& ScrollList::AddRow(const std::string& name) {
  auto& row = gameObject().runtime().CreateObject(name, &EnsureContent());
  rows_.push_back(&row);
  Layout();
  return row;
}

void ScrollList::Clear() {
  for (auto* row : rows_) gameObject().runtime().Destroy(*row);
  rows_.clear();
  offset_ = 0;
  Layout();
}

void ScrollList::RemoveRow(engine::GameObject& row) {
  auto it = std::find(rows_.begin(), rows_.end(), &row);
  if (it == rows_.end()) return;
  rows_.erase(it);
  gameObject().runtime().Destroy(row);
  // Fewer rows can lower MaxOffset, so the old offset goes through the clamp again; this also lays
  // out the remaining rows.
  ScrollOffset(offset_);
}

float ScrollList::MaxOffset() const {
  // Gaps lie only between rows: three rows of 100 with spacing 10 make 320, so a viewport 200 high
  // scrolls by up to 120.
  const float contentHeight = rows_.empty() ? 0 : rows_.size() * (rowHeight + spacing) - spacing;
  return std::max(0.0f, contentHeight - size.y);
}

void ScrollList::ScrollOffset(float offset) {
  offset_ = std::clamp(offset, 0.0f, MaxOffset());
  Layout();
}

void ScrollList::Layout() {
  // Local y of the viewport's top edge, whatever the pivot.
  const float top = size.y * (1 - pivot.y);
  EnsureContent().transform().LocalPosition({0, offset_, 0});
  for (size_t i = 0; i < rows_.size(); ++i) {
    // Rows are placed by their centre: a top of 200, height 100 and spacing 10 give 150, 40, -70.
    const float y = top - rowHeight / 2 - static_cast<float>(i) * (rowHeight + spacing);
    rows_[i]->transform().LocalPosition({0, y, 0});
  }
}

ScrollList& ScrollList::Create(engine::Runtime& runtime, const std::string& name,
                               engine::Vec2 viewport, engine::GameObject* parent) {
  auto& list = runtime.CreateObject(name, parent).AddComponent<ScrollList>();
  list.size = viewport;
  return list;
}

}  // namespace ui
