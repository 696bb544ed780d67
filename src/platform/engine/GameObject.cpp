#include "platform/engine/GameObject.h"

#include <algorithm>
#include <array>

#include "platform/engine/Runtime.h"

namespace engine {

namespace {
long gLastId = 0;
// Counts the changes of any object's active flag or parent: an activity in the hierarchy
// known before stands while the count stays.
unsigned long gTreeChanges = 0;
}  // namespace

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(runtime), id_(++gLastId), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  ++gTreeChanges;
  PropagateActivity();
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_) return;
  // Only an object with children can be an ancestor of the new parent.
  if (!children_.empty())
    for (const GameObject* p = parent; p; p = p->parent_)
      if (p == this) return;  // never under its own subtree
  const bool parentActive = !parent || parent->ActiveInHierarchy();
  // Moving between two active (or two inactive) parents changes no component's state, nor
  // does moving an inactive object.
  const bool activityChanges =
      active_ && parentActive != (!parent_ || parent_->ActiveInHierarchy());
  if (parent_) {
    // A child leaving is most often one of the last added.
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
  }
  parent_ = parent;
  ++gTreeChanges;
  transform_.Moved();
  if (parent_) parent_->children_.push_back(this);
  // An object being destroyed goes quiet at once.
  if (destroyPending_ || activityChanges) PropagateActivity(parentActive);
}

int GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  // Attached a moment ago, most objects are already last.
  if (s.back() == this && index >= static_cast<int>(s.size()) - 1) return;
  std::erase(s, this);
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void GameObject::SetAsLastSibling() {
  SetSiblingIndex(1 << 30);
}

void GameObject::SetLastChildren(std::span<GameObject* const> last) {
  const size_t n = last.size();
  // A hand laid out again without a new card is often in order already.
  if (n <= children_.size() && std::equal(last.begin(), last.end(), children_.end() - n)) return;
  for (GameObject* c : last)
    if (c->parent_ == this) c->goesLast_ = true;
  std::erase_if(children_, [](const GameObject* c) { return c->goesLast_; });
  for (GameObject* c : last) {
    if (!c->goesLast_) continue;
    c->goesLast_ = false;
    children_.push_back(c);
  }
}

GameObject* GameObject::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (GameObject* child : children_) {
    if (child->destroyPending_ || child->name_ != head) continue;
    if (slash == std::string_view::npos) return child;
    if (auto* found = child->Find(path.substr(slash + 1))) return found;
  }
  if (slash == std::string_view::npos) {
    // A plain name also matches deeper descendants, depth first.
    for (GameObject* child : children_)
      if (auto* found = child->Find(path)) return found;
  }
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c, bool overridesUpdate) {
  Component& ref = *c;
  ref.gameObject_ = this;
  ref.hasUpdate_ = overridesUpdate;
  components_.push_back(std::move(c));
  runtime_.RegisterComponent(ref);
  if (!ActiveInHierarchy()) return;
  ref.awoken_ = true;
  ref.Awake();
  if (ref.enabled_ && !ref.destroyed_ && !ref.live_ && ActiveInHierarchy()) {
    ref.live_ = true;
    ref.OnEnable();
    runtime_.QueueStart(ref);
  }
}

void GameObject::PropagateActivity() {
  PropagateActivity(!parent_ || parent_->ActiveInHierarchy());
}

void GameObject::PropagateActivity(bool parentActive) {
  // Passed down the subtree; a callback may change any object's activity, so after one the
  // activity is looked up again if the tree changed.
  unsigned long known = gTreeChanges;
  bool inHierarchy = parentActive && active_;
  const auto lookUpIfChanged = [&] {
    if (gTreeChanges == known) return;
    known = gTreeChanges;
    inHierarchy = ActiveInHierarchy();
  };
  const bool active = inHierarchy && !destroyPending_;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    if (active && !c.awoken_) {
      c.awoken_ = true;
      c.Awake();
      lookUpIfChanged();
    }
    const bool shouldLive = active && c.enabled_ && inHierarchy;
    if (shouldLive && !c.live_) {
      c.live_ = true;
      c.OnEnable();
      lookUpIfChanged();
      if (!c.started_) runtime_.QueueStart(c);
    } else if (!shouldLive && c.live_) {
      c.live_ = false;
      runtime_.StopRoutinesOf(c);
      c.OnDisable();
      lookUpIfChanged();
    }
  }
  // A snapshot, as callbacks may re-parent (a child moved away looks its own activity up);
  // a small family's stays on the stack.
  const auto propagate = [&](GameObject* child) {
    lookUpIfChanged();
    if (child->parent_ == this) {
      child->PropagateActivity(inHierarchy);
    } else {
      child->PropagateActivity();
    }
  };
  constexpr size_t kSmallFamily = 16;
  if (children_.empty()) return;  // most objects are leaves
  if (children_.size() <= kSmallFamily) {
    std::array<GameObject*, kSmallFamily> children;
    const size_t n = children_.size();
    std::copy(children_.begin(), children_.end(), children.begin());
    for (size_t i = 0; i < n; ++i) propagate(children[i]);
    return;
  }
  const auto children = children_;
  for (GameObject* child : children) propagate(child);
}

}  // namespace engine
