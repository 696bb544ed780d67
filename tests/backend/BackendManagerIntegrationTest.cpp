// The backend client against a real majlis-backend on loopback.
#include <gtest/gtest.h>

#include <memory>

#include "BackendFixture.h"
#include "BackendServer.h"
#include "foundation/save/Prefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/http/DownloadedPictures.h"
#include "platform/prefs/PreferenceStore.h"

using namespace testing_backend;

namespace {

// Every account here uses this password, which lets the log test search for it.
const std::string kPassword = "correct-horse-42";
// A real 1x1 grey PNG: the server reads a picture's header before it keeps it.
const std::string kPng = std::string(
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\0\0\0\0\x3a\x7e\x9b\x55\0\0\0\x0a"
    "IDAT\x78\x9c\x63\x60\0\0\0\x02\0\x01\x48\xaf\xa4\x71\0\0\0\0IEND\xae\x42\x60\x82",
    67);

// One server process serves the whole suite, while each test gets a new runtime, client and
// storage from the fixture. Accounts, rooms and scores left by earlier tests therefore stay on the
// server, and a test must not assume that it is alone there.
class BackendIntegrationTest : public BackendFixture {
 protected:
  static void SetUpTestSuite() { server = std::make_unique<BackendServer>(MAJLIS_BACKEND_EXE); }
  static void TearDownTestSuite() { server.reset(); }

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test uses a client that was
    // never started.
    ASSERT_TRUE(server->Running()) << "majlis-backend did not start";
    StartClient(server->Url());
  }

  static std::string FreshEmail() {
    // The counter separates accounts within this process, and the pid separates them from those of
    // another test process.
    static int n = 0;
    return "player" + std::to_string(++n) + "-" + std::to_string(::getpid()) + "@example.org";
  }

  // The callbacks write into r through its address, so the wait has to come before the return. A
  // failed registration is reported here and gives null, which callers check before they use the
  // profile.
  PlayerProfilePtr Register(const std::string& name, const std::string& email) {
    Outcome<PlayerProfilePtr> r;
    backend->Register(name, email, kPassword, r.OnSuccess(), r.OnError());
    Wait(r);
    EXPECT_TRUE(r.value) << (r.error ? r.error->message : "");
    return r.value.value_or(nullptr);
  }
  PlayerProfilePtr Login(const std::string& email, const std::string& password = kPassword) {
    Outcome<PlayerProfilePtr> r;
    backend->LoginByEmail(email, password, r.OnSuccess(), r.OnError());
    Wait(r);
    EXPECT_TRUE(r.value) << (r.error ? r.error->message : "");
    return r.value.value_or(nullptr);
  }
  // A registered and logged-in account held by the session.
  PlayerProfilePtr Account(const std::string& name) {
    // Registers, logs in and puts the profile into the session, where the client's operations
    // update it. When a test calls this twice, the session holds the account made last.
    const std::string email = FreshEmail();
    Register(name, email);
    auto p = Login(email);
    if (p) bundle->PlayerProfile(p);
    return p;
  }
  // Wait only proves that some callback came; the check after it tells success from an error and
  // prints the error's message.
  void WaitOk(DoneOutcome& o) {
    Wait(o);
    EXPECT_TRUE(o.value) << (o.error ? o.error->message : "");
  }

  static std::unique_ptr<BackendServer> server;
};

std::unique_ptr<BackendServer> BackendIntegrationTest::server;

