// The PostgreSQL engine of SqlStorage, for several backend servers on one
// database: each thread has its own connection; writes run as SERIALIZABLE
// transactions, run again when they lose a race with another server's; the
// league's seats change under an advisory lock, so four seats of a room are
// never handed to five; and every commit is announced with NOTIFY, which each
// server LISTENs for to know that its cached answers are stale.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_map>

#include "backend/PostgresConnection.h"
#include "backend/SqlStorage.h"

namespace backend {

class PostgresEngine {
 public:
  // Connects to `conninfo` (a postgresql:// URL), brings the schema up to
  // date and starts listening for other servers' writes. Throws PostgresError.
  explicit PostgresEngine(std::string conninfo);
  ~PostgresEngine();

  // While the listening connection is down, every call answers a new value,
  // so that nothing is served from a cache that might be stale.
  std::uint64_t Generation() const { return listening_ ? generation_.load() : ++generation_; }

  template <typename Work>
  auto Write(Work&& work) {
    return Transact(std::forward<Work>(work),
                    [](PostgresConnection& db) { db.Exec("BEGIN ISOLATION LEVEL SERIALIZABLE"); });
  }

  // The league's seats change under one lock for every server: joins crowd
  // onto the same waiting room, and as serializable transactions most of
  // them would fail and run again. Each statement after the lock sees what
  // the previous holder committed.
  template <typename Work>
  auto WriteLocked(SqlLock lock, Work&& work) {
    return Transact(std::forward<Work>(work), [lock](PostgresConnection& db) {
      db.Exec("BEGIN ISOLATION LEVEL READ COMMITTED");
      db.Execute("SELECT pg_advisory_xact_lock(?1)", kLockBase + static_cast<int>(lock));
    });
  }

  template <typename Work>
  auto Read(Work&& work) {
    PostgresConnection& db = ThreadConnection();
    db.Exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    try {
      auto result = work(db);
      db.Exec("COMMIT");
      return result;
    } catch (...) {
      Rollback(db);
      throw;
    }
  }

  template <typename Work>
  auto ReadOne(Work&& work) {
    return work(ThreadConnection());
  }

 private:
  static constexpr int kMaxAttempts = 20;
  // Any number unlikely to be another program's advisory lock on the database.
  static constexpr std::int64_t kLockBase = 7415360000;

  // Runs work(db) in the transaction `begin` opens, again after a conflict.
  template <typename Work, typename Begin>
  auto Transact(Work&& work, Begin&& begin) {
    PostgresConnection& db = ThreadConnection();
    for (int attempt = 1;; ++attempt) {
      try {
        begin(db);
        if constexpr (std::is_void_v<decltype(work(db))>) {
          work(db);
          Commit(db);
          return;
        } else {
          auto result = work(db);
          Commit(db);
          return result;
        }
      } catch (const PostgresError& e) {
        Rollback(db);
        if (!e.Retryable() || attempt == kMaxAttempts) throw;
        Pause(attempt);
      } catch (...) {
        Rollback(db);
        throw;
      }
    }
  }

  PostgresConnection& ThreadConnection();
  void Commit(PostgresConnection& db);
  static void Rollback(PostgresConnection& db);
  static void Pause(int attempt);
  void Migrate();
  void Listen();

  std::string conninfo_;
  std::uint64_t serial_;
  mutable std::atomic<std::uint64_t> generation_{0};
  std::atomic<bool> listening_{false};
  std::atomic<bool> stopping_{false};
  std::mutex connectionsMutex_;
  std::unordered_map<std::thread::id, std::unique_ptr<PostgresConnection>> connections_;
  std::thread listener_;
};

using PostgresStorage = SqlStorage<PostgresEngine>;

}  // namespace backend
