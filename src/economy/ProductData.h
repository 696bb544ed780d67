// The data records of the real-money products: a pack of money or jewelry, a VIP period.
// Price is what the discount report counts with and, on jewelry rows, the price text shown
// until the store's own price arrives; for the name change it is its price in jewelry.
#pragma once

#include <string>

#include "economy/Product.h"

struct ConsumableProductData {
  std::string NameLocatizationKey;
  ::Product Product = Product::Money_960;
  int Amount = 0;  // money or jewelry granted
  float Price = 0;
};

struct SubscriptionProductData {
  std::string NameLocalizationKey;
  ::Product Product = Product::VIP_7_Days;
  int DurationDays = 0;
  float Price = 0;
};