TEST_F(BackendIntegrationTest, RegisterLoginUpdateAndFetchCarryEveryProfileField) {
  const std::string email = FreshEmail();
  auto registered = Register("Layla", email);
  ASSERT_TRUE(registered);
  EXPECT_TRUE(engine::Log::Contains("username = Layla, email = " + email));
  EXPECT_GT(registered->id, 0);
  EXPECT_EQ(registered->password, kPassword);

  auto p = Login(email);
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->access_token.empty());
  EXPECT_EQ(p->password, kPassword);
  EXPECT_EQ(p->id, registered->id);

  // The numbers all differ, so two fields swapped on the way to the server or back would show up.
  p->name = "Layla Q";
  p->money = 12345;
  p->jewelery = 77;
  p->totalMoney = 99999;
  p->products = "Card_2,Table_1";
  // products was assigned directly, so the array derived from it has to be rebuilt by hand.
  p->GenerateProductsArray();
  p->league_points = 15;
  p->winCount = 8;
  p->loseCount = 3;
  p->withdrawCount = 1;
  p->vipExpirayDateTicks = engine::Clock::TicksFromDate(2031, 3, 5, 18, 30);
  p->fcm_token = "device-token-1";
  int raised = 0;
  // Counts only events that carry this very profile object, so an event with a copy would leave
  // raised at 0.
  backend->OnUpdatePlayerProfile.Subscribe([&](PlayerProfilePtr sent) { raised += sent == p; });
  DoneOutcome update;
  backend->UpdatePlayerProfile(p->access_token, p, update.OnSuccess(), update.OnError());
  WaitOk(update);
  EXPECT_EQ(raised, 1);

  // Compares with literal values, apart from the id, so that a change the client makes to p cannot
  // hide a wrong answer.
  auto expectSame = [&](const PlayerProfile& got) {
    EXPECT_EQ(got.id, p->id);
    EXPECT_EQ(got.name, "Layla Q");
    EXPECT_EQ(got.money, 12345);
    EXPECT_EQ(got.jewelery, 77);
    EXPECT_EQ(got.totalMoney, 99999);
    EXPECT_EQ(got.products, "Card_2,Table_1");
    EXPECT_EQ(got.productsArray, (std::vector<std::string>{"Card_2", "Table_1"}));
    EXPECT_EQ(got.league_points, 15);
    EXPECT_EQ(got.winCount, 8);
    EXPECT_EQ(got.loseCount, 3);
    EXPECT_EQ(got.withdrawCount, 1);
  };
  // The account's own profile is asked for with its token and also carries the e-mail and the
  // device token, which are checked in addition to the common fields.
  Outcome<PlayerProfilePtr> own;
  backend->GetLocalPlayerProfile(p->access_token, own.OnSuccess(), own.OnError());
  Wait(own);
  ASSERT_TRUE(own.value);
  expectSame(**own.value);
  EXPECT_EQ((*own.value)->email, email);
  EXPECT_EQ((*own.value)->fcm_token, "device-token-1");
  EXPECT_EQ((*own.value)->access_token, p->access_token);

  // The same account is fetched by id without a token, so only the fields common to both answers
  // are compared.
  Outcome<PlayerProfilePtr> public_;
  backend->GetPlayerProfile(p->id, public_.OnSuccess(), public_.OnError());
  Wait(public_);
  ASSERT_TRUE(public_.value);
  expectSame(**public_.value);

  // The day of the VIP expiry survives its text round trip and comes back at login.
  auto again = Login(email);
  ASSERT_TRUE(again);
  // The text form is day, month and year without leading zeros, and the 18:30 set above does not
  // appear in it.
  EXPECT_EQ(again->VipExpirayDateString(), "5-3-2031");
  expectSame(*again);
}

TEST_F(BackendIntegrationTest, TheLoginLogNamesEveryKeyButTheCredentials) {
  const std::string email = FreshEmail();
  Register("Hind", email);
  // Cleared after the registration, so the lines searched below come from the login alone.
  engine::Log::Clear();
  auto p = Login(email);
  ASSERT_TRUE(p);
  EXPECT_TRUE(engine::Log::Contains("email:" + email));
  // A new account starts with 4000 money.
  EXPECT_TRUE(engine::Log::Contains("money:4000"));
  EXPECT_TRUE(engine::Log::Contains("\"name\": \"Hind\""));  // the indented profile
  // The secrets are searched for anywhere in a line. The key name is only refused at the start of
  // one, because rfind with position 0 matches nowhere else.
  for (const auto& line : engine::Log::Lines()) {
    EXPECT_EQ(line.find(p->access_token), std::string::npos) << line;
    EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    EXPECT_EQ(line.rfind("access_token:", 0), std::string::npos) << line;
  }
  // A new account is not VIP: its expiry is the moment of login.
  EXPECT_EQ(p->GetVipRemainingDays(), 0);
}

