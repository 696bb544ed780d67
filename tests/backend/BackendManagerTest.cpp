// What the backend client sends and how it reads answers, seen from a loopback responder
// that can answer what the real server never would.
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "LocalResponder.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

using namespace testing_backend;
using testing_http::LocalResponder;
using testing_http::ReceivedRequest;
using testing_http::Reply;

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Each test first gives Answer a handler and only then uses the client, because the client's base
// address comes from the responder. The responder keeps the requests it receives, so a test can
// check both sides of one exchange: the bytes sent, through Last(), and what the callbacks were
// given.
class BackendManagerTest : public BackendFixture {
 protected:
  // Creates the responder before StartClient, since the client needs its address. Until this has
  // run, responder is null and Last() must not be called.
  void Answer(std::function<Reply(const ReceivedRequest&)> handler) {
    responder = std::make_unique<LocalResponder>(std::move(handler));
    StartClient(responder->Url());
  }
  // Returns a copy of the newest request. At least one must have arrived, so tests wait for an
  // outcome first; back() on an empty list is undefined.
  ReceivedRequest Last() const { return responder->Requests().back(); }

  std::unique_ptr<LocalResponder> responder;
};

// The values are picked to show encoding mistakes: a name with spaces and an ampersand, which
// separates form fields, a negative amount and a comma inside products. The password stays unset,
// because one test depends on its absence before setting it.
PlayerProfilePtr SampleProfile() {
  auto p = std::make_shared<PlayerProfile>();
  p->name = "Noor & Co";
  p->email = "noor@example.org";
  p->money = -5;
  p->jewelery = 12;
  p->totalMoney = 300;
  p->products = "Card_2,Table_1";
  p->league_points = 4;
  p->winCount = 5;
  p->loseCount = 6;
  p->withdrawCount = 7;
  p->vipExpirayDateTicks = engine::Clock::TicksFromDate(2025, 3, 5);
  p->fcm_token = "tok";
  return p;
}

// Sends the same profile twice and changes only the password in between, so any difference between
// the two forms comes from that field.
TEST_F(BackendManagerTest, UpdatePlayerProfileSendsItsFieldsInOrderAndThePasswordOnlyWhenSet) {
  Answer([](auto&) { return Reply{}; });
  auto p = SampleProfile();
  DoneOutcome first;
  backend->UpdatePlayerProfile("abc", p, first.OnSuccess(), first.OnError());
  Wait(first);
  // Fields is a vector of pairs, so comparing it checks order and repeats as well as values. The
  // expiry is held as ticks but sent as day-month-year text: 5 March 2025 becomes 5-3-2025.
  const Fields twelve = {{"name", "Noor & Co"},
                         {"email", "noor@example.org"},
                         {"money", "-5"},
                         {"jewelery", "12"},
                         {"totalMoney", "300"},
                         {"products", "Card_2,Table_1"},
                         {"league_points", "4"},
                         {"winCount", "5"},
                         {"loseCount", "6"},
                         {"withdrawCount", "7"},
                         {"vipExpirayDate", "5-3-2025"},
                         {"fcm_token", "tok"}};
  EXPECT_EQ(Last().FormFields(), twelve);
  EXPECT_EQ(Last().target, "/api/updateProfileInfo");
  EXPECT_EQ(Last().Header("Authorization"), "Bearer abc");
  EXPECT_EQ(Last().Header("Accept"), "application/json");

  // The password is expected as a thirteenth field after the others, which keep their places.
  // While it was unset, no empty password field was sent, as the exact match with twelve shows.
  p->password = "s3cret";
  DoneOutcome second;
  backend->UpdatePlayerProfile("abc", p, second.OnSuccess(), second.OnError());
  Wait(second);
  Fields thirteen = twelve;
  thirteen.emplace_back("password", "s3cret");
  EXPECT_EQ(Last().FormFields(), thirteen);
}

