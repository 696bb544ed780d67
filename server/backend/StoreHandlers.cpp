// Coupons and the reports of products sold at a coupon's discount.
#include <algorithm>

#include "backend/Handlers.h"
#include "backend/Products.h"

namespace backend {
namespace {

constexpr TextLimit kCouponLimit{1, 64};

// Matches the code exactly, letter case included. The result points into the configured list, so
// it is valid only while that list stays unchanged.
const Coupon* FindCoupon(const ApiContext& ctx, const std::string& code) {
  const auto& coupons = ctx.config.coupons;
  const auto it =
      std::find_if(coupons.begin(), coupons.end(), [&](const Coupon& c) { return c.code == code; });
  return it == coupons.end() ? nullptr : &*it;
}

HttpResponse CheckCoupon(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  FieldReader fields(request);
  const std::string code = fields.Text("coupon", kCouponLimit);
  if (!fields.Ok()) return fields.Error();
  const Coupon* coupon = FindCoupon(ctx, code);
  if (!coupon) return MessageResponse(404, "Unknown coupon");
  const Seconds now = NowSeconds();
  // A coupon without an expiry never runs out. The last second still counts: with expiry 1000 it
  // is accepted at 1000 and refused at 1001.
  if (coupon->expires && *coupon->expires < now)
    return MessageResponse(422, "This coupon has expired");
  // AddDiscountProduct accepts a sale only if it finds this record for the same account and code.
  ctx.storage.RecordCouponUse(*caller.accountId, code, now);
  return MessageResponse(200, "Coupon accepted");
}

// Each check runs only while the fields are still good, so the storage is not asked about input
// that has already failed. A coupon must still be configured and have been accepted for this
// account by CheckCoupon; its expiry is not compared again, so a sale may be reported after the
// coupon ran out.
HttpResponse AddDiscountProduct(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  FieldReader fields(request);
  DiscountSale sale;
  sale.coupon = fields.Text("coupon", kCouponLimit);
  sale.product = fields.Text("product", {1, 32});
  sale.price = fields.Int("price");
  if (fields.Ok() && !IsKnownProduct(sale.product))
    fields.Reject(422, "product must be a product name");
  // Zero is allowed.
  if (fields.Ok() && sale.price < 0) fields.Reject(422, "price must not be negative");
  if (fields.Ok() &&
      (!FindCoupon(ctx, sale.coupon) || !ctx.storage.CouponUsed(*caller.accountId, sale.coupon)))
    fields.Reject(422, "Check the coupon before buying with it");
  if (!fields.Ok()) return fields.Error();
  ctx.storage.RecordDiscountSale(*caller.accountId, sale, NowSeconds());
  return MessageResponse(201, "Discounted sale recorded");
}

}  // namespace

void AddStoreRoutes(Router& router, ApiContext& ctx) {
  router.Add("POST", "/api/checkCoupon", Bind(ctx, CheckCoupon));
  router.Add("POST", "/api/addProduct", Bind(ctx, AddDiscountProduct));
}

}  // namespace backend