TEST_F(BackendIntegrationTest, FriendsChangeTheSessionProfileOnlyOnSuccess) {
  // The friend's account is made first, because the session must end up holding me for the checks
  // on me->friends_ids to work.
  auto friendProfile = Account("Friend");
  auto me = Account("Me");
  ASSERT_TRUE(friendProfile && me);
  for (int i = 0; i < 2; ++i) {  // adding twice keeps one id
    DoneOutcome add;
    backend->AddFriend(me->access_token, friendProfile->id, add.OnSuccess(), add.OnError());
    WaitOk(add);
  }
  // The client adds the id to the session's profile itself; nothing has been fetched again at this
  // point.
  EXPECT_EQ(me->friends_ids, std::vector<int>{friendProfile->id});

  // Emptied so that the list can only be filled again by the fetch itself.
  me->friends_ids.clear();
  Outcome<std::vector<PlayerProfilePtr>> friends;
  backend->GetFriends(me->access_token, friends.OnSuccess(), friends.OnError());
  Wait(friends);
  ASSERT_TRUE(friends.value);
  ASSERT_EQ(friends.value->size(), 1u);
  EXPECT_EQ(friends.value->at(0)->name, "Friend");
  EXPECT_EQ(me->friends_ids, std::vector<int>{friendProfile->id});

  // The login fetches the friends by itself, without callbacks.
  auto relogged = Login(me->email);
  bundle->PlayerProfile(relogged);
  ASSERT_TRUE(testing_http::PumpUntil(runtime, [&] { return !relogged->friends_ids.empty(); }));

  // A bad token is answered with 401, and the session's list must then still hold the friend.
  DoneOutcome refused;
  backend->RemoveFriend("not-a-token", friendProfile->id, refused.OnSuccess(), refused.OnError());
  Wait(refused);
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->request.status, 401);
  EXPECT_FALSE(refused.error->message.empty());
  EXPECT_EQ(relogged->friends_ids, std::vector<int>{friendProfile->id});

  DoneOutcome removed;
  // The token comes from the first login, yet the id disappears from relogged, because that is the
  // profile the session now holds.
  backend->RemoveFriend(me->access_token, friendProfile->id, removed.OnSuccess(),
                        removed.OnError());
  WaitOk(removed);
  EXPECT_TRUE(relogged->friends_ids.empty());
}

TEST_F(BackendIntegrationTest, LeagueOperationsReadTheirAnswers) {
  auto me = Account("Leaguer");
  ASSERT_TRUE(me);
  Outcome<JoinLeagueData> joined;
  backend->JoinLeague(LeagueType::NORMAL, me->access_token, joined.OnSuccess(), joined.OnError());
  Wait(joined);
  ASSERT_TRUE(joined.value) << joined.error->message;
  EXPECT_FALSE(joined.value->room_code.empty());
  EXPECT_TRUE(engine::Log::Contains("JoinLeague_Coroutine : response = {"));

  Outcome<std::string> room;
  backend->GetLeagueRoom(me->access_token, room.OnSuccess(), room.OnError());
  Wait(room);
  // Asking for the room later must give the code that joining returned.
  EXPECT_EQ(room.value, joined.value->room_code);
  EXPECT_TRUE(engine::Log::Contains("room_code:" + joined.value->room_code));

  Outcome<int> count;
  backend->GetLeaguePlayersCount(me->access_token, count.OnSuccess(), count.OnError());
  Wait(count);
  // No other test in this file joins the normal league, so this account is the only player
  // counted.
  EXPECT_EQ(count.value, 1);

  DoneOutcome left;
  backend->LeaveLeague(LeagueType::NORMAL, me->access_token, left.OnSuccess(), left.OnError());
  WaitOk(left);
}

