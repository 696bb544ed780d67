// The SQLite engine of SqlStorage: one file in WAL mode, one read connection
// per thread that asks, and every write through a single writer connection,
// one transaction per call, committed with a full sync before it returns.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_map>

#include "backend/SqlStorage.h"
#include "backend/SqliteConnection.h"

namespace backend {

class SqliteEngine {
 public:
  // Opens or creates the database file and brings its schema up to date.
  // Throws SqliteError when the file cannot be used.
  explicit SqliteEngine(std::string path);

  std::uint64_t Generation() const { return generation_.load(); }

  template <typename Work>
  auto Write(Work&& work) {
    std::lock_guard lock(writerMutex_);
    SqliteConnection& db = *writer_;
    db.Execute("BEGIN IMMEDIATE");
    try {
      if constexpr (std::is_void_v<decltype(work(db))>) {
        work(db);
        Commit(db);
      } else {
        auto result = work(db);
        Commit(db);
        return result;
      }
    } catch (...) {
      db.Execute("ROLLBACK");
      throw;
    }
  }

  // A single writer already takes every write in turn.
  template <typename Work>
  auto WriteLocked(SqlLock, Work&& work) {
    return Write(std::forward<Work>(work));
  }

  template <typename Work>
  auto Read(Work&& work) {
    SqliteConnection& db = Reader();
    db.Execute("BEGIN");
    try {
      auto result = work(db);
      db.Execute("COMMIT");
      return result;
    } catch (...) {
      db.Execute("ROLLBACK");
      throw;
    }
  }

  template <typename Work>
  auto ReadOne(Work&& work) {
    return work(Reader());
  }

 private:
  SqliteConnection& Reader();
  void Commit(SqliteConnection& db);

  std::string path_;
  std::uint64_t serial_;
  std::atomic<std::uint64_t> generation_{0};
  std::mutex writerMutex_;
  std::unique_ptr<SqliteConnection> writer_;
  std::mutex readersMutex_;
  std::unordered_map<std::thread::id, std::unique_ptr<SqliteConnection>> readers_;
};

using SqliteStorage = SqlStorage<SqliteEngine>;

}  // namespace backend