// One table covers many operations. Each row makes its call with the token "t" where the operation
// takes one, and lists what must then be on the wire. Only the request is checked here; reading
// the answers is left to the tests below.
TEST_F(BackendManagerTest, EachOperationSendsItsMethodPathFieldsAndHeaders) {
  // One answer serves every row. Its count is quoted text, although the callback of
  // GetLeaguePlayersCount takes an int.
  Answer([](auto&) { return Reply{200, "OK", R"({"data":{"room_code":"r","count":"3"}})"}; });
  struct Case {
    const char* name;
    std::function<void(BackendManager&, DoneOutcome&)> call;
    const char* method;
    const char* target;
    Fields fields;
    bool auth;
    bool accept;
  };
  auto done = [](DoneOutcome& o) { return o.OnSuccess(); };
  const Case cases[] = {
      {"FinishLeague",
       [&](BackendManager& b, DoneOutcome& o) {
         // The ids travel as one field holding a JSON array, "[17,42]", not as a repeated field.
         b.FinishLeague({17, 42}, "room-9", "t", done(o), o.OnError());
       },
       "POST",
       "/api/finishLeague",
       {{"winners_ids", "[17,42]"}, {"room_code", "room-9"}},
       true,
       true},
      {"LeaveLeague",
       [&](BackendManager& b, DoneOutcome& o) {
         // The enum is sent by its name, not its number. This row also expects no Accept header,
         // unlike most of the other POST rows.
         b.LeaveLeague(LeagueType::FAST, "t", done(o), o.OnError());
       },
       "POST",
       "/api/leaveLeague",
       {{"type", "FAST"}},
       true,
       false},
      {"CreateVIPRoom",
       [&](BackendManager& b, DoneOutcome& o) {
         // All five values differ, so two swapped fields would show. The cover of -1 must arrive
         // with its sign.
         RoomInfo r;
         r.room_code = "Ali7";
         r.table_cover = 1;
         r.card_cover = -1;
         r.tax = 100;
         r.prize_amount = 300;
         b.CreateVIPRoom("t", r, done(o), o.OnError());
       },
       "POST",
       "/api/createVipLeague",
       {{"room_code", "Ali7"},
        {"table_cover", "1"},
        {"card_cover", "-1"},
        {"tax", "100"},
        {"prize_amount", "300"}},
       true,
       true},
      {"CheckVipExpirayDate",
       [&](BackendManager& b, DoneOutcome& o) { b.CheckVipExpirayDate("t", done(o), o.OnError()); },
       "POST",
       "/api/checkVipExpirayDate",
       {},
       true,
       true},
      {"SaveMarker",
       [&](BackendManager& b, DoneOutcome& o) {
         // The floats must be written in their shortest form: 0.1f widened to double and printed
         // in full would give 0.10000000149, and -3 must not become -3.0.
         b.SaveMarker("t", MapMarker{0.1f, -3, "a b"}, done(o), o.OnError());
       },
       "POST",
       "/api/setMark",
       {{"x", "0.1"}, {"y", "-3"}, {"label", "a b"}},
       true,
       true},
      {"AddDiscountProduct",
       [&](BackendManager& b, DoneOutcome& o) {
         // The form order differs from the argument order: the coupon is the fourth argument
         // before the callbacks but the first field sent.
         b.AddDiscountProduct("t", Product::VIP_30_Days, 3, "C1", done(o), o.OnError());
       },
       "POST",
       "/api/addProduct",
       {{"coupon", "C1"}, {"product", "VIP_30_Days"}, {"price", "3"}},
       true,
       true},
      {"JoinAdminLeague",
       [&](BackendManager& b, DoneOutcome& o) {
         b.JoinAdminLeague("t", "L1", done(o), o.OnError());
       },
       "POST",
       "/api/joinAdminLeague",
       {{"code", "L1"}},
       true,
       true},
      {"GetNotifications",
       [&](BackendManager& b, DoneOutcome& o) { b.GetNotifications("t", done(o), o.OnError()); },
       "GET",
       "/api/getNotifications",
       {},
       true,
       true},
      {"GetLeaguePlayersCount",
       [&](BackendManager& b, DoneOutcome& o) {
         // This success callback receives an int, so a small lambda drops the number and only
         // marks the outcome as done.
         b.GetLeaguePlayersCount(
             "t", [&o](int) { o.OnSuccess()(); }, o.OnError());
       },
       "GET",
       "/api/player-count",
       {},
       true,
       false},
      {"GetLeaderboardAroundPlayer",
       [&](BackendManager& b, DoneOutcome& o) {
         // No token is passed, which is why the row expects no Authorization header. The two
         // numbers become path segments in argument order, 7 and then 3.
         b.GetLeaderboardAroundPlayer(
             7, 3, [&o](auto) { o.OnSuccess()(); }, [&o](const Error& e) { o.OnError()(e); });
       },
       "GET",
       "/api/leaderboard/between/7/3",
       {},
       false,
       true},
  };
  // The calls run one at a time. Waiting for each outcome before reading Last() makes sure that
  // the request belongs to this row; with overlapping calls it could be another's.
  for (const auto& c : cases) {
    DoneOutcome o;
    c.call(*backend, o);
    Wait(o);
    const auto got = Last();
    EXPECT_EQ(got.method, c.method) << c.name;
    EXPECT_EQ(got.target, c.target) << c.name;
    // GET rows carry their arguments in the path, so the form and its content type are compared
    // for POST only.
    if (got.method == "POST") {
      EXPECT_EQ(got.FormFields(), c.fields) << c.name;
      EXPECT_EQ(got.Header("Content-Type"), "application/x-www-form-urlencoded") << c.name;
    }
    // Presence is checked in both directions, so a token sent where none belongs fails as much as
    // a missing one.
    EXPECT_EQ(got.HasHeader("Authorization"), c.auth) << c.name;
    if (c.auth) EXPECT_EQ(got.Header("Authorization"), "Bearer t") << c.name;
    EXPECT_EQ(got.Header("Accept"), c.accept ? "application/json" : "") << c.name;
  }
}

