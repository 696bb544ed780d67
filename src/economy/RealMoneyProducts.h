// The fifteen products sold for real money: each one's store ids (regular, and while a
// coupon is saved) and what it grants. The one table the purchaser and the grants read.
#pragma once

#include <span>
#include <string>

#include "economy/Product.h"

enum class Grant { Money, Jewelry, VIP };

struct RealMoneyProduct {
  ::Product product;
  const char* id;
  const char* discountId;
  ::Grant grant;
  int amount;  // money, jewelry or VIP days
};

std::span<const RealMoneyProduct> RealMoneyProducts();
const RealMoneyProduct* FindRealMoneyProduct(Product product);
// The entry whose regular or discount id is exactly `storeId`.
const RealMoneyProduct* FindRealMoneyProduct(const std::string& storeId);
