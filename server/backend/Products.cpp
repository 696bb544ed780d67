/*
 * Answers whether a product name is on a fixed list, by exact, case-sensitive comparison.
 */
#include "backend/Products.h"

#include <algorithm>
#include <array>

namespace backend {
namespace {

// The count must match the names: one too small does not compile, and one too large adds empty
// entries, which would make an empty name known.
constexpr std::array<std::string_view, 34> kProducts = {
    "Money_960",   "Money_25000",  "Money_2000",   "Money_4200",  "Money_11400",  "Money_48000",
    "Jewelry_41",  "Jewelry_105",  "Jewelry_220",  "Jewelry_570", "Jewelry_1200", "VIP_7_Days",
    "VIP_30_Days", "VIP_180_Days", "VIP_365_Days", "Card_1",      "Card_2",       "Card_3",
    "Card_4",      "Card_5",       "Card_6",       "Table_1",     "Table_2",      "Table_3",
    "Table_4",     "Table_5",      "Table_6",      "Messages_1",  "Messages_2",   "Messages_3",
    "Messages_4",  "Messages_5",   "Messages_6",   "ChangeName"};

}  // namespace

bool IsKnownProduct(std::string_view name) {
  return std::find(kProducts.begin(), kProducts.end(), name) != kProducts.end();
}

}  // namespace backend
