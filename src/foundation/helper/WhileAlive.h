// Callbacks that may arrive after their screen is gone (a web request answered
// after a scene change) reach the component only while its object lives.
#pragma once

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

// `action(component, args...)` when called, or nothing once the object is destroyed.
template <typename T, typename F>
auto WhileAlive(T& component, F action) {
  engine::Runtime* runtime = &component.gameObject().runtime();
  const long id = component.gameObject().Id();
  return [runtime, id, action = std::move(action)](auto&&... args) {
    engine::GameObject* object = runtime->Alive(id);
    if (T* alive = object ? object->template GetComponent<T>() : nullptr)
      action(*alive, std::forward<decltype(args)>(args)...);
  };
}
