// Coupons from the config file and the discounted sales reported with them.
#include "SharedBackendTest.h"

namespace backend_test {
namespace {

// The three coupons cover a date far ahead, a date long past and no date at all, and the tests
// below rely on these exact codes. All tests of the suite share the one server started with them.
class StoreApiTest : public SharedBackendTest<StoreApiTest> {
 public:
  static constexpr const char* kConfig = R"({"coupons": [
      {"code": "EID2026", "expires": "2099-01-01"}, {"code": "OLD", "expires": "2001-01-01"},
      {"code": "FOREVER"}]})";
};

TEST_F(StoreApiTest, CouponsAreCheckedAgainstTheConfig) {
  const TestAccount a = RegisterAccount(client_, "Shopper");
  // The cases run in order on one account: the repeated EID2026 shows that checking a coupon does
  // not use it up, and "eid2026" that codes are case-sensitive.
  const struct {
    const char* coupon;
    int status;
    const char* message;
  } kCases[] = {{"EID2026", 200, "Coupon accepted"},     {"EID2026", 200, "Coupon accepted"},
                {"FOREVER", 200, "Coupon accepted"},     {"eid2026", 404, "Unknown coupon"},
                {"OLD", 422, "This coupon has expired"}, {"", 422, "coupon must not be empty"}};
  for (const auto& c : kCases) {
    const Reply r = client_.PostForm("/api/checkCoupon", {{"coupon", c.coupon}}, a.token);
    EXPECT_EQ(r.status, c.status) << c.coupon;
    EXPECT_EQ(r.Message(), c.message) << c.coupon;
  }
}

TEST_F(StoreApiTest, ADiscountedSaleNeedsACheckedCouponAndAProduct) {
  const TestAccount a = RegisterAccount(client_, "Buyer");
  // Returns just the status, so each line below can vary one argument against the accepted sale.
  auto sale = [&](const char* coupon, const char* product, const char* price) {
    return client_
        .PostForm("/api/addProduct", {{"coupon", coupon}, {"product", product}, {"price", price}},
                  a.token)
        .status;
  };
  EXPECT_EQ(sale("FOREVER", "Money_2000", "3"), 422);  // not checked yet
  // This check is what turns the same sale from 422 into 201.
  ASSERT_EQ(client_.PostForm("/api/checkCoupon", {{"coupon", "FOREVER"}}, a.token).status, 200);
  EXPECT_EQ(sale("FOREVER", "Money_2000", "3"), 201);
  EXPECT_EQ(sale("FOREVER", "VIP_365_Days", "0"), 201);
  // An unknown product and a negative price are 422, while "1.5" is 400 because it does not parse
  // as a whole number; a price of 0 is allowed.
  EXPECT_EQ(sale("FOREVER", "Gold_1", "3"), 422);
  EXPECT_EQ(sale("FOREVER", "Money_2000", "-1"), 422);
  EXPECT_EQ(sale("FOREVER", "Money_2000", "1.5"), 400);
  EXPECT_EQ(sale("NOPE", "Money_2000", "3"), 422);
}

}  // namespace
}  // namespace backend_test