TEST_F(BackendIntegrationTest, AdminLeaguesSetTheSessionAndJoinARoom) {
  auto me = Account("Organised");
  ASSERT_TRUE(me);
  Outcome<AdminLeagueInfo> info;
  backend->GetAdminLeagues(me->access_token, info.OnSuccess(), info.OnError());
  Wait(info);
  ASSERT_TRUE(info.value);
  EXPECT_EQ(info.value->code, BackendServer::kLeagueCode);  // the first of two
  EXPECT_EQ(info.value->title, "Winter Cup");
  // The fetch returns the league to the caller and also stores it in the session.
  EXPECT_EQ(bundle->AdminLeagueInfo.code, BackendServer::kLeagueCode);

  int roomJoins = 0;
  // A single function that the client calls to enter the league's room, in addition to the success
  // callback.
  backend->JoinAdminLeagueRoom = [&] { ++roomJoins; };
  // The wrong code goes first, while the session flag is still false, so the checks after it show
  // that a refusal neither sets the flag nor enters a room.
  DoneOutcome wrong;
  backend->JoinAdminLeague(me->access_token, "NO-SUCH", wrong.OnSuccess(), wrong.OnError());
  Wait(wrong);
  EXPECT_TRUE(wrong.error);
  EXPECT_FALSE(bundle->AdminLeague);
  EXPECT_EQ(roomJoins, 0);

  DoneOutcome join;
  backend->JoinAdminLeague(me->access_token, BackendServer::kLeagueCode, join.OnSuccess(),
                           join.OnError());
  WaitOk(join);
  EXPECT_TRUE(bundle->AdminLeague);
  EXPECT_EQ(roomJoins, 1);
}

TEST_F(BackendIntegrationTest, VipRoomsAndMembership) {
  auto me = Account("Host");
  ASSERT_TRUE(me);
  RoomInfo room;
  // The account id makes the code unique on the shared server, so the room can be picked out of
  // the list below.
  room.room_code = "Host" + std::to_string(me->id);
  room.prize_amount = 3000;
  room.tax = 1000;
  room.card_cover = 2;
  room.table_cover = 1;
  // Both operations are tried before the account has a membership, and both must end in the error
  // callback.
  DoneOutcome notVip, expired;
  backend->CreateVIPRoom(me->access_token, room, notVip.OnSuccess(), notVip.OnError());
  Wait(notVip);
  ASSERT_TRUE(notVip.error);
  EXPECT_EQ(notVip.error->message, "You are not a VIP member");
  backend->CheckVipExpirayDate(me->access_token, expired.OnSuccess(), expired.OnError());
  Wait(expired);
  ASSERT_TRUE(expired.error);
  EXPECT_TRUE(engine::Log::Contains(expired.error->request.body));  // logged after the callback

  // Moving the expiry into the future changes only the local profile, so it is sent to the server
  // before the same room is requested again.
  me->vipExpirayDateTicks = engine::Clock::TicksFromDate(2031, 3, 5);
  DoneOutcome becameVip, created;
  backend->UpdatePlayerProfile(me->access_token, me, becameVip.OnSuccess(), becameVip.OnError());
  WaitOk(becameVip);
  backend->CreateVIPRoom(me->access_token, room, created.OnSuccess(), created.OnError());
  WaitOk(created);

  Outcome<std::vector<RoomInfo>> rooms;
  backend->GetVIPRooms(me->access_token, rooms.OnSuccess(), rooms.OnError());
  Wait(rooms);
  ASSERT_TRUE(rooms.value);
  // Searched by code, since the list may hold other rooms. The pointer refers into rooms.value,
  // which must not change while found is in use.
  const RoomInfo* found = nullptr;
  for (const auto& r : *rooms.value)
    if (r.room_code == room.room_code) found = &r;
  ASSERT_TRUE(found);
  EXPECT_EQ(found->prize_amount, 3000);
  EXPECT_EQ(found->tax, 1000);
  EXPECT_EQ(found->card_cover, 2);
  EXPECT_EQ(found->table_cover, 1);
  // Fatal, because front() on an empty list is undefined.
  ASSERT_FALSE(found->Players().empty());
  EXPECT_EQ(found->Players().front()->id, me->id);

  DoneOutcome check;
  backend->CheckVipExpirayDate(me->access_token, check.OnSuccess(), check.OnError());
  WaitOk(check);
}

