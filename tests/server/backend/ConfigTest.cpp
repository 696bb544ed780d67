/*
 * Checks that ParseConfig turns JSON text into typed settings, and that text it cannot use gives
 * no config but an error message.
 */
#include "backend/Config.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

TEST(ConfigTest, ReadsLeaguesAndCoupons) {
  const auto r = ParseConfig(R"({
    "admin_leagues": [{"title": "Winter", "code": "W1", "image": "http://x/w.png",
                       "start_date": "2026-12-01", "end_date": "2027-01-01"}],
    "coupons": [{"code": "EID", "expires": "2027-01-01"}, {"code": "FOREVER"}],
    "starting_money": 100})");
  ASSERT_TRUE(r.config) << r.error;
  ASSERT_EQ(r.config->adminLeagues.size(), 1u);
  EXPECT_EQ(r.config->adminLeagues[0].code, "W1");
  ASSERT_EQ(r.config->coupons.size(), 2u);
  EXPECT_TRUE(r.config->coupons[0].expires);
  // A coupon without an expires key is valid and simply has no end date.
  EXPECT_FALSE(r.config->coupons[1].expires);
  EXPECT_EQ(r.config->startingMoney, 100);
}

TEST(ConfigTest, RefusesWhatItCannotUse) {
  // A misspelt key is refused, not ignored, and so are an unreadable date, a league without a
  // code, too small a limit, a top level that is no object, and broken JSON.
  for (const char* text :
       {R"({"starting_mony": 1})", R"({"coupons": [{"code": "A", "expires": "soon"}]})",
        R"({"admin_leagues": [{"title": "No code"}]})", R"({"max_body_bytes": 10})", "[1]", "{"}) {
    const auto r = ParseConfig(text);
    EXPECT_FALSE(r.config) << text;
    EXPECT_FALSE(r.error.empty()) << text;
  }
}

}  // namespace
}  // namespace backend
