// A node of the scene tree: name, active flag, parent and children, a
// Transform and owned components. Objects are made and destroyed through the
// Runtime; Destroy takes effect at the end of the frame.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

class Runtime;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& Name() const { return name_; }
  void Name(std::string name) { name_ = std::move(name); }
  // Names from the root, joined with "/".
  std::string Path() const;

  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* Parent() const { return parent_; }
  // Keeps the local transform; nullptr makes it a root object.
  void SetParent(GameObject* parent);
  const std::vector<GameObject*>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // Puts these children last, in this order, in one pass; the other children keep theirs.
  // An object that is not a child of this one is left out, a repeated one counted once.
  void SetLastChildren(std::span<GameObject* const> last);
  // A direct or deeper child by name, or by a relative path "a/b".
  GameObject* Find(std::string_view pathOrName) const;

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    // Only components that override Update are visited every frame.
    constexpr bool overridesUpdate =
        !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
    Attach(std::move(c), overridesUpdate);
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (c->destroyed_) continue;
      // Most lookups name the component's own class: comparing types is cheaper than a cast.
      if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren() const {
    std::vector<T*> out;
    CollectInChildren(out);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  bool IsDestroyed() const { return destroyPending_; }
  // Unique for the process; Runtime::Alive tells whether the object still exists.
  long Id() const { return id_; }
  Runtime& runtime() const { return runtime_; }

 private:
  friend class Runtime;
  friend class Component;
  GameObject(Runtime& runtime, std::string name);

  template <typename T>
  void CollectInChildren(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto* child : children_) child->CollectInChildren(out);
  }
  void Attach(std::unique_ptr<Component> c, bool overridesUpdate);
  // Delivers Awake/OnEnable or OnDisable after the hierarchy's activity changed.
  void PropagateActivity();
  // The same with the parent's activity in the hierarchy, known to the caller.
  void PropagateActivity(bool parentActive);

  Runtime& runtime_;
  long id_;
  std::string name_;
  bool active_ = true;
  bool destroyPending_ = false;
  bool dontDestroyOnLoad_ = false;
  bool goesLast_ = false;  // marked by SetLastChildren on its parent, for a moment
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
