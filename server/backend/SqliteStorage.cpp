#include "backend/SqliteStorage.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>

#include "backend/Credentials.h"
#include "backend/LeagueRules.h"
#include "backend/TextRules.h"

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

enum LeagueState { kWaiting = 0, kStarted = 1, kFinished = 2 };

// Statement texts are cached by address, so each lives in its own constant.
#define ACCOUNT_SELECT                                                                     \
  "SELECT a.id, a.name, a.email, a.created_at, a.last_login, a.money, a.jewelery, "        \
  "a.total_money, a.vip_expiry, a.fcm_token, a.league_points, a.win_count, a.lose_count, " \
  "a.withdraw_count, a.products, "                                                         \
  "(SELECT group_concat(file_name, ',') FROM pictures p WHERE p.account_id = a.id) "       \
  "FROM accounts a "
#define RANK_ORDER " ORDER BY a.league_points DESC, a.win_count DESC, a.id "

constexpr const char* kSelectAccount = ACCOUNT_SELECT "WHERE a.id = ?1";
constexpr const char* kSelectTop = ACCOUNT_SELECT RANK_ORDER "LIMIT ?1";
constexpr const char* kSelectRankWindow = ACCOUNT_SELECT RANK_ORDER "LIMIT ?1 OFFSET ?2";
constexpr const char* kSelectFriends =
    ACCOUNT_SELECT "JOIN friends f ON f.friend_id = a.id WHERE f.account_id = ?1 ORDER BY f.seq";
constexpr const char* kSelectFriendIds =
    "SELECT friend_id FROM friends WHERE account_id = ?1 ORDER BY seq";

std::vector<std::string> SplitNames(const std::string& joined) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start < joined.size()) {
    size_t comma = joined.find(',', start);
    if (comma == std::string::npos) comma = joined.size();
    names.push_back(joined.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

Account ReadAccount(const SqliteConnection::Query& q) {
  Account a;
  a.id = q.Int(0);
  a.name = q.Text(1);
  a.email = q.Text(2);
  a.createdAt = q.Int64(3);
  a.lastLogin = q.Int64(4);
  a.money = q.Int(5);
  a.jewelery = q.Int(6);
  a.totalMoney = q.Int(7);
  if (!q.IsNull(8)) a.vipExpiry = q.Int64(8);
  a.fcmToken = q.Text(9);
  a.leaguePoints = q.Int(10);
  a.winCount = q.Int(11);
  a.loseCount = q.Int(12);
  a.withdrawCount = q.Int(13);
  a.products = q.Text(14);
  a.pictures = SplitNames(q.Text(15));
  return a;
}

std::vector<Account> ReadAccounts(SqliteConnection::Query& q) {
  std::vector<Account> accounts;
  while (q.Step()) accounts.push_back(ReadAccount(q));
  return accounts;
}

std::string LeagueCodePrefix(LeagueType type) {
  return type == LeagueType::FAST ? "fast-" : "normal-";
}

constexpr size_t kLeagueCodeBytes = 6;

std::string JoinIds(const std::vector<int>& ids) {
  std::string text = "[";
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(ids[i]);
  }
  return text + "]";
}

struct OpenRoom {
  std::int64_t id;
  LeagueSeat seat;
};

int MemberCount(SqliteConnection& db, std::int64_t roomId) {
  auto q = db.Run("SELECT count(*) FROM league_members WHERE room_id = ?1", roomId);
  q.Step();
  return q.Int(0);
}

std::optional<OpenRoom> FindOpenRoom(SqliteConnection& db, int accountId) {
  std::optional<OpenRoom> room;
  {
    auto q = db.Run(
        "SELECT r.id, r.code, r.type, r.state FROM league_rooms r "
        "JOIN league_members m ON m.room_id = r.id WHERE m.account_id = ?1 AND r.state < ?2 "
        "ORDER BY r.id DESC LIMIT 1",
        accountId, static_cast<int>(kFinished));
    if (!q.Step()) return std::nullopt;
    room = OpenRoom{q.Int64(0), LeagueSeat{q.Text(1), static_cast<LeagueType>(q.Int(2)),
                                           q.Int(3) == kStarted, 0}};
  }
  room->seat.playerCount = MemberCount(db, room->id);
  return room;
}

std::int64_t CreateLeagueRoom(SqliteConnection& db, LeagueType type, int matchNumber,
                              LeagueState state, std::string& code) {
  // Random codes; a clash with an older room simply draws again.
  while (true) {
    code = LeagueCodePrefix(type) + Credentials::RandomHex(kLeagueCodeBytes);
    auto exists = db.Run("SELECT 1 FROM league_rooms WHERE code = ?1", code);
    if (!exists.Step()) break;
  }
  db.Execute(
      "INSERT INTO league_rooms(code, type, match_number, state, created_at) "
      "VALUES(?1, ?2, ?3, ?4, ?5)",
      code, static_cast<int>(type), matchNumber, static_cast<int>(state), NowSeconds());
  return db.LastInsertId();
}

std::atomic<std::uint64_t> nextSerial{1};

}  // namespace

