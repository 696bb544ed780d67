// Every grant against a real majlis-backend on loopback: what the server stores and what
// the device keeps, for an account and for a guest, and the roads of a stopped backend.
#include <gtest/gtest.h>

#include <memory>

#include "BackendServer.h"
#include "EconomyFixture.h"
#include "backend/LocalProfileStore.h"
#include "economy/Bundle.h"
#include "economy/StoreMenu.h"
#include "foundation/save/Prefs.h"
#include "platform/engine/Clock.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/InputField.h"

using namespace testing_backend;
using namespace testing_economy;

namespace {

const std::string kPassword = "correct-horse-42";
// Expiry dates are compared in clock ticks, so a day is expressed in them too.
constexpr int64_t kDay = engine::Clock::kTicksPerSecond * 60 * 60 * 24;
constexpr int kStartingMoney = 4000;

// The counter keeps addresses apart within one process and the process id keeps apart those of
// separate processes, so registering does not meet an address that is already taken.
std::string FreshEmail() {
  static int n = 0;
  return "buyer" + std::to_string(++n) + "-" + std::to_string(::getpid()) + "@example.org";
}

// Gives "" when no coupon was saved, so a test can compare the result directly.
std::string SavedCoupon() {
  return prefs::PreferenceStore::Get().GetString(
      Orvane::Save::ToString(Orvane::Save::Prefs::CouponCode), "");
}

// Adds a real account to the economy session. The grants under test change the profile held by the
// session, and the helpers then either wait for the counters of the fixture or ask the server for
// its own copy.
class GrantsTest : public EconomyFixture {
 protected:
  // A registered, logged-in account held by the session, on `server`.
  PlayerProfilePtr Account() {
    const std::string email = FreshEmail();
    Outcome<PlayerProfilePtr> reg, login;
    backend->Register("Buyer", email, kPassword, reg.OnSuccess(), reg.OnError());
    // The login needs the account to exist, so registration has to finish first.
    Wait(reg);
    backend->LoginByEmail(email, kPassword, login.OnSuccess(), login.OnError());
    Wait(login);
    EXPECT_TRUE(login.value) << (login.error ? login.error->message : "");
    auto p = login.value.value_or(nullptr);
    // The session gets the same object that is returned, so a test can see what a grant did to it
    // through its own pointer.
    if (p) bundle->PlayerProfile(p);
    return p;
  }
  // Fetches the profile anew by its token, so the result shows what the server stored and not what
  // the device holds. On failure it records the error and returns an empty profile, which lets the
  // caller go on reading fields without a null check.
  PlayerProfilePtr OnServer(const PlayerProfilePtr& p) {
    Outcome<PlayerProfilePtr> r;
    backend->GetLocalPlayerProfile(p->access_token, r.OnSuccess(), r.OnError());
    Wait(r);
    EXPECT_TRUE(r.value) << (r.error ? r.error->message : "");
    return r.value.value_or(std::make_shared<PlayerProfile>());
  }
  // The count is the total since the test began, not the number of new updates: the second grant
  // of a test waits for 2.
  void AwaitUpdates(int count) {
    ASSERT_TRUE(PumpUntil([&] { return updates >= count; })) << "updates: " << updates;
  }
  // Counts openings of the error dialog from the start of the test, in the same way as
  // AwaitUpdates.
  void AwaitErrors(int count) {
    ASSERT_TRUE(PumpUntil([&] { return errorsShown >= count; })) << "errors: " << errorsShown;
  }
};

class GrantsOnBackendTest : public GrantsTest {
 protected:
  // One server process serves all tests of this suite and keeps their accounts, which is why
  // Account() registers a new address each time.
  static void SetUpTestSuite() { server = std::make_unique<BackendServer>(MAJLIS_BACKEND_EXE); }
  static void TearDownTestSuite() { server.reset(); }
  void SetUp() override {
    ASSERT_TRUE(server->Running()) << "majlis-backend did not start";
    StartSession(server->Url());
  }
  static std::unique_ptr<BackendServer> server;
};
std::unique_ptr<BackendServer> GrantsOnBackendTest::server;

TEST_F(GrantsOnBackendTest, EveryGrantOfAnAccountIsStoredOnTheServer) {
  auto p = Account();
  ASSERT_TRUE(p);
  // One at a time: each update carries the whole profile.
  store->GiveMoney(960);
  AwaitUpdates(1);
  store->GiveJewelry(105);
  AwaitUpdates(2);
  store->GiveVIP(30);
  AwaitUpdates(3);
  // Pays with the jewelry granted above, so it has to come after that grant: 105 - 40 leaves 65.
  store->BuyProductWithGameCurrency(Product::Card_2, 40);
  AwaitUpdates(4);

  auto s = OnServer(p);
  EXPECT_EQ(s->money, kStartingMoney + 960);
  EXPECT_EQ(s->totalMoney, kStartingMoney + 960);
  EXPECT_EQ(s->jewelery, 105 - 40);
  EXPECT_EQ(s->products, "Card_2");
  // Checks just that the server sent at least four characters of a date, since the exact day
  // depends on when the test runs.
  EXPECT_EQ(s->vipExpirayDate.substr(0, 4).size(), 4u) << s->vipExpirayDate;
  EXPECT_TRUE(engine::Log::Contains("Success >> "));
  // VIP time and items are kept on the device too, so a server copy without them yet is merged.
  auto stored = LocalProfileStore::Load();
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->HasProduct(Product::Card_2));
  // The period was counted from a moment slightly before this line, so the comparison allows an
  // hour of difference (a day divided by 24).
  EXPECT_NEAR(static_cast<double>(stored->vipExpirayDateTicks - engine::Clock::NowTicks()),
              30.0 * kDay, kDay / 24.0);
  EXPECT_EQ(errorsShown, 0);
}