// The two picture calls differ in form. UploadFile posts raw bytes as a named file to the root
// path, while AddUserImage posts text to an API path, with the data URI prefix put in front by the
// client.
TEST_F(BackendManagerTest, PicturesGoAsMultipartTheUploadWithTheAccountsToken) {
  Answer([](auto&) { return Reply{}; });
  DoneOutcome upload, add;
  backend->UploadFile("tok", "PNGBYTES", upload.OnSuccess(), upload.OnError());
  Wait(upload);
  auto got = Last();
  EXPECT_EQ(got.target, "/");
  EXPECT_EQ(got.Header("Authorization"), "Bearer tok");
  EXPECT_FALSE(got.HasHeader("Accept"));
  // Only this slice of the body is compared, because the multipart boundary around it can vary.
  // The slice runs from the part's headers over the blank line to the bytes, so it also proves
  // that nothing was inserted between them.
  EXPECT_NE(got.body.find("name=\"image\"; filename=\"userImage\"\r\n"
                          "Content-Type: multipart/form-data\r\n\r\nPNGBYTES\r\n"),
            std::string::npos)
      << got.body;

  backend->AddUserImage("tok", "QUJD", add.OnSuccess(), add.OnError());
  Wait(add);
  got = Last();
  EXPECT_EQ(got.target, "/api/addUserImage");
  EXPECT_EQ(got.Header("Accept"), "application/json");
  EXPECT_NE(got.body.find("name=\"image\"\r\n\r\ndata:image/png;base64,QUJD\r\n"),
            std::string::npos)
      << got.body;
}

// The user id in the path selects one of five answers, which lets a single handler produce every
// kind of failure.
TEST_F(BackendManagerTest, FailedAnswersBecomeErrorsWithTheServersOrTheTransportsText) {
  Answer([](const ReceivedRequest& r) {
    if (r.target == "/api/leaderboard/users/1")
      return Reply{401, "Unauthorized", R"({"message":"Token expired","code":7})"};
    if (r.target == "/api/leaderboard/users/2") return Reply{500, "Internal Server Error", ""};
    if (r.target == "/api/leaderboard/users/3")
      return Reply{502, "Bad Gateway", "<html>bad</html>", "text/html"};
    if (r.target == "/api/leaderboard/users/4") return Reply{404, "Not Found", R"({"other":1})"};
    return Reply{200, "OK", "not json"};
  });
  struct Case {
    int id;
    long status;
    std::string message;
  };
  // The rows show where the text comes from. A JSON body with a message wins, as in row 1. An
  // empty or non-JSON body falls back to the status line, rows 2 and 3. A JSON body without a
  // message gives an empty text, row 4, not the status line. Row 5 is a 200 whose body is not
  // JSON, which still counts as a failure.
  const Case cases[] = {
      {1, 401, "Token expired"},
      {2, 500, "HTTP/1.1 500 Internal Server Error"},
      {3, 502, "HTTP/1.1 502 Bad Gateway"},
      {4, 404, ""},
      {5, 200, "The server's answer could not be read"},
  };
  for (const auto& c : cases) {
    Outcome<PlayerProfilePtr> o;
    backend->GetPlayerProfile(c.id, o.OnSuccess(), o.OnError());
    Wait(o);
    // ASSERT stops the test here, because the checks below dereference error. The call count of 1
    // rules out a second callback for the same request.
    ASSERT_TRUE(o.error) << c.id;
    EXPECT_FALSE(o.value) << c.id;
    EXPECT_EQ(o.calls, 1) << c.id;
    EXPECT_EQ(o.error->request.status, c.status) << c.id;
    EXPECT_EQ(o.error->message, c.message) << c.id;
  }
}