SqliteStorage::SqliteStorage(std::string path) : path_(std::move(path)), serial_(nextSerial++) {
  // SQLite's memory statistics take one global mutex on every allocation, which
  // serialises all reader threads; they must be off before the first open.
  static std::once_flag configured;
  std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
  writer_ = std::make_unique<SqliteConnection>(path_, false);
  writer_->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  auto version = writer_->Run("PRAGMA user_version");
  version.Step();
  const int applied = version.Int(0);
  const int known = static_cast<int>(std::size(kMigrations));
  if (applied > known)
    throw SqliteError("database schema version " + std::to_string(applied) +
                      " is newer than this server (" + std::to_string(known) + ")");
  for (int v = applied; v < known; ++v) {
    writer_->Exec("BEGIN IMMEDIATE");
    try {
      writer_->Exec(kMigrations[v]);
      writer_->Exec("PRAGMA user_version = " + std::to_string(v + 1));
      writer_->Exec("COMMIT");
    } catch (...) {
      writer_->Exec("ROLLBACK");
      throw;
    }
  }
}

SqliteConnection& SqliteStorage::Reader() {
  struct Cached {
    std::uint64_t serial = 0;
    SqliteConnection* connection = nullptr;
  };
  thread_local Cached cached;
  if (cached.serial == serial_) return *cached.connection;
  std::lock_guard lock(readersMutex_);
  auto& slot = readers_[std::this_thread::get_id()];
  if (!slot) {
    slot = std::make_unique<SqliteConnection>(path_, true);
    slot->Exec("PRAGMA query_only=ON;");
  }
  cached = {serial_, slot.get()};
  return *slot;
}

template <typename Work>
auto SqliteStorage::Write(Work&& work) {
  std::lock_guard lock(writerMutex_);
  SqliteConnection& db = *writer_;
  db.Execute("BEGIN IMMEDIATE");
  try {
    if constexpr (std::is_void_v<decltype(work(db))>) {
      work(db);
      db.Execute("COMMIT");
      ++generation_;
    } else {
      auto result = work(db);
      db.Execute("COMMIT");
      ++generation_;
      return result;
    }
  } catch (...) {
    db.Execute("ROLLBACK");
    throw;
  }
}

