// The discounted-sale report of a real-money grant while a coupon is saved, as the
// backend receives it.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "LocalResponder.h"
#include "foundation/save/Prefs.h"
#include "platform/prefs/PreferenceStore.h"

using testing_http::LocalResponder;
using testing_http::Reply;

namespace {

// The responder is both the backend and the witness: the client is pointed at its address, a grant
// goes through StoreManager, and Reports() then picks the coupon reports out of the requests it
// kept. The profile gets a token by hand, so no login request is needed.
class DiscountReportTest : public testing_economy::EconomyFixture {
 protected:
  void SetUp() override {
    StartSession(responder.Url());
    auto p = std::make_shared<PlayerProfile>();
    p->access_token = "token";
    bundle->PlayerProfile(p);
  }
  // The form fields of every discount report the server received.
  std::vector<std::vector<std::pair<std::string, std::string>>> Reports() const {
    std::vector<std::vector<std::pair<std::string, std::string>>> out;
    for (const auto& r : responder.Requests())
      if (r.target == "/api/addProduct") out.push_back(r.FormFields());
    return out;
  }
  // Answers with a default Reply whatever is asked. As a member it exists before SetUp runs, which
  // needs its address.
  LocalResponder responder{[](auto&) { return Reply{}; }};
};

TEST_F(DiscountReportTest, TheReportCarriesTheRateTimesThePriceTruncated) {
  struct Case {
    const char* name;
    const char* coupon;
    float price;
    const char* reported;  // nullptr: nothing reported
  };
  // The reported price is rate times price with the fraction cut off: 10.0 * 0.3 gives 3, and 4.99
  // * 0.3 = 1.497 gives 1.
  const Case cases[] = {
      {"10.0 at 0.3", "SAVE30", 10.0f, "3"},
      {"4.99 at 0.3", "SAVE30", 4.99f, "1"},
      {"no saved coupon", "", 10.0f, nullptr},
  };
  // The responder keeps its requests through the whole loop, so a case is judged by how many
  // reports it adds.
  size_t before = 0;
  for (const auto& c : cases) {
    prefs::PreferenceStore::Get().SetString(Orvane::Save::ToString(Orvane::Save::Prefs::CouponCode),
                                            c.coupon);
    store->MoneyProducts = {{"Money_2000", Product::Money_2000, 2000, c.price}};
    const int sent = updates;
    store->GiveMoney(2000);
    ASSERT_TRUE(PumpUntil([&] { return updates > sent; })) << c.name;
    if (c.reported) ASSERT_TRUE(PumpUntil([&] { return Reports().size() > before; })) << c.name;
    // Leaves time for a second report, or for one that should not exist, before the count is
    // compared.
    Settle();
    const auto reports = Reports();
    if (!c.reported) {
      EXPECT_EQ(reports.size(), before) << c.name;
      continue;
    }
    ASSERT_EQ(reports.size(), before + 1) << c.name;
    const decltype(reports[0]) expected{
        {"coupon", c.coupon}, {"product", "Money_2000"}, {"price", c.reported}};
    EXPECT_EQ(reports.back(), expected) << c.name;
    before = reports.size();
  }
}

}  // namespace
