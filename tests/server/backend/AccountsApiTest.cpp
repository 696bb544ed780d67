// Registration, login, tokens, the own profile and its update, over real HTTP.
#include <thread>

#include "SharedBackendTest.h"

namespace backend_test {
namespace {

class AccountsApiTest : public SharedBackendTest<AccountsApiTest> {
 public:
  // The registration test expects this amount back as both money and totalMoney, so change the two
  // together.
  static constexpr const char* kConfig = R"({"starting_money": 4000})";

 protected:
  // Only the token selects the profile here; the other members of the account are not sent. That
  // lets the login test pass an account built by hand around a second token.
  nlohmann::json Profile(const TestAccount& a) {
    return client_.Get("/api/profileInfo", a.token).Json();
  }
};

TEST_F(AccountsApiTest, RegistrationAnswersTheProfileWithAFreshTokenAndNoSecrets) {
  const Reply reply = client_.PostForm(
      "/api/registerAccount",
      {{"name", "Layla"}, {"email", "layla@example.com"}, {"password", "open-sesame"}});
  // A refusal has to stop the test here, because the lines below read keys that an error answer
  // need not have, and reading a missing key of a const JSON object is undefined.
  ASSERT_EQ(reply.status, 201) << reply.body;
  const auto p = reply.Json();
  EXPECT_GT(p["id"].get<int>(), 0);
  EXPECT_EQ(p["name"], "Layla");
  EXPECT_EQ(p["email"], "layla@example.com");
  EXPECT_EQ(p["money"], 4000);
  EXPECT_EQ(p["totalMoney"], 4000);
  // An empty string stands for no VIP date; an update that sends one gets the same value back.
  EXPECT_EQ(p["vipExpirayDate"], "");
  EXPECT_EQ(p["images_urls"], nlohmann::json::array());
  EXPECT_FALSE(p["access_token"].get<std::string>().empty());
  EXPECT_FALSE(p.contains("password"));
  // This searches the raw body instead of one key, so an encoded Argon2 hash, which carries the
  // algorithm's name, would be noticed under whatever field it appeared.
  EXPECT_EQ(reply.body.find("argon2"), std::string::npos);
  // The token works, and the profile by token carries no token.
  const auto own = client_.Get("/api/profileInfo", p["access_token"]).Json();
  EXPECT_EQ(own["id"], p["id"]);
  EXPECT_FALSE(own.contains("access_token"));
}

TEST_F(AccountsApiTest, RegistrationRefusesBadInput) {
  RegisterAccount(client_, "First", "taken@example.com");
  struct Case {
    Fields fields;
    int status;
    const char* message;
  };
  // A missing field answers 400, a field with an unusable value 422, and a clash with a stored
  // account 409. The bytes C2 85 are valid UTF-8 for the control character U+0085, so that name
  // fails on the control character and not on its encoding. Its literal is split because the b
  // would otherwise be read as another hex digit of the escape. The password 12345 is one byte
  // under the minimum of 6.
  const Case kCases[] = {
      {{{"email", "a@b.co"}, {"password", "secret-1"}}, 400, "Missing field: name"},
      {{{"name", ""}, {"email", "a@b.co"}, {"password", "secret-1"}},
       422,
       "name must not be empty"},
      {{{"name",
         "a\xC2\x85"
         "b"},
        {"email", "a@b.co"},
        {"password", "secret-1"}},
       422,
       "name must be valid UTF-8 text without control characters"},
      {{{"name", "A"}, {"email", "not-an-email"}, {"password", "secret-1"}},
       422,
       "email is not a valid e-mail address"},
      {{{"name", "A"}, {"email", "a@b.co"}, {"password", "12345"}},
       422,
       "password must be 6 to 256 bytes long"},
      {{{"name", "A"}, {"email", "TAKEN@example.com"}, {"password", "secret-1"}},
       409,
       "This e-mail is already registered"},
  };
  for (const auto& c : kCases) {
    const Reply reply = client_.PostForm("/api/registerAccount", c.fields);
    EXPECT_EQ(reply.status, c.status) << c.message;
    EXPECT_EQ(reply.Message(), c.message);
  }
}

TEST_F(AccountsApiTest, LoginChecksThePasswordAndIssuesANewToken) {
  const TestAccount a = RegisterAccount(client_, "Omar");
  const Reply ok =
      client_.PostForm("/api/authenticateAccount", {{"email", a.email}, {"password", a.password}});
  ASSERT_EQ(ok.status, 200) << ok.body;
  const std::string token = ok.Json()["access_token"];
  EXPECT_NE(token, a.token);
  // The hand-built account carries the login token, so matching ids prove that both tokens lead to
  // the same account.
  EXPECT_EQ(Profile({a.id, token, a.email, a.password})["id"], a.id);
  EXPECT_EQ(Profile(a)["id"], a.id);  // the registration token stays valid

  // A wrong password and an unknown address must give the same status and the same text, so the
  // answer does not tell whether an address is registered.
  for (const Fields& wrong : {Fields{{"email", a.email}, {"password", "not-it"}},
                              Fields{{"email", "nobody@example.com"}, {"password", a.password}}}) {
    const Reply refused = client_.PostForm("/api/authenticateAccount", wrong);
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.Message(), "Wrong e-mail or password");
  }
}

TEST_F(AccountsApiTest, EveryAuthenticatedEndpointRefusesABadToken) {
  // The list is kept by hand: an endpoint that needs a token is covered only once it has a row
  // here.
  const std::pair<const char*, const char*> kEndpoints[] = {
      {"GET", "/api/profileInfo"},      {"POST", "/api/updateProfileInfo"},
      {"POST", "/api/joinLeague"},      {"POST", "/api/finishLeague"},
      {"GET", "/api/room-code"},        {"POST", "/api/leaveLeague"},
      {"GET", "/api/player-count"},     {"POST", "/api/joinAdminLeague"},
      {"GET", "/api/getAdminLeagues"},  {"POST", "/api/createVipLeague"},
      {"GET", "/api/getVipLeague"},     {"POST", "/api/checkVipExpirayDate"},
      {"POST", "/api/addUserImage"},    {"POST", "/api/setMark"},
      {"GET", "/api/getMarks"},         {"POST", "/api/addFriend"},
      {"POST", "/api/removeFriend"},    {"GET", "/api/getFriends"},
      {"POST", "/api/checkCoupon"},     {"POST", "/api/addProduct"},
      {"GET", "/api/getNotifications"}, {"POST", "/api/logout"},
  };
  for (const auto& [method, path] : kEndpoints) {
    for (const char* token : {"", "not-a-token"}) {
      // No form fields are sent. An endpoint such as leaveLeague answers 400 when a valid token
      // comes without its field, so the 401 here shows that the token is judged first.
      const Reply reply = client_.Send(method, path, "", "", token);
      EXPECT_EQ(reply.status, 401) << method << " " << path << " token '" << token << "'";
      EXPECT_FALSE(reply.Message().empty());
    }
  }
}

TEST_F(AccountsApiTest, ProfileUpdateStoresEveryFieldTheClientSends) {
  const TestAccount a = RegisterAccount(client_, "Sara");
  // Every value differs from a fresh account's, and numbers travel as text. The negative money and
  // league_points must be stored as they are, without being raised to zero.
  const Fields fields = {{"name", "Sara K"},
                         {"email", "sara.k@example.com"},
                         {"money", "-150"},
                         {"jewelery", "41"},
                         {"totalMoney", "9000"},
                         {"products", "Card_2,Table_1,ChangeName"},
                         {"league_points", "-1"},
                         {"winCount", "7"},
                         {"loseCount", "3"},
                         {"withdrawCount", "2"},
                         {"vipExpirayDate", "5-3-2030"},
                         {"fcm_token", "device-token-1"}};
  const Reply reply = client_.PostForm("/api/updateProfileInfo", fields, a.token);
  ASSERT_EQ(reply.status, 200) << reply.body;
  const auto p = Profile(a);
  EXPECT_EQ(p["name"], "Sara K");
  EXPECT_EQ(p["email"], "sara.k@example.com");
  EXPECT_EQ(p["money"], -150);
  EXPECT_EQ(p["jewelery"], 41);
  EXPECT_EQ(p["totalMoney"], 9000);
  EXPECT_EQ(p["products"], "Card_2,Table_1,ChangeName");
  EXPECT_EQ(p["league_points"], -1);
  EXPECT_EQ(p["winCount"], 7);
  EXPECT_EQ(p["loseCount"], 3);
  EXPECT_EQ(p["withdrawCount"], 2);
  // The client's day-month-year form comes back as an ISO time at midnight: 5-3-2030 is the fifth
  // of March.
  EXPECT_EQ(p["vipExpirayDate"], "2030-03-05T00:00:00");
  EXPECT_EQ(p["fcm_token"], "device-token-1");
}

TEST_F(AccountsApiTest, VipDateAcceptsBothFormsAndTheClientsNeverDate) {
  const TestAccount a = RegisterAccount(client_, "Vip");
  // The order of the rows matters: 1-1-1 follows a stored date in 2031, so its empty result shows
  // that the old date is really cleared.
  const struct {
    const char* sent;
    const char* stored;
  } kCases[] = {{"5-3-2030", "2030-03-05T00:00:00"},
                {"2031-12-24T18:30:00", "2031-12-24T18:30:00"},
                {"1-1-1", ""},
                {"", ""}};
  for (const auto& c : kCases) {
    // The profile is read again in each round and sent back with only the date replaced, so the
    // other fields keep their current values.
    const Reply r =
        client_.PostForm("/api/updateProfileInfo", ProfileFields(Profile(a), c.sent), a.token);
    ASSERT_EQ(r.status, 200) << c.sent << ": " << r.body;
    EXPECT_EQ(Profile(a)["vipExpirayDate"], c.stored) << c.sent;
  }
}

TEST_F(AccountsApiTest, ARefusedUpdateChangesNothing) {
  const TestAccount a = RegisterAccount(client_, "Careful");
  const TestAccount other = RegisterAccount(client_, "Other");
  const auto before = Profile(a);
  // Each case below also carries this valid change of money. If a refused update were applied in
  // part, 777 would show up in the final comparison.
  const Fields good = With(ProfileFields(before), "money", "777");
  struct Case {
    Fields fields;
    int status;
  };
  // Numbers that do not parse, or do not fit as 99999999999 does not fit 32 bits, count as
  // malformed and give 400, like a missing field. Well-formed values that break a rule give 422:
  // an unknown product, an empty name after the last comma, or the 31st of February. An address
  // owned by the other account gives 409.
  const Case kCases[] = {
      {With(good, "money", "12abc"), 400},
      {With(good, "winCount", "99999999999"), 400},
      {Without(good, "fcm_token"), 400},
      {With(good, "products", "Card_1,Dragon_9"), 422},
      {With(good, "products", "Card_1,"), 422},
      {With(good, "vipExpirayDate", "31-2-2030"), 422},
      {With(good, "name", ""), 422},
      {With(good, "email", other.email), 409},
      {With(good, "password", "short"), 422},
  };
  for (const auto& c : kCases) {
    const Reply r = client_.PostForm("/api/updateProfileInfo", c.fields, a.token);
    EXPECT_EQ(r.status, c.status) << r.body;
    EXPECT_FALSE(r.Message().empty());
  }
  // The whole profile is compared once, after all the refusals, so a change to a field that no
  // case names would be found too.
  EXPECT_EQ(Profile(a), before);
}

TEST_F(AccountsApiTest, PasswordChangesOnlyWhenSent) {
  const TestAccount a = RegisterAccount(client_, "Pass");
  // Only the status is returned, though a successful call also opens one more session for the
  // account.
  auto login = [&](const std::string& password) {
    return client_
        .PostForm("/api/authenticateAccount", {{"email", a.email}, {"password", password}})
        .status;
  };
  // These fields hold no password, so the first update shows that leaving it out keeps the old
  // one.
  const Fields fields = ProfileFields(Profile(a));
  ASSERT_EQ(client_.PostForm("/api/updateProfileInfo", fields, a.token).status, 200);
  EXPECT_EQ(login(a.password), 200);
  ASSERT_EQ(
      client_.PostForm("/api/updateProfileInfo", With(fields, "password", a.password), a.token)
          .status,
      200);
  EXPECT_EQ(login(a.password), 200);
  ASSERT_EQ(
      client_.PostForm("/api/updateProfileInfo", With(fields, "password", "brand-new"), a.token)
          .status,
      200);
  EXPECT_EQ(login("brand-new"), 200);
  // The new password must replace the old one, not work beside it.
  EXPECT_EQ(login(a.password), 401);
}

TEST_F(AccountsApiTest, APasswordChangeEndsEveryOtherSession) {
  const TestAccount a = RegisterAccount(client_, "Careful");
  // A second login gives the same account another session, which stands for one held on a
  // different device.
  const std::string stolen =
      client_.PostForm("/api/authenticateAccount", {{"email", a.email}, {"password", a.password}})
          .Json()["access_token"];
  const Fields fields = ProfileFields(Profile(a));
  // The client sends the unchanged password with every update: no session ends.
  ASSERT_EQ(
      client_.PostForm("/api/updateProfileInfo", With(fields, "password", a.password), a.token)
          .status,
      200);
  // This check must come before the real change: it shows that the later 401 is caused by a new
  // password and not by just any update that carries one.
  EXPECT_EQ(client_.Get("/api/profileInfo", stolen).status, 200);

  ASSERT_EQ(
      client_.PostForm("/api/updateProfileInfo", With(fields, "password", "changed-it"), a.token)
          .status,
      200);
  EXPECT_EQ(client_.Get("/api/profileInfo", stolen).status, 401);
  EXPECT_EQ(client_.Get("/api/profileInfo", a.token).status, 200);  // the changing session stays
}

TEST_F(AccountsApiTest, ALogoutEndsItsOwnSessionOnly) {
  const TestAccount a = RegisterAccount(client_, "Leaving");
  // The second session is opened before the logout, so that its survival can be checked
  // afterwards.
  const std::string second =
      client_.PostForm("/api/authenticateAccount", {{"email", a.email}, {"password", a.password}})
          .Json()["access_token"];
  EXPECT_EQ(client_.PostForm("/api/logout", {}, a.token).status, 200);
  EXPECT_EQ(client_.Get("/api/profileInfo", a.token).status, 401);
  // A logout needs a live session itself, so repeating it with the ended token is refused and not
  // quietly accepted.
  EXPECT_EQ(client_.PostForm("/api/logout", {}, a.token).status, 401);
  EXPECT_EQ(client_.Get("/api/profileInfo", second).status, 200);
}

TEST_F(AccountsApiTest, VipCheckFollowsTheExpiryWithADayOfGrace) {
  const TestAccount a = RegisterAccount(client_, "Member");
  // A new account has no expiry date, and that counts as not being a VIP.
  EXPECT_EQ(client_.PostForm("/api/checkVipExpirayDate", {}, a.token).status, 403);
  // Both dates lie decades apart from each other and far from the present, so a small error in the
  // machine's clock cannot change the result. They also use the ISO form without a time.
  const struct {
    const char* expiry;
    int status;
  } kCases[] = {{"2099-01-01", 200}, {"2001-01-01", 403}};
  for (const auto& c : kCases) {
    ASSERT_EQ(
        client_.PostForm("/api/updateProfileInfo", ProfileFields(Profile(a), c.expiry), a.token)
            .status,
        200);
    EXPECT_EQ(client_.PostForm("/api/checkVipExpirayDate", {}, a.token).status, c.status)
        << c.expiry;
  }
}

// The short token lifetime needs a fixture of its own, because kConfig belongs to the class and
// the tests above need their tokens to last.
class ExpiringTokenTest : public SharedBackendTest<ExpiringTokenTest> {
 public:
  static constexpr const char* kConfig = R"({"token_ttl_seconds": 1})";
};

TEST_F(ExpiringTokenTest, AnExpiredTokenGets401) {
  const TestAccount a = RegisterAccount(client_, "Brief");
  // Without a real account the 401 below would prove nothing, since a bad token gets the same
  // status.
  ASSERT_NE(a.id, 0);
  // The wait is more than twice the lifetime of one second, which leaves room for times that are
  // counted in whole seconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  const Reply r = client_.Get("/api/profileInfo", a.token);
  EXPECT_EQ(r.status, 401);
  EXPECT_EQ(r.Message(), "Invalid or expired access token");
}

}  // namespace
}  // namespace backend_test