// A status of 200 is not enough for joining: without a data object the call must end in the error
// callback. The token in the header picks the answer, so both cases share one handler.
TEST_F(BackendManagerTest, JoinLeagueWithoutDataIsAnError) {
  Answer([](const ReceivedRequest& r) {
    return r.Header("Authorization") == "Bearer with-message"
               ? Reply{200, "OK", R"({"message":"League is full"})"}
               : Reply{200, "OK", R"({"status":"ok"})"};
  });
  struct Case {
    const char* token;
    const char* message;
  };
  // The server's message is passed on when there is one; otherwise the text is empty. The status
  // stays 200 in both cases, so callers cannot tell this failure by the status.
  for (const Case c : {Case{"with-message", "League is full"}, Case{"without", ""}}) {
    Outcome<JoinLeagueData> o;
    backend->JoinLeague(LeagueType::FAST, c.token, o.OnSuccess(), o.OnError());
    Wait(o);
    ASSERT_TRUE(o.error) << c.token;
    EXPECT_EQ(o.error->message, c.message);
    EXPECT_EQ(o.error->request.status, 200);
  }
  EXPECT_TRUE(engine::Log::Contains(R"(JoinLeague_Coroutine : response = {"status":"ok"})"));
}

// Checks that side effects wait for success. Each of the four calls would change something on a
// good answer: the friend list, the stored coupon, the admin league flag or the update event.
TEST_F(BackendManagerTest, FailuresLeaveTheSessionAndTheStoreAlone) {
  Answer([](auto&) { return Reply{500, "Internal Server Error", R"({"message":"down"})"}; });
  auto me = SampleProfile();
  me->friends_ids = {5};
  // The bundle is given the same shared profile as me, so a change made through the session would
  // be visible in me->friends_ids below.
  bundle->PlayerProfile(me);
  int raised = 0;
  backend->OnUpdatePlayerProfile.Subscribe([&](auto) { ++raised; });
  // All four requests are started before the first wait. Their outcomes must therefore outlive the
  // loop that waits for them.
  DoneOutcome add, coupon, admin, update;
  backend->AddFriend("t", 9, add.OnSuccess(), add.OnError());
  backend->CheckCoupon("t", "C", coupon.OnSuccess(), coupon.OnError());
  backend->JoinAdminLeague("t", "L", admin.OnSuccess(), admin.OnError());
  backend->UpdatePlayerProfile("t", me, update.OnSuccess(), update.OnError());
  for (auto* o : {&add, &coupon, &admin, &update}) {
    Wait(*o);
    ASSERT_TRUE(o->error);
    EXPECT_EQ(o->error->message, "down");
  }
  // Only the friend from before the call is left; 9 was not added ahead of the answer and then
  // kept.
  EXPECT_EQ(me->friends_ids, std::vector<int>{5});
  EXPECT_FALSE(prefs::PreferenceStore::Get().HasKey("CouponCode"));
  EXPECT_FALSE(bundle->AdminLeague);
  EXPECT_EQ(raised, 0);
}

// With null callbacks there is no outcome to wait for, so the test runs frames until both effects
// are seen. It also shows that a null callback is skipped, not called.
TEST_F(BackendManagerTest, WithoutCallbacksTheSuccessEffectsStillHappen) {
  Answer([](auto&) { return Reply{}; });
  auto me = SampleProfile();
  bundle->PlayerProfile(me);
  int raised = 0;
  backend->OnUpdatePlayerProfile.Subscribe([&](auto) { ++raised; });
  backend->UpdatePlayerProfile("t", me, nullptr, nullptr);
  backend->AddFriend("t", 31, nullptr, nullptr);
  ASSERT_TRUE(testing_http::PumpUntil(runtime, [&] { return raised == 1 && me->HasFriend(31); }));
}