TEST_F(GrantsOnBackendTest, AGuestKeepsEveryGrantOnTheDeviceAndSendsNothing) {
  bundle->IsGuest(true);
  store->GiveMoney(960);
  store->GiveJewelry(41);
  store->GiveVIP(7);
  store->BuyProductWithGameCurrency(Product::Card_1, 20);
  // There is no event to wait for when nothing is sent, so time has to pass before the counters
  // can prove it.
  Settle();
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(errorsShown, 0);  // no update without a token, so no refusal to take anything back

  auto stored = LocalProfileStore::Load();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->money, kStartingMoney + 960);
  EXPECT_EQ(stored->totalMoney, kStartingMoney + 960);
  // 41 - 20 = 21, the same amount the reloaded profile must show below.
  EXPECT_EQ(stored->jewelery, 41 - 20);
  EXPECT_TRUE(stored->HasProduct(Product::Card_1));
  // Seven days were granted; asking for more than six leaves room for the time the test takes.
  EXPECT_GT(stored->vipExpirayDateTicks, engine::Clock::NowTicks() + 6 * kDay);
  // The guest's next run starts from what was kept.
  bundle->IsGuest(true);
  EXPECT_EQ(bundle->PlayerProfile()->jewelery, 21);
}

TEST_F(GrantsOnBackendTest, ACheckedCouponTurnsPurchasesToTheDiscountAndAWrongOneChangesNothing) {
  auto p = Account();
  ASSERT_TRUE(p);
  auto& menu = runtime.CreateObject("StoreMenu").AddComponent<StoreMenu>();
  menu.CouponCode_Input = &runtime.CreateObject("Coupon").AddComponent<ui::InputField>();
  store->StoreMenu = &menu;

  menu.CouponCode_Input->text(BackendServer::kCoupon);
  menu.CheckCouponCode();
  // An accepted coupon raises neither a profile update nor an error, so the saved preference
  // itself is polled.
  ASSERT_TRUE(PumpUntil([] { return SavedCoupon() == BackendServer::kCoupon; }));

  menu.CouponCode_Input->text("NO-SUCH-COUPON");
  menu.CheckCouponCode();
  // The refusal arrives as an error message. Waiting for it makes sure the reply was handled
  // before the saved coupon is compared.
  AwaitErrors(1);
  EXPECT_FALSE(ShownError().empty());
  EXPECT_EQ(SavedCoupon(), BackendServer::kCoupon);

  // With the coupon checked, the server accepts the report of a discounted sale.
  store->GiveMoney(2000);
  AwaitUpdates(1);
  DoneOutcome report;
  // The store sends its own report without handing the outcome to the test, so the same call is
  // made here directly, where success or error can be read.
  backend->AddDiscountProduct(p->access_token, Product::Money_2000, 0, BackendServer::kCoupon,
                              report.OnSuccess(), report.OnError());
  Wait(report);
  EXPECT_TRUE(report.value) << (report.error ? report.error->message : "");
}