TEST_F(BackendIntegrationTest, PicturesUploadedForTheAccountComeBackAsItsPhoto) {
  const std::string email = FreshEmail();
  Register("Pic", email);
  auto me = Login(email);
  ASSERT_TRUE(me);
  DoneOutcome upload;
  // This call takes the picture as raw bytes, while AddUserImage below takes it as text; both must
  // add a picture to the account.
  backend->UploadFile(me->access_token, kPng, upload.OnSuccess(), upload.OnError());
  WaitOk(upload);
  DoneOutcome added;
  backend->AddUserImage(me->access_token,
                        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGNgAAAAAgABSK+"
                        "kcQAAAABJRU5ErkJggg==",
                        added.OnSuccess(), added.OnError());
  WaitOk(added);

  // A new login reads the account as the server now holds it, so the checks do not depend on what
  // the uploads did to me.
  auto again = Login(email);
  ASSERT_TRUE(again);
  ASSERT_EQ(again->images_urls.size(), 2u);
  // The picture added last becomes the profile photo.
  EXPECT_EQ(again->profile_photo_url, again->images_urls.back());

  Outcome<engine::Sprite> first, second;
  // The third callback is for a profile without a photo URL, so being called here is a failure.
  again->GetProfilePhoto(first.OnSuccess(), first.OnError(), [] { FAIL() << "has a URL"; });
  Wait(first);
  ASSERT_TRUE(first.value) << first.error->message;
  EXPECT_EQ(again->ProfilePhoto, *first.value);
  EXPECT_TRUE(http::DownloadedPictures::Bytes(*first.value));
  // The second request is served from the cache, at once.
  again->GetProfilePhoto(second.OnSuccess(), second.OnError(), nullptr);
  // There is no Wait before this, so the callback must have run inside the call. first.value is
  // known to be set, so an outcome that is still empty fails the comparison.
  EXPECT_EQ(second.value, first.value);

  Outcome<engine::Sprite> missing;
  // A picture that does not exist must end in the error callback, and the request's error text
  // must also reach the log.
  backend->GetImage(server->Url() + "/no/such/picture.png", missing.OnSuccess(), missing.OnError());
  Wait(missing);
  ASSERT_TRUE(missing.error);
  EXPECT_TRUE(engine::Log::Contains("ERROR >>> " + missing.error->request.error));
}