// Two logins get different answers: the first has pictures and an expiry text, the second has
// neither. Comparing them shows both the preferred source and the fallback for the photo and the
// expiry.
TEST_F(BackendManagerTest, LoginTakesThePhotoFromTheLastPictureAndTheExpiryFromItsText) {
  // Counts logins only. Friends requests return before the increment; otherwise the one that
  // follows the first login could use up a number and the second login would get the wrong answer.
  int call = 0;
  Answer([&call](const ReceivedRequest& r) {
    if (r.target == "/api/getFriends") return Reply{200, "OK", R"({"data":{"friends":[]}})"};
    ++call;
    if (call == 1)
      return Reply{
          200, "OK",
          R"({"id":3,"access_token":"T","images_urls":["http://a/1","http://a/2","http://a/3"],)"
          R"("profile_photo_url":"http://old","vipExpirayDate":"2030-01-02T03:04:05"})"};
    return Reply{200, "OK", R"({"id":3,"access_token":"T","profile_photo_url":"http://old"})"};
  });
  const int64_t loginTime = engine::Clock::TicksFromDate(2026, 1, 1, 10);
  // Fixes the clock at a known start, so that the expiry taken from the login time can be compared
  // with a number.
  engine::Clock::UseManual(loginTime);
  Outcome<PlayerProfilePtr> withPictures, without;
  backend->LoginByEmail("a@b.c", "pw", withPictures.OnSuccess(), withPictures.OnError());
  Wait(withPictures);
  backend->LoginByEmail("a@b.c", "pw", without.OnSuccess(), without.OnError());
  Wait(without);
  // Put back before the ASSERT below, which returns at once on failure and would leave the manual
  // clock to later tests.
  engine::Clock::UseReal();
  ASSERT_TRUE(withPictures.value && without.value);
  // The last of three pictures wins, even over the profile_photo_url in the same answer. Without
  // pictures that field is used as it is.
  EXPECT_EQ((*withPictures.value)->profile_photo_url, "http://a/3");
  EXPECT_EQ((*withPictures.value)->vipExpirayDateTicks,
            engine::Clock::TicksFromDate(2030, 1, 2, 3, 4, 5));
  EXPECT_EQ((*without.value)->profile_photo_url, "http://old");
  // No expiry text: the moment of the login (the manual clock moves with the frames).
  const int64_t ticks = (*without.value)->vipExpirayDateTicks;
  // The expiry must lie between the login time and 60 seconds after it, which leaves room for the
  // frames that passed while waiting.
  EXPECT_GE(ticks, loginTime);
  EXPECT_LT(ticks, loginTime + 60 * engine::Clock::kTicksPerSecond);
  // The answer holds no password, so this value can only come from the argument of the login call.
  EXPECT_EQ((*without.value)->password, "pw");
  // Each login asks for the friends by itself, with the new token.
  ASSERT_TRUE(testing_http::PumpUntil(runtime, [&] { return responder->Requests().size() == 4; }));
  // The four requests are two logins and one friends request for each. A friends request follows
  // its own login, so the last one can only be a friends request.
  EXPECT_EQ(responder->Requests().back().target, "/api/getFriends");
  EXPECT_EQ(responder->Requests().back().Header("Authorization"), "Bearer T");
}

// Friends lie one level deeper, under data.friends, while the leagues are an array directly under
// data. Both requests run together and are told apart by their path.
TEST_F(BackendManagerTest, GetFriendsAndAdminLeaguesReadNestedData) {
  Answer([](const ReceivedRequest& r) {
    if (r.target == "/api/getFriends")
      return Reply{200, "OK", R"({"data":{"friends":[{"id":4,"products":"Card_1"},{"id":9}]}})"};
    return Reply{200, "OK",
                 R"({"message":"ok","data":[{"title":"A","code":"1"},{"title":"B","code":"2"}]})"};
  });
  auto me = SampleProfile();
  // Starts with ids that are not in the answer, to show that the list is replaced by {4,9} and not
  // extended.
  me->friends_ids = {1, 2, 3};
  bundle->PlayerProfile(me);
  Outcome<std::vector<PlayerProfilePtr>> friends;
  Outcome<AdminLeagueInfo> league;
  backend->GetFriends("t", friends.OnSuccess(), friends.OnError());
  backend->GetAdminLeagues("t", league.OnSuccess(), league.OnError());
  Wait(friends);
  Wait(league);
  ASSERT_TRUE(friends.value && league.value);
  EXPECT_EQ(me->friends_ids, (std::vector<int>{4, 9}));
  // Having the product shows that the products text of a friend was also turned into its list.
  EXPECT_TRUE(friends.value->at(0)->HasProduct(Product::Card_1));
  // Of the two leagues only the first is used. It reaches the callback and is also kept in the
  // bundle.
  EXPECT_EQ(league.value->code, "1");
  EXPECT_EQ(bundle->AdminLeagueInfo.title, "A");
  EXPECT_TRUE(engine::Log::Contains("message:ok"));
}

// The device holds extra data for account 5. Profiles are then fetched for 5, for 6 and by token,
// and only those of account 5 may receive it.
TEST_F(BackendManagerTest, OnlyTheOwnAccountTakesTheLocallyKeptProductsAndVipTime) {
  Answer([](const ReceivedRequest& r) {
    // Answers with the id from the end of the path, so each caller gets the account it asked for.
    // The token request ends in profileInfo and carries no id; it is answered as account 5.
    const std::string id = r.target.substr(r.target.rfind('/') + 1);
    return Reply{200, "OK", R"({"id":)" + (id == "profileInfo" ? "5" : id) + R"(,"products":""})"};
  });
  PlayerProfile stored;
  stored.id = 5;
  // The server's answers have an empty products text and no expiry, so a filled list or the value
  // 777 can only come from this stored copy.
  stored.productsArray = {"VIP_7_Days"};
  stored.vipExpirayDateTicks = 777;
  stored.SaveLocalPlayerProfile();

  Outcome<PlayerProfilePtr> own, other, byToken;
  backend->GetPlayerProfile(5, own.OnSuccess(), own.OnError());
  backend->GetPlayerProfile(6, other.OnSuccess(), other.OnError());
  backend->GetLocalPlayerProfile("tok-5", byToken.OnSuccess(), byToken.OnError());
  Wait(own);
  Wait(other);
  Wait(byToken);
  ASSERT_TRUE(own.value && other.value && byToken.value);
  EXPECT_EQ((*own.value)->productsArray, std::vector<std::string>{"VIP_7_Days"});
  EXPECT_EQ((*own.value)->vipExpirayDateTicks, 777);
  // Account 6 must stay empty, or looking at another player would show this device's purchases as
  // theirs.
  EXPECT_TRUE((*other.value)->productsArray.empty());
  EXPECT_EQ((*other.value)->vipExpirayDateTicks, 0);
  EXPECT_EQ((*byToken.value)->productsArray, std::vector<std::string>{"VIP_7_Days"});
  // The answer has no access_token; the client puts the token it was called with into the profile.
  EXPECT_EQ((*byToken.value)->access_token, "tok-5");
}

// Builds its own runtime, because the fixture's tests need a responder and this one needs a port
// where nobody listens.
TEST(BackendManagerStandalone, NoServerListeningCallsTheErrorCallbackWithTheTransportsText) {
  // Declared before the runtime so that it is destroyed after it; the stores are then still
  // installed while the runtime's objects go away.
  ClientStorage storage;
  engine::Runtime runtime;
  auto& backend = runtime.CreateObject("BackendManager")
                      .AddComponent<BackendManager>(
                          "http://127.0.0.1:" + std::to_string(testing_http::UnusedPort()) + "/");
  // A second manager must not take over S, which keeps pointing to the first. Its object is gone
  // once frames have run, as the last check shows.
  auto& duplicate = runtime.CreateObject("Again").AddComponent<BackendManager>("http://x");
  (void)duplicate;
  EXPECT_EQ(BackendManager::S, &backend);
  EXPECT_NE(backend.server_url().back(), '/');  // paths are appended to it

  Outcome<PlayerProfilePtr> o;
  backend.LoginByEmail("a@b.c", "pw", o.OnSuccess(), o.OnError());
  ASSERT_TRUE(testing_http::PumpUntil(runtime, [&] { return o.Done(); }));
  ASSERT_TRUE(o.error);
  // With no HTTP answer there is no status line or body to read, so the message must be the
  // transport's own error text.
  EXPECT_TRUE(o.error->request.networkError);
  EXPECT_FALSE(o.error->message.empty());
  EXPECT_EQ(o.error->message, o.error->request.error);
  EXPECT_EQ(runtime.Find("Again"), nullptr);
}

}  // namespace