TEST_F(GrantsOnBackendTest, AGuestChecksNoCoupon) {
  bundle->IsGuest(true);
  auto& menu = runtime.CreateObject("StoreMenu").AddComponent<StoreMenu>();
  menu.CouponCode_Input = &runtime.CreateObject("Coupon").AddComponent<ui::InputField>();
  menu.CouponCode_Input->text(BackendServer::kCoupon);
  menu.CheckCouponCode();
  Settle();
  EXPECT_EQ(SavedCoupon(), "");
  EXPECT_EQ(errorsShown, 0);
}

// The account is made on a server that then stops: every update fails in transport.
class GrantsWithBackendStoppedTest : public GrantsTest {
 protected:
  // The server is a local variable: it lives long enough to create the account and is destroyed
  // when SetUp returns. The client keeps the address, so the requests of the test body find nobody
  // there. Account() therefore has to be called here and not in the test.
  void SetUp() override {
    auto server = std::make_unique<BackendServer>(MAJLIS_BACKEND_EXE);
    ASSERT_TRUE(server->Running()) << "majlis-backend did not start";
    StartSession(server->Url());
    profile = Account();
    ASSERT_TRUE(profile);
  }
  PlayerProfilePtr profile;
};

TEST_F(GrantsWithBackendStoppedTest, EveryFailureIsShownAndNothingIsLostOrHalfDone) {
  // Each step waits for its own error before the next grant starts, so a later failure cannot be
  // mistaken for an earlier one.
  store->GiveMoney(960);
  AwaitErrors(1);
  EXPECT_EQ(profile->money, kStartingMoney + 960) << "bought money stays";
  EXPECT_EQ(profile->totalMoney, kStartingMoney + 960);

  store->GiveJewelry(105);
  AwaitErrors(2);
  EXPECT_EQ(profile->jewelery, 105) << "bought jewelry stays";

  store->GiveVIP(30);
  AwaitErrors(3);
  EXPECT_GT(profile->vipExpirayDateTicks, engine::Clock::NowTicks() + 29 * kDay);
  ASSERT_TRUE(LocalProfileStore::Load());
  // The expiry kept on the device has to equal the one in memory, so the bought period survives a
  // restart although the server never heard of it.
  EXPECT_EQ(LocalProfileStore::Load()->vipExpirayDateTicks, profile->vipExpirayDateTicks);

  store->BuyProductWithGameCurrency(Product::Card_2, 40);
  // Has to be checked before frames run, because the failure that takes the card out again is
  // handled while pumping.
  EXPECT_TRUE(profile->HasProduct(Product::Card_2));  // optimistic while the update travels
  AwaitErrors(4);
  // The price of 40 is taken from 105 when buying and returned when the update fails. Bought
  // money, jewelry and VIP time stay, but an exchange of jewelry for an item is undone on both
  // sides.
  EXPECT_EQ(profile->jewelery, 105) << "the charge is given back";
  EXPECT_FALSE(profile->HasProduct(Product::Card_2)) << "and the item taken out";
  EXPECT_EQ(profile->products, "");
  EXPECT_EQ(updates, 0);
}

}  // namespace
