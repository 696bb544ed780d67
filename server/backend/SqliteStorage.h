// Storage on one SQLite file in WAL mode: one read connection per thread that
// asks, and every write through a single writer connection, one transaction
// per call, committed with a full sync before the call returns.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "backend/SqliteConnection.h"
#include "backend/Storage.h"

namespace backend {

class SqliteStorage final : public Storage {
 public:
  // Opens or creates the database and brings its schema up to date.
  // Throws SqliteError when the file cannot be used.
  explicit SqliteStorage(std::string path);

  std::uint64_t WriteGeneration() const override { return generation_.load(); }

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
  SqliteConnection& Reader();
  // Runs `work` inside one write transaction on the single writer.
  template <typename Work>
  auto Write(Work&& work);
  // Runs `work` inside one read transaction (a consistent snapshot).
  template <typename Work>
  auto Read(Work&& work);

  std::string path_;
  std::uint64_t serial_;
  std::atomic<std::uint64_t> generation_{0};
  std::mutex writerMutex_;
  std::unique_ptr<SqliteConnection> writer_;
  std::mutex readersMutex_;
  std::unordered_map<std::thread::id, std::unique_ptr<SqliteConnection>> readers_;
};

}  // namespace backend
