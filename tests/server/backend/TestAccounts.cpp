/*
 * Creates accounts through the registration endpoint and builds the form lists that tests post
 * back. A profile read from the server goes through ProfileFields, and With or Without then bends
 * one field for a special case. The helpers take and return lists by value, so a caller's base
 * form stays unchanged.
 */
#include "TestAccounts.h"

#include <atomic>

namespace backend_test {

TestAccount RegisterAccount(TestHttpClient& client, const std::string& name, std::string email,
                            const std::string& password) {
  static std::atomic<int> serial{0};
  if (email.empty()) email = "player" + std::to_string(++serial) + "@example.com";
  const Reply reply = client.PostForm("/api/registerAccount",
                                      {{"name", name}, {"email", email}, {"password", password}});
  const auto j = reply.Json();
  if (reply.status != 201 || !j.is_object()) return {};
  return {j["id"].get<int>(), j["access_token"].get<std::string>(), email, password};
}

Fields ProfileFields(const nlohmann::json& p, const std::string& vipExpirayDate) {
  // The defaults cover missing keys only; a key holding another type makes `value` throw.
  auto text = [&](const char* key) { return p.value(key, std::string()); };
  auto number = [&](const char* key) { return std::to_string(p.value(key, 0)); };
  return {{"name", text("name")},
          {"email", text("email")},
          {"money", number("money")},
          {"jewelery", number("jewelery")},
          {"totalMoney", number("totalMoney")},
          {"products", text("products")},
          {"league_points", number("league_points")},
          {"winCount", number("winCount")},
          {"loseCount", number("loseCount")},
          {"withdrawCount", number("withdrawCount")},
          {"vipExpirayDate", vipExpirayDate},
          {"fcm_token", text("fcm_token")}};
}

Fields With(Fields fields, const std::string& name, const std::string& value) {
  for (auto& [key, v] : fields)
    if (key == name) {
      // Changes the first match in place, so the field order is kept.
      v = value;
      return fields;
    }
  fields.emplace_back(name, value);
  return fields;
}

Fields Without(Fields fields, const std::string& name) {
  // Removes each field of that name, not just the first.
  std::erase_if(fields, [&](const auto& f) { return f.first == name; });
  return fields;
}

}  // namespace backend_test
