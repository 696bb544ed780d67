// Accounts made through the real endpoints, and the profile form the client sends.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "TestHttpClient.h"

namespace backend_test {

struct TestAccount {
  int id = 0;
  std::string token;
  std::string email;
  std::string password;
};

// Registers a new account (a unique e-mail when `email` is empty); fails the
// calling test through the returned id 0 when registration is refused.
TestAccount RegisterAccount(TestHttpClient& client, const std::string& name, std::string email = "",
                            const std::string& password = "secret-pass");

// The twelve profile fields in the client's order, from `profile` (a profile
// JSON as the server returns it) with `vipExpirayDate` as given.
Fields ProfileFields(const nlohmann::json& profile, const std::string& vipExpirayDate = "");

// Replaces the value of `name` in `fields` (appends it when absent).
Fields With(Fields fields, const std::string& name, const std::string& value);
Fields Without(Fields fields, const std::string& name);

}  // namespace backend_test
