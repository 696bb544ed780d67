// Storage on an SQL database, the operations written once (SqlStorage.cpp)
// over an engine that owns the connections and the transactions:
//   its connections offer Run / Execute / Changes and a Query with typed columns
//   Generation() changes whenever a write has been committed, here or, for a
//                shared database, by another server
//   Write(work)  runs work(Connection&) in one write transaction, durable when
//                it returns (an engine may run it again after a conflict)
//   WriteLocked(lock, work) the same, one at a time with every other write
//                under `lock`, for writes that would crowd onto the same rows
//   Read(work)   runs it in one read transaction (a consistent snapshot)
//   ReadOne(work) runs a single statement, with no transaction around it
// SqliteStorage and PostgresStorage are the two engines' storages.
#pragma once

#include <string>
#include <utility>

#include "backend/Storage.h"

namespace backend {

enum class SqlLock { kLeagues = 1 };

template <typename Engine>
class SqlStorage final : public Storage {
 public:
  // Opens the database at `location`, bringing its schema up to date.
  explicit SqlStorage(const std::string& location) : engine_(location) {}

  std::uint64_t WriteGeneration() const override { return engine_.Generation(); }

  StoreResult<int> CreateAccount(const NewAccount& account) override;
  std::optional<LoginRecord> FindLogin(std::string_view email) override;
  std::optional<std::string> PasswordHash(int accountId) override;
  void RecordLogin(int accountId, Seconds when) override;
  void AddToken(int accountId, std::string_view tokenHash, Seconds expiresAt) override;
  std::optional<int> TokenOwner(std::string_view tokenHash, Seconds now) override;
  void RemoveToken(std::string_view tokenHash) override;
  std::optional<Account> FindAccount(int accountId) override;
  StoreStatus UpdateAccount(int accountId, const ProfileChange& change) override;

  std::vector<Account> TopAccounts(int count) override;
  std::vector<Account> AccountsAround(int accountId, int radius) override;

  StoreStatus AddFriend(int accountId, int friendId, std::string_view notice,
                        Seconds when) override;
  void RemoveFriend(int accountId, int friendId) override;
  std::vector<Account> Friends(int accountId) override;

  StoreStatus AddPicture(int accountId, std::string_view fileName, int maxPictures) override;

  StoreResult<LeagueSeat> JoinLeague(int accountId, LeagueType type) override;
  StoreStatus FinishLeague(int accountId, std::string_view roomCode,
                           const std::vector<int>& winners) override;
  std::optional<LeagueSeat> CurrentLeagueRoom(int accountId) override;
  void LeaveLeague(int accountId, LeagueType type) override;
  void JoinAdminLeague(int accountId, std::string_view code, Seconds when) override;

  StoreStatus CreateVipRoom(int ownerId, const VipRoom& room, Seconds when,
                            Seconds notBefore) override;
  std::vector<VipRoomListing> VipRooms(Seconds notBefore) override;
  void DropVipRooms(int ownerId) override;

  void AddMarker(int accountId, const MapMarker& marker) override;
  std::vector<MapMarker> Markers(int accountId) override;

  void RecordCouponUse(int accountId, std::string_view code, Seconds when) override;
  bool CouponUsed(int accountId, std::string_view code) override;
  void RecordDiscountSale(int accountId, const DiscountSale& sale, Seconds when) override;

  std::vector<Notification> Notifications(int accountId, int limit) override;

 private:
  Engine engine_;
};

}  // namespace backend
