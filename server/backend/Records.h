// Plain records exchanged between the handlers and the storage.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/Dates.h"

namespace backend {

enum class LeagueType { FAST = 0, NORMAL = 1 };

struct Account {
  int id = 0;
  std::string name;
  std::string email;
  Seconds createdAt = 0;
  Seconds lastLogin = 0;
  int money = 0;
  int jewelery = 0;
  int totalMoney = 0;
  std::optional<Seconds> vipExpiry;  // wall-clock date-time; none = never VIP
  std::string fcmToken;
  int leaguePoints = 0;
  int winCount = 0;
  int loseCount = 0;
  int withdrawCount = 0;
  std::string products;               // comma-separated product names
  std::vector<int> friendsIds;        // filled only where the owner reads it
  std::vector<std::string> pictures;  // stored picture file names, upload order
};

struct NewAccount {
  std::string name;
  std::string email;
  std::string passwordHash;
  Seconds createdAt = 0;
  int money = 0;
};

// The whole profile as the client sends it; every field replaces the stored one.
struct ProfileChange {
  std::string name;
  std::string email;
  int money = 0;
  int jewelery = 0;
  int totalMoney = 0;
  std::string products;
  int leaguePoints = 0;
  int winCount = 0;
  int loseCount = 0;
  int withdrawCount = 0;
  std::optional<Seconds> vipExpiry;
  std::string fcmToken;
  std::optional<std::string> passwordHash;  // only when a new password was sent
  // With a new password every token of the account ends but this one.
  std::string keepTokenHash;
};

struct LoginRecord {
  int id = 0;
  std::string passwordHash;
};

struct LeagueSeat {
  std::string roomCode;
  LeagueType type = LeagueType::FAST;
  bool started = false;
  int playerCount = 0;
};

struct VipRoom {
  std::string roomCode;
  int prizeAmount = 0;
  int tax = 0;
  int cardCover = 0;
  int tableCover = 0;
};

struct VipRoomListing {
  VipRoom room;
  std::vector<Account> players;
};

struct MapMarker {
  double x = 0;
  double y = 0;
  std::string label;
};

struct DiscountSale {
  std::string coupon;
  std::string product;
  int price = 0;
};

struct Notification {
  int id = 0;
  std::string text;
  Seconds createdAt = 0;
};

}  // namespace backend
