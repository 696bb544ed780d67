/*
 * Exercises the player profile without a server: owned products, friends, VIP time, date text,
 * JSON, local storage and the photo lookup. Products exist twice, as comma-separated text and as a
 * list, and many checks are about keeping the two in step. Tests of plain data build a profile
 * directly, while those that read or write stored data use the StoredProfileTest fixture for fresh
 * stores. The clock is shared by the whole process, so a test that sets it must also restore it.
 */
#include "backend/PlayerProfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ClientStorage.h"
#include "backend/DateText.h"
#include "backend/LocalProfileStore.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"

using engine::Clock;

namespace {

constexpr int64_t kHour = Clock::kTicksPerSecond * 3600;

// Setting the text does not fill the list; GenerateProductsArray has to be called after it.
PlayerProfile WithProducts(std::string products) {
  PlayerProfile p;
  p.products = std::move(products);
  p.GenerateProductsArray();
  return p;
}

// Card_10 begins with Card_1, so a plain text search would wrongly report the shorter name as
// owned.
TEST(PlayerProfileProducts, OwnershipIsAnExactNameInTheList) {
  const auto p = WithProducts("Card_1,Table_3");
  EXPECT_TRUE(p.HasProduct(Product::Table_3));
  EXPECT_TRUE(p.HasProduct(Product::Card_1));
  EXPECT_FALSE(p.HasProduct(Product::Table_1));
  EXPECT_FALSE(WithProducts("Card_10").HasProduct(Product::Card_1));
}

TEST(PlayerProfileProducts, AddProductKeepsTextAndListInStepWithoutDuplicates) {
  struct Case {
    std::string products;
    std::vector<std::string> array;
    std::vector<Product> added;
    std::string wantProducts;
  };
  const Case cases[] = {
      {"", {}, {Product::Card_2}, "Card_2"},
      {"", {}, {Product::Card_1, Product::Card_1}, "Card_1"},
      {"Card_1,Table_3",
       {},
       {Product::Table_3, Product::VIP_30_Days},
       "Card_1,Table_3,VIP_30_Days"},
      // A list granted on the device while the text was still empty is kept.
      {"", {"Messages_2"}, {Product::ChangeName}, "Messages_2,ChangeName"},
  };
  // In the third case the text holds Card_1 and Table_3 while the list is still empty. Adding
  // Table_3 changes nothing in the text, and adding VIP_30_Days appends it; the list must end with
  // all three names.
  for (const auto& c : cases) {
    PlayerProfile p;
    p.products = c.products;
    p.productsArray = c.array;
    for (auto product : c.added) p.AddProduct(product);
    EXPECT_EQ(p.products, c.wantProducts);
    // The wanted list is generated from the wanted text, so the check fails if either form gets
    // ahead of the other.
    PlayerProfile fresh = WithProducts(c.wantProducts);
    EXPECT_EQ(p.productsArray, fresh.productsArray) << c.wantProducts;
  }
}

// An empty text does not mean that nothing is owned: the list may hold products kept only on the
// device, and clearing it would lose them.
TEST(PlayerProfileProducts, AnEmptyTextLeavesTheListAlone) {
  PlayerProfile p;
  p.productsArray = {"VIP_7_Days"};
  p.GenerateProductsArray();
  EXPECT_EQ(p.productsArray, std::vector<std::string>{"VIP_7_Days"});
}

TEST(PlayerProfileFriends, EachFriendOnceAndOnlyTheFirstOccurrenceRemoved) {
  PlayerProfile p;
  p.AddFriend(4);
  p.AddFriend(9);
  p.AddFriend(4);
  EXPECT_EQ(p.friends_ids, (std::vector<int>{4, 9}));
  p.RemoveFriend(7);
  EXPECT_EQ(p.friends_ids, (std::vector<int>{4, 9}));
  // AddFriend refuses repeats, so the double entry is assigned directly. Removing 3 takes the
  // first one and leaves {5,3}, and HasFriend(3) is still true.
  p.friends_ids = {3, 5, 3};
  p.RemoveFriend(3);
  EXPECT_EQ(p.friends_ids, (std::vector<int>{5, 3}));
  EXPECT_TRUE(p.HasFriend(3));

  auto a = std::make_shared<PlayerProfile>(), b = std::make_shared<PlayerProfile>();
  a->id = 12;
  b->id = 2;
  // The ids follow the order of the given profiles and are not sorted. The old list is replaced,
  // so an empty argument clears it.
  p.GenerateFriendsArray({a, b});
  EXPECT_EQ(p.friends_ids, (std::vector<int>{12, 2}));
  p.GenerateFriendsArray({});
  EXPECT_TRUE(p.friends_ids.empty());
}

TEST(PlayerProfileVip, RemainingWholeDaysTruncateTowardZero) {
  const int64_t now = Clock::TicksFromDate(2026, 6, 15, 12);
  // A fixed time keeps the offsets exact; with the real clock, 24 hours could shrink to just under
  // a day between two lines.
  Clock::UseManual(now);
  struct Case {
    int64_t offset;
    int days;
  };
  // 36 hours are 1.5 days and give 1. Both 12 hours left and 12 hours past give 0, so 0 alone does
  // not tell whether the VIP time has ended.
  const Case cases[] = {
      {36 * kHour, 1}, {-12 * kHour, 0}, {-72 * kHour, -3}, {12 * kHour, 0}, {-24 * kHour, -1},
  };
  for (const auto& c : cases) {
    PlayerProfile p;
    p.vipExpirayDateTicks = now + c.offset;
    EXPECT_EQ(p.GetVipRemainingDays(), c.days) << c.offset / kHour << " hours";
  }
  // An expiry that was never set gives -1, not the huge negative count of days since year 1.
  PlayerProfile never;
  EXPECT_EQ(never.GetVipRemainingDays(), -1);
  Clock::UseReal();
}

TEST(PlayerProfileVip, DateStringIsDayMonthYearWithoutLeadingZeros) {
  PlayerProfile p;
  // Zero ticks stand for the first day of year 1, hence this text for an unset expiry.
  EXPECT_EQ(p.VipExpirayDateString(), "1-1-1");
  p.vipExpirayDateTicks = Clock::TicksFromDate(2025, 3, 5, 23, 59);
  EXPECT_EQ(p.VipExpirayDateString(), "5-3-2025");
  // What the client sends reads back as the same day.
  EXPECT_EQ(ParseDateTimeTicks("5-3-2025"), Clock::TicksFromDate(2025, 3, 5));
}

TEST(DateText, ServerFormsReadAndNonsenseRefused) {
  struct Case {
    const char* text;
    std::optional<int64_t> ticks;
  };
  // Year-first and day-first dates are both read. Fractions of a second are dropped, and a
  // trailing Z does not shift the time. 2024 is a leap year and 2025 is not, so 29 February is
  // accepted once and refused once. Refusal is nullopt, which cannot be mistaken for zero ticks.
  const Case cases[] = {
      {"2025-03-05", Clock::TicksFromDate(2025, 3, 5)},
      {"2025-03-05T14:07:09", Clock::TicksFromDate(2025, 3, 5, 14, 7, 9)},
      {"2025-03-05T14:07:09.250Z", Clock::TicksFromDate(2025, 3, 5, 14, 7, 9)},
      {"2025-03-05 14:07", Clock::TicksFromDate(2025, 3, 5, 14, 7)},
      {"29-2-2024", Clock::TicksFromDate(2024, 2, 29)},
      {"29-2-2025", std::nullopt},
      {"2025-13-01", std::nullopt},
      {"tomorrow", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDateTimeTicks(c.text), c.ticks) << c.text;
}

TEST(PlayerProfileJson, KeysAreFieldNamesUnknownIgnoredMissingDefaulted) {
  // A null text reads as empty, and ProfilePhoto is skipped although a field has that name,
  // because it holds a loaded sprite and not saved data.
  auto p = PlayerProfile::FromJson(
      R"({"id":7,"name":"Sara","money":150,"vipExpirayDateTicks":638765000000000000,)"
      R"("friends_ids":[1,2],"images_urls":["http://a/1.png"],"unknown":{"x":[1]},)"
      R"("created_at":null,"ProfilePhoto":"ignored"})");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->id, 7);
  EXPECT_EQ(p->name, "Sara");
  EXPECT_EQ(p->money, 150);
  EXPECT_EQ(p->vipExpirayDateTicks, 638765000000000000);
  EXPECT_EQ(p->friends_ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(p->images_urls, std::vector<std::string>{"http://a/1.png"});
  EXPECT_EQ(p->jewelery, 0);
  EXPECT_TRUE(p->created_at.empty());
  EXPECT_TRUE(p->ProfilePhoto.IsNone());
  EXPECT_EQ(p->Images.size(), static_cast<size_t>(PlayerProfile::kImageSlots));

  // Every field comes back from its own JSON form.
  PlayerProfile full = *p;
  full.email = "s@x.org";
  full.password = "pw";
  full.access_token = "tok";
  full.products = "Card_2,Table_1";
  full.GenerateProductsArray();
  full.fcm_token = "push";
  full.withdrawCount = 3;
  auto again = PlayerProfile::FromJson(full.ToJson());
  ASSERT_TRUE(again);
  // Comparing the two JSON texts covers all written fields at once, including those filled in
  // above.
  EXPECT_EQ(again->ToJson(), full.ToJson());
  EXPECT_EQ(full.ToJson().find("\"id\""), 1u);  // declaration order: id first
}

TEST(PlayerProfileJson, BadInputIsRefusedWhole) {
  // One bad field refuses the whole profile, so no half-read copy is used. 4294967296 is 2 to the
  // power 32, one more than 32 bits can hold; cut down to that size it would silently become 0.
  for (const char* text : {"", "[1,2]", "{\"money\":\"many\"}", "{\"id\":1e40}",
                           "{\"friends_ids\":[\"a\"]}", "{\"money\":4294967296}", "{\"id\":"})
    EXPECT_FALSE(PlayerProfile::FromJson(text)) << text;
}

// The test framework builds a new fixture object for each test, so no stored profile passes from
// one test to the next.
struct StoredProfileTest : ::testing::Test {
  testing_backend::ClientStorage storage;

  static void Store(const PlayerProfile& p) { p.SaveLocalPlayerProfile(); }
};

TEST_F(StoredProfileTest, AFreshInstallPlaysAsAGuestWithStartingMoney) {
  auto guest = PlayerProfile::LoadLocalPlayerProfile();
  EXPECT_EQ(guest->name, "Guest");
  EXPECT_EQ(guest->money, 4000);
  EXPECT_EQ(guest->totalMoney, 4000);
  EXPECT_EQ(guest->id, 0);
  // The guest's starting values are made up on loading and must not count as saved data that could
  // flow into a server profile.
  PlayerProfile server;
  server.AddLocallySavedInfo();  // nothing stored: nothing changes
  EXPECT_TRUE(server.productsArray.empty());
}

TEST_F(StoredProfileTest, LocallyKeptProductsAndVipFillOnlyWhatTheServerCopyLacks) {
  PlayerProfile stored;
  stored.productsArray = {"VIP_7_Days"};
  stored.vipExpirayDateTicks = 5555;
  Store(stored);

  // The list is filled from the stored copy but the products text stays empty, so the two forms
  // differ here on purpose.
  PlayerProfile empty;
  empty.AddLocallySavedInfo();
  EXPECT_EQ(empty.productsArray, std::vector<std::string>{"VIP_7_Days"});
  EXPECT_TRUE(empty.products.empty());
  EXPECT_EQ(empty.vipExpirayDateTicks, 5555);

  // A profile with its own products and expiry keeps both; the stored values are not merged in.
  PlayerProfile own = WithProducts("Card_3");
  own.vipExpirayDateTicks = 42;
  own.AddLocallySavedInfo();
  EXPECT_EQ(own.productsArray, std::vector<std::string>{"Card_3"});
  EXPECT_EQ(own.vipExpirayDateTicks, 42);
}

TEST_F(StoredProfileTest, CredentialsNeverReachThePreferenceFileOrTheLog) {
  const std::string password = "Sesame-Open-9431";
  const std::string token = "tok-7f3a9c0e5b21d4";
  std::vector<std::string> changed;
  // Records each key that is announced as changed. Saving must announce only the profile record,
  // with no extra key for the credentials.
  auto sub = Orvane::Save::SavedPrefs::OnChangePrefernces.Subscribe(
      [&](const std::string& key) { changed.push_back(key); });

  PlayerProfile p;
  p.id = 3;
  p.name = "Omar";
  p.password = password;
  p.access_token = token;
  p.money = 900;
  p.SaveAdditionalData();
  engine::Log::Write(p.ToJson(PlayerProfile::JsonForm::Logged, 4));
  // The handler refers to a local vector while the event is static, so it has to be removed before
  // this test ends.
  Orvane::Save::SavedPrefs::OnChangePrefernces.Unsubscribe(sub);
  EXPECT_EQ(changed, std::vector<std::string>{"PlayerProfileJson"});

  // Read back, the own profile has its credentials again.
  auto loaded = PlayerProfile::LoadLocalPlayerProfile();
  EXPECT_EQ(loaded->password, password);
  EXPECT_EQ(loaded->access_token, token);
  EXPECT_EQ(loaded->money, 900);

  const std::string storedText = prefs::PreferenceStore::Get().GetString("PlayerProfileJson");
  // The password key is still written, but with an empty value; the real one is joined again on
  // loading.
  EXPECT_NE(storedText.find("\"password\":\"\""), std::string::npos);
  // Searches the raw bytes of the file, which would also reveal a secret stored under some other
  // key.
  std::ifstream in(storage.PrefsFile(), std::ios::binary);
  const std::string file(std::istreambuf_iterator<char>(in), {});
  // Without this check an empty or unwritten file would pass the search for secrets below.
  ASSERT_NE(file.find("Omar"), std::string::npos);  // the record itself is there
  for (const auto& secret : {password, token}) {
    EXPECT_EQ(file.find(secret), std::string::npos) << secret;
    for (const auto& line : engine::Log::Lines())
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }

  PlayerProfile::DeleteLocalPlayerProfile();
  auto afterLogout = PlayerProfile::LoadLocalPlayerProfile();
  EXPECT_EQ(afterLogout->name, "Guest");
  // Logging out must remove the stored password as well as the record.
  EXPECT_EQ(secure::CredentialStore::Get().GetSecret(LocalProfileStore::kPasswordSecret),
            std::nullopt);
}

// Broken stored text leads to the guest profile and a log line, so a damaged record does not stop
// the game from starting.
TEST_F(StoredProfileTest, AnUnreadableStoredProfileCountsAsNone) {
  prefs::PreferenceStore::Get().SetString("PlayerProfileJson", "{not json");
  EXPECT_EQ(PlayerProfile::LoadLocalPlayerProfile()->name, "Guest");
  EXPECT_TRUE(engine::Log::Contains("stored profile is not readable"));
}

// Exactly one of the three callbacks runs, and it runs before GetProfilePhoto returns, as the
// counters are read straight after.
TEST(PlayerProfilePhoto, WithoutUrlOrCacheOnlyNotFoundIsCalled) {
  int success = 0, error = 0, notFound = 0;
  PlayerProfile p;
  p.GetProfilePhoto([&](auto&) { ++success; }, [&](auto&) { ++error; }, [&] { ++notFound; });
  EXPECT_EQ(success, 0);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(notFound, 1);
  // With a sprite already present no download is needed. The comparison adds 1 only if the
  // callback receives that same sprite, so success also proves which picture was handed over.
  p.ProfilePhoto = engine::Sprite{"download:http://x/p.png"};
  p.profile_photo_url = "http://x/p.png";
  p.GetProfilePhoto([&](const engine::Sprite& s) { success += s == p.ProfilePhoto; },
                    [&](auto&) { ++error; }, [&] { ++notFound; });
  EXPECT_EQ(success, 1);
  EXPECT_EQ(error, 0);
  p.GetProfilePhoto(nullptr, nullptr, nullptr);  // absent callbacks are skipped
}

}  // namespace
