/*
 * Holds the constant table that links a product, its two store ids and its grant, and searches it
 * from either side. Purchaser goes from product to id when buying and from id back to product when
 * a purchase completes, so both directions must agree on the same row.
 */
#include "economy/RealMoneyProducts.h"

#include <array>

#include "economy/Purchaser.h"

namespace {

using P = Purchaser;

// The length is written out and must change with the rows. With a row too few, the last entry
// would be zero-filled: its null ids would reach the string comparison below, and its product
// would read as Money_960. The last number is what is granted, in the unit set by Grant: 7 with
// Grant::VIP means days, 41 with Grant::Jewelry means jewelry.
constexpr std::array<RealMoneyProduct, 15> kProducts{{
    {Product::Money_960, P::kProductID_Money_960, P::kProductID_Discount_Money_960, Grant::Money,
     960},
    {Product::Money_2000, P::kProductID_Money_2000, P::kProductID_Discount_Money_2000, Grant::Money,
     2000},
    {Product::Money_4200, P::kProductID_Money_4200, P::kProductID_Discount_Money_4200, Grant::Money,
     4200},
    {Product::Money_11400, P::kProductID_Money_11400, P::kProductID_Discount_Money_11400,
     Grant::Money, 11400},
    {Product::Money_25000, P::kProductID_Money_25000, P::kProductID_Discount_Money_25000,
     Grant::Money, 25000},
    {Product::Money_48000, P::kProductID_Money_48000, P::kProductID_Discount_Money_48000,
     Grant::Money, 48000},
    {Product::Jewelry_41, P::kProductID_Jewelry_41, P::kProductID_Discount_Jewelry_41,
     Grant::Jewelry, 41},
    {Product::Jewelry_105, P::kProductID_Jewelry_105, P::kProductID_Discount_Jewelry_105,
     Grant::Jewelry, 105},
    {Product::Jewelry_220, P::kProductID_Jewelry_220, P::kProductID_Discount_Jewelry_220,
     Grant::Jewelry, 220},
    {Product::Jewelry_570, P::kProductID_Jewelry_570, P::kProductID_Discount_Jewelry_570,
     Grant::Jewelry, 570},
    {Product::Jewelry_1200, P::kProductID_Jewelry_1200, P::kProductID_Discount_Jewelry_1200,
     Grant::Jewelry, 1200},
    {Product::VIP_7_Days, P::kProductID_VIP_7_Days, P::kProductID_Discount_VIP_7_Days, Grant::VIP,
     7},
    {Product::VIP_30_Days, P::kProductID_VIP_30_Days, P::kProductID_Discount_VIP_30_Days,
     Grant::VIP, 30},
    {Product::VIP_180_Days, P::kProductID_VIP_180_Days, P::kProductID_Discount_VIP_180_Days,
     Grant::VIP, 180},
    {Product::VIP_365_Days, P::kProductID_VIP_365_Days, P::kProductID_Discount_VIP_365_Days,
     Grant::VIP, 365},
}};

}  // namespace

std::span<const RealMoneyProduct> RealMoneyProducts() {
  return kProducts;
}

// Null for products not sold for real money, such as Card_1 or ChangeName. A found pointer leads
// into the static table and stays valid for the whole run.
const RealMoneyProduct* FindRealMoneyProduct(Product product) {
  for (const auto& p : kProducts)
    if (p.product == product) return &p;
  return nullptr;
}

// "vip360" and "discount_vip365" lead to the same row, so the result does not tell which of the
// two was bought.
const RealMoneyProduct* FindRealMoneyProduct(const std::string& storeId) {
  for (const auto& p : kProducts)
    if (storeId == p.id || storeId == p.discountId) return &p;
  return nullptr;
}