TEST_F(BackendIntegrationTest, MarkersCouponsNotificationsAndLeaderboards) {
  auto me = Account("Marker");
  ASSERT_TRUE(me);
  DoneOutcome saved;
  // Both coordinates are exact in binary, so they can be compared with == after their trip to the
  // server and back.
  backend->SaveMarker(me->access_token, MapMarker{1.5f, -2.25f, "home"}, saved.OnSuccess(),
                      saved.OnError());
  WaitOk(saved);
  Outcome<std::vector<MapMarker>> markers;
  backend->GetMarkers(me->access_token, markers.OnSuccess(), markers.OnError());
  Wait(markers);
  ASSERT_TRUE(markers.value);
  ASSERT_EQ(markers.value->size(), 1u);
  EXPECT_EQ(markers.value->at(0).x, 1.5f);
  EXPECT_EQ(markers.value->at(0).y, -2.25f);
  EXPECT_EQ(markers.value->at(0).label, "home");

  const std::string couponKey = Orvane::Save::ToString(Orvane::Save::Prefs::CouponCode);
  DoneOutcome badCoupon;
  backend->CheckCoupon(me->access_token, "NOPE", badCoupon.OnSuccess(), badCoupon.OnError());
  Wait(badCoupon);
  EXPECT_TRUE(badCoupon.error);
  // A refused coupon must not be remembered. The key can be expected to be missing because each
  // test has storage of its own.
  EXPECT_FALSE(prefs::PreferenceStore::Get().HasKey(couponKey));
  DoneOutcome coupon;
  backend->CheckCoupon(me->access_token, BackendServer::kCoupon, coupon.OnSuccess(),
                       coupon.OnError());
  WaitOk(coupon);
  // Once the server accepts the coupon, the client keeps its code in the preferences.
  EXPECT_EQ(prefs::PreferenceStore::Get().GetString(couponKey), BackendServer::kCoupon);

  // Both operations are started before either is waited for. Each has its own outcome, so it does
  // not matter which answer comes first.
  DoneOutcome sale, notes;
  backend->AddDiscountProduct(me->access_token, Product::Money_2000, 3, BackendServer::kCoupon,
                              sale.OnSuccess(), sale.OnError());
  backend->GetNotifications(me->access_token, notes.OnSuccess(), notes.OnError());
  WaitOk(sale);
  WaitOk(notes);

  Outcome<std::vector<PlayerProfilePtr>> top, around;
  backend->GetLeaderoard(100, top.OnSuccess(), top.OnError());
  backend->GetLeaderboardAroundPlayer(me->id, 2, around.OnSuccess(), around.OnError());
  Wait(top);
  Wait(around);
  ASSERT_TRUE(top.value && around.value);
  EXPECT_FALSE(top.value->empty());
  // Other tests' accounts share the leaderboard, so the test only asks that this player is
  // somewhere in the answer, not at which place.
  bool meAround = false;
  for (auto& p : *around.value) meAround |= p->id == me->id;
  EXPECT_TRUE(meAround);
}

TEST_F(BackendIntegrationTest, AWrongPasswordGivesTheServersMessageAndChangesNothing) {
  const std::string email = FreshEmail();
  Register("Careful", email);
  Outcome<PlayerProfilePtr> login;
  backend->LoginByEmail(email, "wrong-password", login.OnSuccess(), login.OnError());
  Wait(login);
  ASSERT_TRUE(login.error);
  // The error callback alone must run, without a profile beside it.
  EXPECT_FALSE(login.value);
  EXPECT_EQ(login.error->request.status, 401);
  EXPECT_EQ(login.error->message, "Wrong e-mail or password");
  // No profile is saved after the refused login. As Register ran before it in the same storage,
  // this also shows that registering alone saves none.
  EXPECT_FALSE(prefs::PreferenceStore::Get().HasKey("PlayerProfileJson"));
}

TEST_F(BackendIntegrationTest, TwoOperationsStartedInOneFrameBothCallTheirOwnCallbacks) {
  auto me = Account("Busy");
  ASSERT_TRUE(me);
  Outcome<PlayerProfilePtr> own;
  Outcome<std::vector<PlayerProfilePtr>> top;
  backend->GetLocalPlayerProfile(me->access_token, own.OnSuccess(), own.OnError());
  backend->GetLeaderoard(5, top.OnSuccess(), top.OnError());
  // One wait covers both operations, so neither gets frames of its own before the other is looked
  // at.
  ASSERT_TRUE(testing_http::PumpUntil(runtime, [&] { return own.Done() && top.Done(); }));
  // Exactly one call each: a second callback or one delivered twice would raise a count above 1.
  EXPECT_EQ(own.calls, 1);
  EXPECT_EQ(top.calls, 1);
  ASSERT_TRUE(own.value && top.value);
  EXPECT_EQ((*own.value)->id, me->id);
}

}  // namespace
