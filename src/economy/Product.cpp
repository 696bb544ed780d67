/*
 * Converts between Product values and their member names, both ways through one table indexed by
 * the numeric value.
 */
#include "economy/Product.h"

#include <array>

namespace {

// Position n must hold the name of the member with value n: index 11 is "VIP_7_Days". Two names
// swapped here would save one product as another.
constexpr std::array<std::string_view, kProductCount> kNames = {
    "Money_960",   "Money_25000",  "Money_2000",   "Money_4200",  "Money_11400",  "Money_48000",
    "Jewelry_41",  "Jewelry_105",  "Jewelry_220",  "Jewelry_570", "Jewelry_1200", "VIP_7_Days",
    "VIP_30_Days", "VIP_180_Days", "VIP_365_Days", "Card_1",      "Card_2",       "Card_3",
    "Card_4",      "Card_5",       "Card_6",       "Table_1",     "Table_2",      "Table_3",
    "Table_4",     "Table_5",      "Table_6",      "Messages_1",  "Messages_2",   "Messages_3",
    "Messages_4",  "Messages_5",   "Messages_6",   "ChangeName",
};

}  // namespace

std::string ProductName(Product product) {
  const auto index = static_cast<int>(product);
  if (index < 0 || index >= kProductCount) return {};
  return std::string(kNames[index]);
}

std::optional<Product> ProductFromName(std::string_view name) {
  for (int i = 0; i < kProductCount; ++i)
    if (kNames[i] == name) return static_cast<Product>(i);
  return std::nullopt;
}
