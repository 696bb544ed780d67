// A runtime with the backend client and the session state, on storage of its own, and
// helpers that wait for an operation's one callback.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ClientStorage.h"
#include "Pump.h"
#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace testing_backend {

// What one operation called back with.
template <typename T>
struct Outcome {
  std::optional<T> value;
  std::optional<Error> error;
  int calls = 0;
  bool Done() const { return calls > 0; }

  auto OnSuccess() {
    return [this](T v) {
      value = std::move(v);
      ++calls;
    };
  }
  auto OnError() {
    return [this](const Error& e) {
      error = e;
      ++calls;
    };
  }
};

struct Nothing {};
struct DoneOutcome : Outcome<Nothing> {
  auto OnSuccess() {
    return [this] {
      value = Nothing{};
      ++calls;
    };
  }
};

class BackendFixture : public ::testing::Test {
 protected:
  void StartClient(const std::string& url) {
    backend = &runtime.CreateObject("BackendManager").AddComponent<BackendManager>(url);
    bundle = &runtime.CreateObject("Bundle").AddComponent<Bundle>();
  }
  template <typename O>
  void Wait(const O& outcome) {
    ASSERT_TRUE(testing_http::PumpUntil(runtime, [&] { return outcome.Done(); }))
        << "no callback arrived";
  }

  ClientStorage storage;
  engine::Runtime runtime;
  BackendManager* backend = nullptr;
  Bundle* bundle = nullptr;
};

}  // namespace testing_backend
