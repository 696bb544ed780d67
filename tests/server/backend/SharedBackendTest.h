// A fixture whose tests share one running backend, started once per suite with
// the suite's `kConfig` and stopped after its last test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "BackendProcess.h"
#include "TestAccounts.h"
#include "TestHttpClient.h"

namespace backend_test {

template <typename Suite>
class SharedBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<BackendProcess>(Suite::kConfig); }
  static void TearDownTestSuite() { server_.reset(); }

  static BackendProcess& Server() { return *server_; }

  TestHttpClient client_{server_->Port()};

 private:
  static inline std::unique_ptr<BackendProcess> server_;
};

}  // namespace backend_test
