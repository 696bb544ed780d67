/*
 * Finds the widget under a canvas point and passes taps and drags to a handler on it or above it.
 * HitTest walks the draw order backwards, HandlerFor climbs from the hit to an enabled handler,
 * and Pointer calls that. One drag at a time lives in a function-local static shared by the drag
 * calls, so Drag and EndDrag do nothing unless BeginDrag found a handler.
 */
#include "platform/ui/Pointer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace ui {
namespace {
void Collect(engine::GameObject& o, std::vector<Widget*>& out) {
  // An inactive or destroyed object takes its whole subtree out of the list, because the walk
  // stops before its children.
  if (!o.ActiveSelf() || o.IsDestroyed()) return;
  for (auto& c : o.Components())
    if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->IsActiveAndEnabled()) out.push_back(w);
  for (auto* child : o.Children()) Collect(*child, out);
}

struct DragState {
  engine::Runtime* runtime = nullptr;
  long objectId = 0;
  PointerHandler* handler = nullptr;
  engine::Vec2 last;
  // The handler while its object still exists.
  PointerHandler* Live() const {
    // The id is checked before the pointer is handed out, since the object may be destroyed
    // between two drag events.
    return handler && runtime->Alive(objectId) ? handler : nullptr;
  }
};
DragState& D() {
  static DragState d;
  return d;
}
}  // namespace

std::vector<Widget*> DrawOrder(const engine::Runtime& runtime) {
  std::vector<Widget*> out;
  for (auto* root : runtime.Roots()) Collect(*root, out);
  // Stable, so equal orders keep tree order: orders 0, 1, 0 give first, third, second, and the
  // second is tested first for a hit.
  std::stable_sort(out.begin(), out.end(),
                   [](const Widget* a, const Widget* b) { return a->order < b->order; });
  return out;
}

Widget* HitTest(const engine::Runtime& runtime, engine::Vec2 p) {
  const auto widgets = DrawOrder(runtime);
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
    if ((*it)->raycastTarget && (*it)->WorldRect().Contains(p)) return *it;
  return nullptr;
}

PointerHandler* HandlerFor(Widget* hit) {
  for (engine::GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->Parent())
    for (auto& c : o->Components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->IsActiveAndEnabled()) return h;
  return nullptr;
}

engine::GameObject* Pointer::Tap(engine::Runtime& runtime, engine::Vec2 p) {
  PointerHandler* h = HandlerFor(HitTest(runtime, p));
  if (!h) return nullptr;
  h->OnPointerClick({p, {}});
  return &dynamic_cast<engine::Component*>(h)->gameObject();
}

engine::GameObject* Pointer::BeginDrag(engine::Runtime& runtime, engine::Vec2 p) {
  PointerHandler* h = HandlerFor(HitTest(runtime, p));
  D() = {};
  if (!h) return nullptr;
  auto* comp = dynamic_cast<engine::Component*>(h);
  D() = {&runtime, comp->gameObject().Id(), h, p};
  h->OnBeginDrag({p, {}});
  return &comp->gameObject();
}

void Pointer::Drag(engine::Vec2 p) {
  DragState& d = D();
  PointerHandler* h = d.Live();
  if (!h) return;
  h->OnDrag({p, p - d.last});
  d.last = p;
}

void Pointer::EndDrag(engine::Vec2 p) {
  // Copied and cleared before the call, so Dragging() is already false inside OnEndDrag and a drag
  // begun there is not wiped.
  DragState d = D();
  D() = {};
  if (PointerHandler* h = d.Live()) h->OnEndDrag({p, p - d.last});
}

bool Pointer::Dragging() { return D().handler != nullptr; }
void Pointer::Cancel() { D() = {}; }

}  // namespace ui
