// The products on sale besides the card backs and table backgrounds (which the match reads
// with its looks): money and jewelry packs, VIP periods, message packages and the name
// change, from assets/products.json. A missing or malformed entry is left out with a log line.
#pragma once

#include <string>
#include <vector>

#include "economy/MessagesStore.h"
#include "economy/ProductData.h"

struct ProductCatalogue {
  std::vector<ConsumableProductData> MoneyProducts;
  std::vector<ConsumableProductData> JewelryProducts;
  std::vector<SubscriptionProductData> VIP_Products;
  ::MessagesStore MessagesStore;
  ConsumableProductData ChangeNameData{"ChangeName", Product::ChangeName, 1, 0};

  static const ProductCatalogue& Default();
  static ProductCatalogue Load(const std::string& path);
};
