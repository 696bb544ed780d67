/*
 * Opens the database, brings its schema up to date and supplies the connections that the header's
 * Write, Read and ReadOne run on. The constructor finishes the migrations on the writer connection
 * before any reader can exist. After that, writes share the writer under its mutex, while Reader
 * gives each thread a read-only connection of its own. Commit ends a write and moves the
 * generation on, which tells callers that cached reads are stale.
 */
#include "backend/SqliteStorage.h"

#include <sqlite3.h>

#include <atomic>

namespace backend {
namespace {

// Schema versions, applied in order; PRAGMA user_version counts the applied ones.
constexpr const char* kMigrations[] = {
    R"sql(
CREATE TABLE accounts(
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  email TEXT NOT NULL,
  email_key TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  last_login INTEGER NOT NULL,
  money INTEGER NOT NULL DEFAULT 0,
  jewelery INTEGER NOT NULL DEFAULT 0,
  total_money INTEGER NOT NULL DEFAULT 0,
  vip_expiry INTEGER,
  fcm_token TEXT NOT NULL DEFAULT '',
  league_points INTEGER NOT NULL DEFAULT 0,
  win_count INTEGER NOT NULL DEFAULT 0,
  lose_count INTEGER NOT NULL DEFAULT 0,
  withdraw_count INTEGER NOT NULL DEFAULT 0,
  products TEXT NOT NULL DEFAULT '');
CREATE INDEX accounts_rank ON accounts(league_points DESC, win_count DESC, id);
CREATE TABLE tokens(
  hash TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  expires_at INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE friends(
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  friend_id INTEGER NOT NULL REFERENCES accounts(id),
  seq INTEGER NOT NULL,
  PRIMARY KEY(account_id, friend_id));
CREATE TABLE pictures(
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  seq INTEGER NOT NULL,
  file_name TEXT NOT NULL,
  PRIMARY KEY(account_id, seq)) WITHOUT ROWID;
CREATE TABLE league_rooms(
  id INTEGER PRIMARY KEY,
  code TEXT NOT NULL UNIQUE,
  type INTEGER NOT NULL,
  match_number INTEGER NOT NULL,
  state INTEGER NOT NULL,
  winners TEXT,
  created_at INTEGER NOT NULL);
CREATE INDEX league_rooms_open ON league_rooms(type, state, id);
CREATE TABLE league_members(
  room_id INTEGER NOT NULL REFERENCES league_rooms(id),
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  PRIMARY KEY(room_id, account_id));
CREATE INDEX league_members_account ON league_members(account_id);
CREATE TABLE admin_league_members(
  code TEXT NOT NULL,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  joined_at INTEGER NOT NULL,
  PRIMARY KEY(code, account_id));
CREATE TABLE vip_rooms(
  code TEXT PRIMARY KEY,
  owner_id INTEGER NOT NULL REFERENCES accounts(id),
  prize_amount INTEGER NOT NULL,
  tax INTEGER NOT NULL,
  card_cover INTEGER NOT NULL,
  table_cover INTEGER NOT NULL,
  created_at INTEGER NOT NULL);
CREATE TABLE markers(
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  x REAL NOT NULL,
  y REAL NOT NULL,
  label TEXT NOT NULL);
CREATE INDEX markers_account ON markers(account_id);
CREATE TABLE coupon_uses(
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  code TEXT NOT NULL,
  used_at INTEGER NOT NULL,
  PRIMARY KEY(account_id, code));
CREATE TABLE discount_sales(
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  coupon TEXT NOT NULL,
  product TEXT NOT NULL,
  price INTEGER NOT NULL,
  sold_at INTEGER NOT NULL);
CREATE TABLE notifications(
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  text TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE INDEX notifications_account ON notifications(account_id, id);
)sql",
    // Who has been told of whose friend request, so that adding again does not
    // tell again; those already friends have been told.
    R"sql(
CREATE TABLE friend_notices(
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  friend_id INTEGER NOT NULL REFERENCES accounts(id),
  PRIMARY KEY(account_id, friend_id)) WITHOUT ROWID;
INSERT INTO friend_notices(account_id, friend_id) SELECT account_id, friend_id FROM friends;
)sql",
};

// Gives each engine in the process its own number. Counting starts at 1 so that the 0 in an unused
// thread cache matches no engine.
std::atomic<std::uint64_t> nextSerial{1};

}  // namespace

SqliteEngine::SqliteEngine(std::string path) : path_(std::move(path)), serial_(nextSerial++) {
  // SQLite's memory statistics take one global mutex on every allocation, which
  // serialises all reader threads; they must be off before the first open.
  static std::once_flag configured;
  // Once per process is also all SQLite permits: it refuses this setting after it has been
  // initialised, as it is when a second engine is built.
  std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
  writer_ = std::make_unique<SqliteConnection>(path_, false);
  // WAL lets readers carry on while a write commits, and the file remembers it. The other two
  // belong to the connection and must be set at each open; SQLite normally leaves foreign keys
  // unenforced otherwise.
  writer_->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  auto version = writer_->Run("PRAGMA user_version");
  version.Step();
  // A new file reports 0 and gets every migration. With two known, a file at 1 runs just
  // kMigrations[1] and ends at 2.
  const int applied = version.Int(0);
  const int known = static_cast<int>(std::size(kMigrations));
  // A newer schema may hold tables or rules this code does not know, so the file is refused rather
  // than written to.
  if (applied > known)
    throw SqliteError("database schema version " + std::to_string(applied) +
                      " is newer than this server (" + std::to_string(known) + ")");
  // Entry v takes the schema from version v to v + 1. An entry that some database has already
  // applied is never run there again, so changes belong in a new entry at the end.
  for (int v = applied; v < known; ++v) {
    writer_->Exec("BEGIN IMMEDIATE");
    try {
      writer_->Exec(kMigrations[v]);
      // The number is set in the same transaction as the tables, so a failure undoes both and the
      // next start retries from this same version.
      writer_->Exec("PRAGMA user_version = " + std::to_string(v + 1));
      writer_->Exec("COMMIT");
    } catch (...) {
      writer_->Exec("ROLLBACK");
      throw;
    }
  }
}

// The thread's last connection is found without a lock. A thread that alternates between engines
// misses this cache and takes the mutex, but still gets the right connection from the map.
SqliteConnection& SqliteEngine::Reader() {
  struct Cached {
    std::uint64_t serial = 0;
    SqliteConnection* connection = nullptr;
  };
  thread_local Cached cached;
  // Serials are compared, not engine addresses: a later engine could be built at the address of a
  // destroyed one, whose connections are gone.
  if (cached.serial == serial_) return *cached.connection;
  std::lock_guard lock(readersMutex_);
  // The system may reuse the id of a finished thread; the new thread then takes over the
  // connection left there. The unique_ptr keeps the connection's address fixed while the map
  // grows, so cached pointers stay good.
  auto& slot = readers_[std::this_thread::get_id()];
  if (!slot) {
    slot = std::make_unique<SqliteConnection>(path_, true);
    slot->Exec("PRAGMA query_only=ON;");
  }
  cached = {serial_, slot.get()};
  return *slot;
}

void SqliteEngine::Commit(SqliteConnection& db) {
  db.Execute("COMMIT");
  // Counted only after COMMIT succeeds. Counting earlier would let a reader store old rows under
  // the new generation and go on trusting them.
  ++generation_;
}

}  // namespace backend