template <typename Work>
auto SqliteStorage::Read(Work&& work) {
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

StoreResult<int> SqliteStorage::CreateAccount(const NewAccount& account) {
  return Write([&](SqliteConnection& db) -> StoreResult<int> {
    const std::string key = EmailKey(account.email);
    if (db.Run("SELECT 1 FROM accounts WHERE email_key = ?1", key).Step())
      return {StoreStatus::kConflict, 0};
    db.Execute(
        "INSERT INTO accounts(name, email, email_key, password_hash, created_at, last_login, "
        "money, total_money) VALUES(?1, ?2, ?3, ?4, ?5, ?5, ?6, ?6)",
        account.name, account.email, key, account.passwordHash, account.createdAt, account.money);
    return {StoreStatus::kOk, static_cast<int>(db.LastInsertId())};
  });
}

std::optional<LoginRecord> SqliteStorage::FindLogin(std::string_view email) {
  auto q =
      Reader().Run("SELECT id, password_hash FROM accounts WHERE email_key = ?1", EmailKey(email));
  if (!q.Step()) return std::nullopt;
  return LoginRecord{q.Int(0), q.Text(1)};
}

std::optional<std::string> SqliteStorage::PasswordHash(int accountId) {
  auto q = Reader().Run("SELECT password_hash FROM accounts WHERE id = ?1", accountId);
  if (!q.Step()) return std::nullopt;
  return q.Text(0);
}

void SqliteStorage::RecordLogin(int accountId, Seconds when) {
  Write([&](SqliteConnection& db) {
    db.Execute("UPDATE accounts SET last_login = ?2 WHERE id = ?1", accountId, when);
  });
}

void SqliteStorage::AddToken(int accountId, std::string_view tokenHash, Seconds expiresAt) {
  Write([&](SqliteConnection& db) {
    // Expired tokens are swept here, where a write transaction is open anyway.
    db.Execute("DELETE FROM tokens WHERE account_id = ?1 AND expires_at <= ?2", accountId,
               NowSeconds());
    db.Execute("INSERT INTO tokens(hash, account_id, expires_at) VALUES(?1, ?2, ?3)", tokenHash,
               accountId, expiresAt);
  });
}

std::optional<int> SqliteStorage::TokenOwner(std::string_view tokenHash, Seconds now) {
  auto q = Reader().Run("SELECT account_id FROM tokens WHERE hash = ?1 AND expires_at > ?2",
                        tokenHash, now);
  if (!q.Step()) return std::nullopt;
  return q.Int(0);
}

void SqliteStorage::RemoveToken(std::string_view tokenHash) {
  Write([&](SqliteConnection& db) { db.Execute("DELETE FROM tokens WHERE hash = ?1", tokenHash); });
}

std::optional<Account> SqliteStorage::FindAccount(int accountId) {
  return Read([&](SqliteConnection& db) -> std::optional<Account> {
    std::optional<Account> account;
    {
      auto q = db.Run(kSelectAccount, accountId);
      if (!q.Step()) return std::nullopt;
      account = ReadAccount(q);
    }
    auto ids = db.Run(kSelectFriendIds, accountId);
    while (ids.Step()) account->friendsIds.push_back(ids.Int(0));
    return account;
  });
}

StoreStatus SqliteStorage::UpdateAccount(int accountId, const ProfileChange& c) {
  return Write([&](SqliteConnection& db) {
    const std::string key = EmailKey(c.email);
    if (db.Run("SELECT 1 FROM accounts WHERE email_key = ?1 AND id <> ?2", key, accountId).Step())
      return StoreStatus::kConflict;
    db.Execute(
        "UPDATE accounts SET name = ?2, email = ?3, email_key = ?4, money = ?5, jewelery = ?6, "
        "total_money = ?7, products = ?8, league_points = ?9, win_count = ?10, lose_count = ?11, "
        "withdraw_count = ?12, vip_expiry = ?13, fcm_token = ?14, "
        "password_hash = coalesce(?15, password_hash) WHERE id = ?1",
        accountId, c.name, c.email, key, c.money, c.jewelery, c.totalMoney, c.products,
        c.leaguePoints, c.winCount, c.loseCount, c.withdrawCount, c.vipExpiry, c.fcmToken,
        c.passwordHash);
    if (!db.Changes()) return StoreStatus::kNotFound;
    if (c.passwordHash)
      db.Execute("DELETE FROM tokens WHERE account_id = ?1 AND hash <> ?2", accountId,
                 c.keepTokenHash);
    return StoreStatus::kOk;
  });
}

std::vector<Account> SqliteStorage::TopAccounts(int count) {
  auto q = Reader().Run(kSelectTop, count);
  return ReadAccounts(q);
}

std::vector<Account> SqliteStorage::AccountsAround(int accountId, int radius) {
  return Read([&](SqliteConnection& db) -> std::vector<Account> {
    std::int64_t rank = 0;
    {
      auto me = db.Run("SELECT league_points, win_count FROM accounts WHERE id = ?1", accountId);
      if (!me.Step()) return {};
      const int points = me.Int(0);
      const int wins = me.Int(1);
      auto above = db.Run(
          "SELECT count(*) FROM accounts WHERE league_points > ?1 OR (league_points = ?1 AND "
          "(win_count > ?2 OR (win_count = ?2 AND id < ?3)))",
          points, wins, accountId);
      above.Step();
      rank = above.Int64(0);
    }
    const std::int64_t first = std::max<std::int64_t>(0, rank - radius);
    auto q = db.Run(kSelectRankWindow, rank - first + radius + 1, first);
    return ReadAccounts(q);
  });
}

StoreStatus SqliteStorage::AddFriend(int accountId, int friendId, std::string_view notice,
                                     Seconds when) {
  return Write([&](SqliteConnection& db) {
    if (!db.Run("SELECT 1 FROM accounts WHERE id = ?1", friendId).Step())
      return StoreStatus::kNotFound;
    if (db.Run("SELECT 1 FROM friends WHERE account_id = ?1 AND friend_id = ?2", accountId,
               friendId)
            .Step())
      return StoreStatus::kConflict;
    db.Execute(
        "INSERT INTO friends(account_id, friend_id, seq) VALUES(?1, ?2, "
        "(SELECT coalesce(max(seq), 0) + 1 FROM friends WHERE account_id = ?1))",
        accountId, friendId);
    db.Execute("INSERT OR IGNORE INTO friend_notices(account_id, friend_id) VALUES(?1, ?2)",
               accountId, friendId);
    if (db.Changes())
      db.Execute("INSERT INTO notifications(account_id, text, created_at) VALUES(?1, ?2, ?3)",
                 friendId, notice, when);
    return StoreStatus::kOk;
  });
}

void SqliteStorage::RemoveFriend(int accountId, int friendId) {
  Write([&](SqliteConnection& db) {
    db.Execute("DELETE FROM friends WHERE account_id = ?1 AND friend_id = ?2", accountId, friendId);
  });
}

std::vector<Account> SqliteStorage::Friends(int accountId) {
  auto q = Reader().Run(kSelectFriends, accountId);
  return ReadAccounts(q);
}

StoreStatus SqliteStorage::AddPicture(int accountId, std::string_view fileName, int maxPictures) {
  return Write([&](SqliteConnection& db) {
    std::int64_t count = 0, last = 0;
    {
      auto q = db.Run("SELECT count(*), coalesce(max(seq), 0) FROM pictures WHERE account_id = ?1",
                      accountId);
      q.Step();
      count = q.Int64(0);
      last = q.Int64(1);
    }
    if (count >= maxPictures) return StoreStatus::kFull;
    db.Execute("INSERT INTO pictures(account_id, seq, file_name) VALUES(?1, ?2, ?3)", accountId,
               last + 1, fileName);
    return StoreStatus::kOk;
  });
}

StoreResult<LeagueSeat> SqliteStorage::JoinLeague(int accountId, LeagueType type) {
  return Write([&](SqliteConnection& db) -> StoreResult<LeagueSeat> {
    if (auto current = FindOpenRoom(db, accountId)) {
      if (current->seat.type != type) return {StoreStatus::kConflict, current->seat};
      return {StoreStatus::kOk, current->seat};
    }
    std::int64_t roomId = 0;
    std::string code;
    {
      auto q = db.Run(
          "SELECT id, code FROM league_rooms WHERE type = ?1 AND state = ?2 ORDER BY id LIMIT 1",
          static_cast<int>(type), static_cast<int>(kWaiting));
      if (q.Step()) {
        roomId = q.Int64(0);
        code = q.Text(1);
      }
    }
    if (roomId == 0) roomId = CreateLeagueRoom(db, type, 1, kWaiting, code);
    db.Execute("INSERT INTO league_members(room_id, account_id) VALUES(?1, ?2)", roomId, accountId);
    const int players = MemberCount(db, roomId);
    const bool started = players >= kPlayersPerLeagueRoom;
    if (started)
      db.Execute("UPDATE league_rooms SET state = ?2 WHERE id = ?1", roomId,
                 static_cast<int>(kStarted));
    return {StoreStatus::kOk, LeagueSeat{code, type, started, players}};
  });
}

StoreStatus SqliteStorage::FinishLeague(int accountId, std::string_view roomCode,
                                        const std::vector<int>& winners) {
  return Write([&](SqliteConnection& db) {
    std::int64_t roomId = 0;
    LeagueType type{};
    int matchNumber = 0, state = 0;
    {
      auto q = db.Run("SELECT id, type, match_number, state FROM league_rooms WHERE code = ?1",
                      roomCode);
      if (!q.Step()) return StoreStatus::kNotFound;
      roomId = q.Int64(0);
      type = static_cast<LeagueType>(q.Int(1));
      matchNumber = q.Int(2);
      state = q.Int(3);
    }
    std::vector<int> members;
    {
      auto q = db.Run("SELECT account_id FROM league_members WHERE room_id = ?1", roomId);
      while (q.Step()) members.push_back(q.Int(0));
    }
    auto isMember = [&](int id) {
      return std::find(members.begin(), members.end(), id) != members.end();
    };
    if (!isMember(accountId)) return StoreStatus::kForbidden;
    if (!std::all_of(winners.begin(), winners.end(), isMember)) return StoreStatus::kInvalid;
    if (state == kWaiting) return StoreStatus::kNotStarted;
    // Every device of the table reports; the first report is the one kept.
    if (state == kFinished) return StoreStatus::kOk;
    db.Execute("UPDATE league_rooms SET state = ?2, winners = ?3 WHERE id = ?1", roomId,
               static_cast<int>(kFinished), JoinIds(winners));
    if (matchNumber >= SeriesLength(type)) return StoreStatus::kOk;
    std::string code;
    const LeagueState next =
        members.size() >= static_cast<size_t>(kPlayersPerLeagueRoom) ? kStarted : kWaiting;
    const std::int64_t nextId = CreateLeagueRoom(db, type, matchNumber + 1, next, code);
    for (int member : members)
      db.Execute("INSERT INTO league_members(room_id, account_id) VALUES(?1, ?2)", nextId, member);
    return StoreStatus::kOk;
  });
}

std::optional<LeagueSeat> SqliteStorage::CurrentLeagueRoom(int accountId) {
  return Read([&](SqliteConnection& db) -> std::optional<LeagueSeat> {
    auto room = FindOpenRoom(db, accountId);
    if (!room) return std::nullopt;
    return room->seat;
  });
}

void SqliteStorage::LeaveLeague(int accountId, LeagueType type) {
  Write([&](SqliteConnection& db) {
    std::vector<std::int64_t> rooms;
    {
      auto q = db.Run(
          "SELECT r.id FROM league_rooms r JOIN league_members m ON m.room_id = r.id "
          "WHERE m.account_id = ?1 AND r.type = ?2 AND r.state < ?3",
          accountId, static_cast<int>(type), static_cast<int>(kFinished));
      while (q.Step()) rooms.push_back(q.Int64(0));
    }
    for (std::int64_t room : rooms) {
      db.Execute("DELETE FROM league_members WHERE room_id = ?1 AND account_id = ?2", room,
                 accountId);
      if (MemberCount(db, room) == 0) db.Execute("DELETE FROM league_rooms WHERE id = ?1", room);
    }
  });
}

void SqliteStorage::JoinAdminLeague(int accountId, std::string_view code, Seconds when) {
  Write([&](SqliteConnection& db) {
    db.Execute(
        "INSERT OR IGNORE INTO admin_league_members(code, account_id, joined_at) "
        "VALUES(?1, ?2, ?3)",
        code, accountId, when);
  });
}

StoreStatus SqliteStorage::CreateVipRoom(int ownerId, const VipRoom& room, Seconds when,
                                         Seconds notBefore) {
  return Write([&](SqliteConnection& db) {
    if (db.Run("SELECT 1 FROM vip_rooms WHERE code = ?1 AND created_at >= ?2", room.roomCode,
               notBefore)
            .Step())
      return StoreStatus::kConflict;
    db.Execute(
        "INSERT OR REPLACE INTO vip_rooms(code, owner_id, prize_amount, tax, card_cover, "
        "table_cover, created_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        room.roomCode, ownerId, room.prizeAmount, room.tax, room.cardCover, room.tableCover, when);
    return StoreStatus::kOk;
  });
}

std::vector<VipRoomListing> SqliteStorage::VipRooms(Seconds notBefore) {
  return Read([&](SqliteConnection& db) {
    std::vector<VipRoomListing> rooms;
    std::vector<int> owners;
    {
      auto q = db.Run(
          "SELECT code, prize_amount, tax, card_cover, table_cover, owner_id FROM vip_rooms "
          "WHERE created_at >= ?1 ORDER BY created_at, code",
          notBefore);
      while (q.Step()) {
        rooms.push_back({VipRoom{q.Text(0), q.Int(1), q.Int(2), q.Int(3), q.Int(4)}, {}});
        owners.push_back(q.Int(5));
      }
    }
    // The server learns of nobody but the creator: the others join on the room service.
    for (size_t i = 0; i < rooms.size(); ++i) {
      auto q = db.Run(kSelectAccount, owners[i]);
      rooms[i].players = ReadAccounts(q);
    }
    return rooms;
  });
}

void SqliteStorage::DropVipRooms(int ownerId) {
  Write([&](SqliteConnection& db) {
    db.Execute("DELETE FROM vip_rooms WHERE owner_id = ?1", ownerId);
  });
}

void SqliteStorage::AddMarker(int accountId, const MapMarker& marker) {
  Write([&](SqliteConnection& db) {
    db.Execute("INSERT INTO markers(account_id, x, y, label) VALUES(?1, ?2, ?3, ?4)", accountId,
               marker.x, marker.y, marker.label);
  });
}

std::vector<MapMarker> SqliteStorage::Markers(int accountId) {
  auto q =
      Reader().Run("SELECT x, y, label FROM markers WHERE account_id = ?1 ORDER BY id", accountId);
  std::vector<MapMarker> markers;
  while (q.Step()) markers.push_back({q.Double(0), q.Double(1), q.Text(2)});
  return markers;
}

void SqliteStorage::RecordCouponUse(int accountId, std::string_view code, Seconds when) {
  Write([&](SqliteConnection& db) {
    db.Execute("INSERT OR IGNORE INTO coupon_uses(account_id, code, used_at) VALUES(?1, ?2, ?3)",
               accountId, code, when);
  });
}

bool SqliteStorage::CouponUsed(int accountId, std::string_view code) {
  return Reader()
      .Run("SELECT 1 FROM coupon_uses WHERE account_id = ?1 AND code = ?2", accountId, code)
      .Step();
}

void SqliteStorage::RecordDiscountSale(int accountId, const DiscountSale& sale, Seconds when) {
  Write([&](SqliteConnection& db) {
    db.Execute(
        "INSERT INTO discount_sales(account_id, coupon, product, price, sold_at) "
        "VALUES(?1, ?2, ?3, ?4, ?5)",
        accountId, sale.coupon, sale.product, sale.price, when);
  });
}

std::vector<Notification> SqliteStorage::Notifications(int accountId, int limit) {
  auto q = Reader().Run(
      "SELECT id, text, created_at FROM notifications WHERE account_id = ?1 "
      "ORDER BY id DESC LIMIT ?2",
      accountId, limit);
  std::vector<Notification> list;
  while (q.Step()) list.push_back({q.Int(0), q.Text(1), q.Int64(2)});
  return list;
}

}  // namespace backend
