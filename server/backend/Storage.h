// What the backend keeps, behind one interface so that another database
// (PostgreSQL) can stand in for SQLite. Every write is atomic and durable
// when it returns; implementations are safe to call from many threads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/Records.h"

namespace backend {

enum class StoreStatus { kOk, kNotFound, kConflict, kForbidden, kNotStarted, kFull, kInvalid };

template <typename T>
struct StoreResult {
  StoreStatus status = StoreStatus::kOk;
  T value{};
};

class Storage {
 public:
  virtual ~Storage() = default;

  // Changes whenever a write has been committed; lets callers cache reads.
  virtual std::uint64_t WriteGeneration() const = 0;

  // Accounts and sessions. CreateAccount answers kConflict for a taken e-mail.
  virtual StoreResult<int> CreateAccount(const NewAccount& account) = 0;
  virtual std::optional<LoginRecord> FindLogin(std::string_view email) = 0;
  virtual std::optional<std::string> PasswordHash(int accountId) = 0;
  virtual void RecordLogin(int accountId, Seconds when) = 0;
  virtual void AddToken(int accountId, std::string_view tokenHash, Seconds expiresAt) = 0;
  virtual std::optional<int> TokenOwner(std::string_view tokenHash, Seconds now) = 0;
  virtual void RemoveToken(std::string_view tokenHash) = 0;
  virtual std::optional<Account> FindAccount(int accountId) = 0;  // with friends and pictures
  virtual StoreStatus UpdateAccount(int accountId, const ProfileChange& change) = 0;

  // Leaderboard, best first.
  virtual std::vector<Account> TopAccounts(int count) = 0;
  virtual std::vector<Account> AccountsAround(int accountId, int radius) = 0;

  // Friends: one-way lists, each friend once. The first time ever that an
  // account adds a friend, the friend gets `notice`; kConflict when already a friend.
  virtual StoreStatus AddFriend(int accountId, int friendId, std::string_view notice,
                                Seconds when) = 0;
  virtual void RemoveFriend(int accountId, int friendId) = 0;
  virtual std::vector<Account> Friends(int accountId) = 0;

  // Pictures: kFull once the account holds `maxPictures`.
  virtual StoreStatus AddPicture(int accountId, std::string_view fileName, int maxPictures) = 0;

  // Leagues (formation rule in LeagueRules.h). Join answers kConflict while the
  // player sits in a league of the other kind.
  virtual StoreResult<LeagueSeat> JoinLeague(int accountId, LeagueType type) = 0;
  virtual StoreStatus FinishLeague(int accountId, std::string_view roomCode,
                                   const std::vector<int>& winners) = 0;
  virtual std::optional<LeagueSeat> CurrentLeagueRoom(int accountId) = 0;
  virtual void LeaveLeague(int accountId, LeagueType type) = 0;
  virtual void JoinAdminLeague(int accountId, std::string_view code, Seconds when) = 0;

  // VIP rooms: a room is listed from its creation until `notBefore` passes it
  // or its creator leaves. Create answers kConflict for a listed code.
  virtual StoreStatus CreateVipRoom(int ownerId, const VipRoom& room, Seconds when,
                                    Seconds notBefore) = 0;
  virtual std::vector<VipRoomListing> VipRooms(Seconds notBefore) = 0;
  virtual void DropVipRooms(int ownerId) = 0;

  virtual void AddMarker(int accountId, const MapMarker& marker) = 0;
  virtual std::vector<MapMarker> Markers(int accountId) = 0;

  virtual void RecordCouponUse(int accountId, std::string_view code, Seconds when) = 0;
  virtual bool CouponUsed(int accountId, std::string_view code) = 0;
  virtual void RecordDiscountSale(int accountId, const DiscountSale& sale, Seconds when) = 0;

  virtual std::vector<Notification> Notifications(int accountId, int limit) = 0;
};

}  // namespace backend
