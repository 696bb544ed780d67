// Everything that can be bought. The numeric values are a stored format (they are not
// sorted by amount); the member names are what profiles and the backend exchange.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class Product {
  Money_960 = 0,
  Money_25000 = 1,
  Money_2000 = 2,
  Money_4200 = 3,
  Money_11400 = 4,
  Money_48000 = 5,
  Jewelry_41 = 6,
  Jewelry_105 = 7,
  Jewelry_220 = 8,
  Jewelry_570 = 9,
  Jewelry_1200 = 10,
  VIP_7_Days = 11,
  VIP_30_Days = 12,
  VIP_180_Days = 13,
  VIP_365_Days = 14,
  Card_1 = 15,
  Card_2 = 16,
  Card_3 = 17,
  Card_4 = 18,
  Card_5 = 19,
  Card_6 = 20,
  Table_1 = 21,
  Table_2 = 22,
  Table_3 = 23,
  Table_4 = 24,
  Table_5 = 25,
  Table_6 = 26,
  Messages_1 = 27,
  Messages_2 = 28,
  Messages_3 = 29,
  Messages_4 = 30,
  Messages_5 = 31,
  Messages_6 = 32,
  ChangeName = 33,
};

inline constexpr int kProductCount = 34;

// The member name ("VIP_30_Days"); "" for a value outside the enum.
std::string ProductName(Product product);
// The member with exactly this name, if any.
std::optional<Product> ProductFromName(std::string_view name);
