// A vertical list of rows inside a viewport (this widget's rect). Rows are
// children of "Content", laid out from the top; dragging moves the content,
// the offset kept between 0 (first row at the top) and the overflow.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/ui/Widget.h"

namespace ui {

class ScrollList : public Widget, public PointerHandler {
 public:
  float rowHeight = 100;
  float spacing = 10;

  // A new last row named `name`.
  engine::GameObject& AddRow(const std::string& name);
  // Destroys every row (at the end of the frame).
  void Clear();
  // Destroys one row (at the end of the frame); the rows below move up at once.
  void RemoveRow(engine::GameObject& row);
  int RowCount() const { return static_cast<int>(rows_.size()); }
  const std::vector<engine::GameObject*>& Rows() const { return rows_; }
  engine::GameObject* Content() { return &EnsureContent(); }

  float ScrollOffset() const { return offset_; }
  void ScrollOffset(float offset);
  // How far the rows reach below the viewport; 0 when they fit.
  float MaxOffset() const;

  void OnDrag(const PointerEvent& e) override { ScrollOffset(offset_ + e.delta.y); }

  // An object `name` with the list and its "Content".
  static ScrollList& Create(engine::Runtime& runtime, const std::string& name,
                            engine::Vec2 viewport, engine::GameObject* parent = nullptr);

 protected:
  void Awake() override;

 private:
  engine::GameObject& EnsureContent();
  void Layout();
  engine::GameObject* content_ = nullptr;
  std::vector<engine::GameObject*> rows_;
  float offset_ = 0;
};

}  // namespace ui
