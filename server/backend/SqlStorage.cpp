// The operations of Storage, written once in SQL that both SQLite and
// PostgreSQL read; the engine decides connections, transactions and retries.
#include "backend/SqlStorage.h"

#include <algorithm>
#include <type_traits>

#include "backend/Credentials.h"
#include "backend/LeagueRules.h"
#include "backend/PostgresStorage.h"
#include "backend/SqliteStorage.h"
#include "backend/TextRules.h"

namespace backend {
namespace {

// Stored as numbers in league_rooms.state. Queries find open rooms with "state < kFinished", so
// kFinished must stay the highest value and the existing numbers must not change.
enum LeagueState { kWaiting = 0, kStarted = 1, kFinished = 2 };

// Statement texts are cached by address, so each lives in its own constant.
// Only the list of an account's pictures is said differently by the two
// databases.
#define ACCOUNT_SELECT(PICTURES)                                                           \
  "SELECT a.id, a.name, a.email, a.created_at, a.last_login, a.money, a.jewelery, "        \
  "a.total_money, a.vip_expiry, a.fcm_token, a.league_points, a.win_count, a.lose_count, " \
  "a.withdraw_count, a.products, " PICTURES " FROM accounts a "
// The id settles ties, which makes the order total, so a LIMIT/OFFSET window cuts at a definite
// place. AccountsAround spells out the same order as a WHERE condition; change both together.
#define RANK_ORDER " ORDER BY a.league_points DESC, a.win_count DESC, a.id "
// Expands to the initializer of an AccountSelects, so its four texts must stand in the order of
// that struct's fields: one, top, rankWindow, friends.
#define ACCOUNT_SELECTS(PICTURES)                                                                \
  {                                                                                              \
    ACCOUNT_SELECT(PICTURES)                                                                     \
    "WHERE a.id = ?1", ACCOUNT_SELECT(PICTURES) RANK_ORDER "LIMIT ?1",                         \
        ACCOUNT_SELECT(PICTURES) RANK_ORDER "LIMIT ?1 OFFSET ?2",                              \
        ACCOUNT_SELECT(                                                                        \
            PICTURES) "JOIN friends f ON f.friend_id = a.id WHERE f.account_id = ?1 ORDER BY " \
                      "f.seq" \
  }

// The account queries of one database. All four share the column list of ACCOUNT_SELECT, so
// ReadAccount can read a row from any of them.
struct AccountSelects {
  const char* one;
  const char* top;
  const char* rankWindow;
  const char* friends;
};

// SQLite's group_concat follows the primary key (account_id, seq) it scans.
constexpr AccountSelects kSqliteSelects = ACCOUNT_SELECTS(
    "(SELECT group_concat(file_name, ',') FROM pictures p WHERE p.account_id = a.id)");
// PostgreSQL promises no order inside string_agg unless one is given, and the upload order matters
// because the last picture becomes the profile photo.
constexpr AccountSelects kPostgresSelects = ACCOUNT_SELECTS(
    "(SELECT string_agg(file_name, ',' ORDER BY seq) FROM pictures p WHERE p.account_id = a.id)");

// Returns a reference to a constant, so the statement texts keep one address for the cache. Any Db
// other than PostgresConnection gets the SQLite texts.
template <typename Db>
constexpr const AccountSelects& Selects() {
  if constexpr (std::is_same_v<Db, PostgresConnection>) return kPostgresSelects;
  return kSqliteSelects;
}

constexpr const char* kSelectFriendIds =
    "SELECT friend_id FROM friends WHERE account_id = ?1 ORDER BY seq";

// Undoes the joining done in the picture subquery: "a.png,b.png" gives two names and an empty
// string gives none. File names must therefore hold no comma, or one picture would be read as two.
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

// The indexes follow the column order of ACCOUNT_SELECT; a column added there in the middle shifts
// every number after it. friendsIds stays empty here, as only FindAccount fills it.
template <typename Query>
Account ReadAccount(const Query& q) {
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

template <typename Query>
std::vector<Account> ReadAccounts(Query& q) {
  std::vector<Account> accounts;
  while (q.Step()) accounts.push_back(ReadAccount(q));
  return accounts;
}

std::string LeagueCodePrefix(LeagueType type) {
  return type == LeagueType::FAST ? "fast-" : "normal-";
}

constexpr size_t kLeagueCodeBytes = 6;

// Writes the ids as a bracketed list for the winners column: {7, 12} becomes "[7,12]" and an empty
// vector "[]".
std::string JoinIds(const std::vector<int>& ids) {
  std::string text = "[";
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(ids[i]);
  }
  return text + "]";
}

// Keeps the row id beside the seat, because the seat carries only the room code while
// league_members refers to rooms by id.
struct OpenRoom {
  std::int64_t id;
  LeagueSeat seat;
};

// count(*) yields one row even for a room without members, so the result of Step needs no check.
template <typename Db>
int MemberCount(Db& db, std::int64_t roomId) {
  auto q = db.Run("SELECT count(*) FROM league_members WHERE room_id = ?1", roomId);
  q.Step();
  return q.Int(0);
}

// Finds the room the account sits in that is waiting or started; with several, the one with the
// highest id, which is the latest created. Returns nullopt when the account has no unfinished
// room.
template <typename Db>
std::optional<OpenRoom> FindOpenRoom(Db& db, int accountId) {
  std::optional<OpenRoom> room;
  {
    auto q = db.Run(
        "SELECT r.id, r.code, r.type, r.state FROM league_rooms r "
        "JOIN league_members m ON m.room_id = r.id WHERE m.account_id = ?1 AND r.state < ?2 "
        "ORDER BY r.id DESC LIMIT 1",
        accountId, static_cast<int>(kFinished));
    if (!q.Step()) return std::nullopt;
    // The player count is 0 only until MemberCount fills it in below. The block ends q before that
    // second query runs.
    room = OpenRoom{q.Int64(0), LeagueSeat{q.Text(1), static_cast<LeagueType>(q.Int(2)),
                                           q.Int(3) == kStarted, 0}};
  }
  room->seat.playerCount = MemberCount(db, room->id);
  return room;
}

// Inserts a room without members and returns its id; the code drawn for it comes back through the
// code parameter. Callers add the members themselves within the same transaction.
template <typename Db>
std::int64_t CreateLeagueRoom(Db& db, LeagueType type, int matchNumber, LeagueState state,
                              std::string& code) {
  // Random codes; a clash with an older room simply draws again.
  while (true) {
    // The prefix shows the league type, so codes of the two types cannot clash with each other.
    code = LeagueCodePrefix(type) + Credentials::RandomHex(kLeagueCodeBytes);
    auto exists = db.Run("SELECT 1 FROM league_rooms WHERE code = ?1", code);
    if (!exists.Step()) break;
  }
  auto inserted = db.Run(
      "INSERT INTO league_rooms(code, type, match_number, state, created_at) "
      "VALUES(?1, ?2, ?3, ?4, ?5) RETURNING id",
      code, static_cast<int>(type), matchNumber, static_cast<int>(state), NowSeconds());
  // The insert returns its new id as a row, which has to be stepped to before it can be read.
  inserted.Step();
  return inserted.Int64(0);
}

}  // namespace

template <typename Engine>
StoreResult<int> SqlStorage<Engine>::CreateAccount(const NewAccount& account) {
  // The lookup and the insert share one write, and the key made by EmailKey, not the address as
  // typed, decides whether an e-mail is taken. The engine decides on retries, so the lambda holds
  // its working state in locals and starts afresh each time.
  return engine_.Write([&](auto& db) -> StoreResult<int> {
    const std::string key = EmailKey(account.email);
    if (db.Run("SELECT 1 FROM accounts WHERE email_key = ?1", key).Step())
      return {StoreStatus::kConflict, 0};
    // ?5 and ?6 are each used twice: last_login starts equal to created_at, and total_money equal
    // to money. An account opened with 500 has 500 in both money columns.
    auto inserted = db.Run(
        "INSERT INTO accounts(name, email, email_key, password_hash, created_at, last_login, "
        "money, total_money) VALUES(?1, ?2, ?3, ?4, ?5, ?5, ?6, ?6) RETURNING id",
        account.name, account.email, key, account.passwordHash, account.createdAt, account.money);
    inserted.Step();
    return {StoreStatus::kOk, inserted.Int(0)};
  });
}

// Searches by the same EmailKey that CreateAccount and UpdateAccount store. A change to EmailKey
// would leave existing accounts unfindable until their stored keys are rebuilt.
template <typename Engine>
std::optional<LoginRecord> SqlStorage<Engine>::FindLogin(std::string_view email) {
  return engine_.ReadOne([&](auto& db) -> std::optional<LoginRecord> {
    auto q = db.Run("SELECT id, password_hash FROM accounts WHERE email_key = ?1", EmailKey(email));
    if (!q.Step()) return std::nullopt;
    return LoginRecord{q.Int(0), q.Text(1)};
  });
}

template <typename Engine>
std::optional<std::string> SqlStorage<Engine>::PasswordHash(int accountId) {
  return engine_.ReadOne([&](auto& db) -> std::optional<std::string> {
    auto q = db.Run("SELECT password_hash FROM accounts WHERE id = ?1", accountId);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
  });
}

template <typename Engine>
void SqlStorage<Engine>::RecordLogin(int accountId, Seconds when) {
  engine_.Write([&](auto& db) {
    db.Execute("UPDATE accounts SET last_login = ?2 WHERE id = ?1", accountId, when);
  });
}

template <typename Engine>
void SqlStorage<Engine>::AddToken(int accountId, std::string_view tokenHash, Seconds expiresAt) {
  engine_.Write([&](auto& db) {
    // Expired tokens are swept here, where a write transaction is open anyway.
    db.Execute("DELETE FROM tokens WHERE account_id = ?1 AND expires_at <= ?2", accountId,
               NowSeconds());
    // Only the hash of the token is stored, so TokenOwner and RemoveToken must be given a hash
    // made the same way.
    db.Execute("INSERT INTO tokens(hash, account_id, expires_at) VALUES(?1, ?2, ?3)", tokenHash,
               accountId, expiresAt);
  });
}

// A token ends at its expiry second: with expires_at 1000 it is valid at 999 and refused at 1000.
// The sweep in AddToken deletes with "<=", which is the exact complement, so it removes no token
// that is still accepted here.
template <typename Engine>
std::optional<int> SqlStorage<Engine>::TokenOwner(std::string_view tokenHash, Seconds now) {
  return engine_.ReadOne([&](auto& db) -> std::optional<int> {
    auto q =
        db.Run("SELECT account_id FROM tokens WHERE hash = ?1 AND expires_at > ?2", tokenHash, now);
    if (!q.Step()) return std::nullopt;
    return q.Int(0);
  });
}

template <typename Engine>
void SqlStorage<Engine>::RemoveToken(std::string_view tokenHash) {
  engine_.Write([&](auto& db) { db.Execute("DELETE FROM tokens WHERE hash = ?1", tokenHash); });
}

// Returns the account together with its friend ids, or nullopt for an unknown id. It takes two
// statements and so uses Read; the lambdas given to ReadOne run a single statement.
template <typename Engine>
std::optional<Account> SqlStorage<Engine>::FindAccount(int accountId) {
  return engine_.Read([&](auto& db) -> std::optional<Account> {
    std::optional<Account> account;
    {
      // decay_t strips the reference from decltype(db), since Selects compares the plain
      // connection type.
      auto q = db.Run(Selects<std::decay_t<decltype(db)>>().one, accountId);
      if (!q.Step()) return std::nullopt;
      account = ReadAccount(q);
    }
    auto ids = db.Run(kSelectFriendIds, accountId);
    while (ids.Step()) account->friendsIds.push_back(ids.Int(0));
    return account;
  });
}

// Replaces the whole profile. The e-mail check comes first and leaves out the account itself, so
// keeping one's own address is no conflict, while an address held by another account stops the
// update before anything is written.
template <typename Engine>
StoreStatus SqlStorage<Engine>::UpdateAccount(int accountId, const ProfileChange& c) {
  return engine_.Write([&](auto& db) {
    const std::string key = EmailKey(c.email);
    if (db.Run("SELECT 1 FROM accounts WHERE email_key = ?1 AND id <> ?2", key, accountId).Step())
      return StoreStatus::kConflict;
    // An absent password hash is bound as NULL, and coalesce then keeps the stored one. An absent
    // vipExpiry is bound as NULL too, but that clears the column.
    db.Execute(
        "UPDATE accounts SET name = ?2, email = ?3, email_key = ?4, money = ?5, jewelery = ?6, "
        "total_money = ?7, products = ?8, league_points = ?9, win_count = ?10, lose_count = ?11, "
        "withdraw_count = ?12, vip_expiry = ?13, fcm_token = ?14, "
        "password_hash = coalesce(?15, password_hash) WHERE id = ?1",
        accountId, c.name, c.email, key, c.money, c.jewelery, c.totalMoney, c.products,
        c.leaguePoints, c.winCount, c.loseCount, c.withdrawCount, c.vipExpiry, c.fcmToken,
        c.passwordHash);
    // Asked straight after the UPDATE, so the count speaks of that statement: no changed row means
    // no such account.
    if (!db.Changes()) return StoreStatus::kNotFound;
    // A new password logs out the account's other sessions, while the token whose hash is
    // keepTokenHash stays valid. An update without a password leaves the tokens alone.
    if (c.passwordHash)
      db.Execute("DELETE FROM tokens WHERE account_id = ?1 AND hash <> ?2", accountId,
                 c.keepTokenHash);
    return StoreStatus::kOk;
  });
}

template <typename Engine>
std::vector<Account> SqlStorage<Engine>::TopAccounts(int count) {
  return engine_.ReadOne([&](auto& db) {
    auto q = db.Run(Selects<std::decay_t<decltype(db)>>().top, count);
    return ReadAccounts(q);
  });
}

// Returns the account with up to radius neighbours on each side, in ranking order. The rank is the
// number of accounts ahead of it, so the leader has 0. An unknown id gives an empty list.
template <typename Engine>
std::vector<Account> SqlStorage<Engine>::AccountsAround(int accountId, int radius) {
  return engine_.Read([&](auto& db) -> std::vector<Account> {
    std::int64_t rank = 0;
    {
      auto me = db.Run("SELECT league_points, win_count FROM accounts WHERE id = ?1", accountId);
      if (!me.Step()) return {};
      const int points = me.Int(0);
      const int wins = me.Int(1);
      // Counts the accounts that RANK_ORDER puts ahead: more points, or equal points and more
      // wins, or equal in both with a smaller id.
      auto above = db.Run(
          "SELECT count(*) FROM accounts WHERE league_points > ?1 OR (league_points = ?1 AND "
          "(win_count > ?2 OR (win_count = ?2 AND id < ?3)))",
          points, wins, accountId);
      above.Step();
      rank = above.Int64(0);
    }
    // The window is cut off at the top and not shifted down. With radius 5, rank 10 gives offset 5
    // and limit 11, while rank 2 gives offset 0 and limit 8: two above, the account, five below.
    // Near the bottom the query simply returns fewer rows.
    const std::int64_t first = std::max<std::int64_t>(0, rank - radius);
    auto q =
        db.Run(Selects<std::decay_t<decltype(db)>>().rankWindow, rank - first + radius + 1, first);
    return ReadAccounts(q);
  });
}

// Checks that the friend exists, then that the pair is new, and writes only after both. The row
// runs one way, from accountId to friendId, and only the friend is notified.
template <typename Engine>
StoreStatus SqlStorage<Engine>::AddFriend(int accountId, int friendId, std::string_view notice,
                                          Seconds when) {
  return engine_.Write([&](auto& db) {
    if (!db.Run("SELECT 1 FROM accounts WHERE id = ?1", friendId).Step())
      return StoreStatus::kNotFound;
    if (db.Run("SELECT 1 FROM friends WHERE account_id = ?1 AND friend_id = ?2", accountId,
               friendId)
            .Step())
      return StoreStatus::kConflict;
    // The next seq is one above the account's highest, so new friends come last: after 1, 2 and 4
    // comes 5, and the first friend gets 1.
    db.Execute(
        "INSERT INTO friends(account_id, friend_id, seq) VALUES(?1, ?2, "
        "(SELECT coalesce(max(seq), 0) + 1 FROM friends WHERE account_id = ?1))",
        accountId, friendId);
    // Remembers that this pair has been announced. RemoveFriend leaves this row in place, so
    // removing and adding the same player again inserts nothing here, Changes() is 0 and no second
    // notification is sent.
    db.Execute(
        "INSERT INTO friend_notices(account_id, friend_id) VALUES(?1, ?2) ON CONFLICT DO NOTHING",
        accountId, friendId);
    if (db.Changes())
      db.Execute("INSERT INTO notifications(account_id, text, created_at) VALUES(?1, ?2, ?3)",
                 friendId, notice, when);
    return StoreStatus::kOk;
  });
}

template <typename Engine>
void SqlStorage<Engine>::RemoveFriend(int accountId, int friendId) {
  engine_.Write([&](auto& db) {
    db.Execute("DELETE FROM friends WHERE account_id = ?1 AND friend_id = ?2", accountId, friendId);
  });
}

template <typename Engine>
std::vector<Account> SqlStorage<Engine>::Friends(int accountId) {
  return engine_.ReadOne([&](auto& db) {
    auto q = db.Run(Selects<std::decay_t<decltype(db)>>().friends, accountId);
    return ReadAccounts(q);
  });
}

// Counts and inserts in one write, so the limit is checked against the pictures present at that
// moment. At maxPictures it returns kFull and writes nothing.
template <typename Engine>
StoreStatus SqlStorage<Engine>::AddPicture(int accountId, std::string_view fileName,
                                           int maxPictures) {
  return engine_.Write([&](auto& db) {
    std::int64_t count = 0, last = 0;
    {
      auto q = db.Run("SELECT count(*), coalesce(max(seq), 0) FROM pictures WHERE account_id = ?1",
                      accountId);
      q.Step();
      count = q.Int64(0);
      last = q.Int64(1);
    }
    if (count >= maxPictures) return StoreStatus::kFull;
    // Numbered from the highest seq and not from the count, so a gap in the numbers cannot lead to
    // a seq already in use.
    db.Execute("INSERT INTO pictures(account_id, seq, file_name) VALUES(?1, ?2, ?3)", accountId,
               last + 1, fileName);
    return StoreStatus::kOk;
  });
}

// Seats the account in the oldest waiting room of the type, or in a new one. It shares the
// kLeagues lock with FinishLeague and LeaveLeague, as all three read the state of a room or its
// members and then write according to it.
template <typename Engine>
StoreResult<LeagueSeat> SqlStorage<Engine>::JoinLeague(int accountId, LeagueType type) {
  return engine_.WriteLocked(SqlLock::kLeagues, [&](auto& db) -> StoreResult<LeagueSeat> {
    // An account holds one open seat at a time. Asking again for the same type returns that seat
    // without a second row; asking for the other type returns kConflict together with the seat
    // still held.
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
    // An id of 0 stands for no waiting room found. A new room is match 1 of its series, and its
    // code is set by CreateLeagueRoom.
    if (roomId == 0) roomId = CreateLeagueRoom(db, type, 1, kWaiting, code);
    db.Execute("INSERT INTO league_members(room_id, account_id) VALUES(?1, ?2)", roomId, accountId);
    // Counted after the insert, so the newcomer is included. The player who brings the count to
    // kPlayersPerLeagueRoom starts the room, and later joiners no longer find it as waiting.
    const int players = MemberCount(db, roomId);
    const bool started = players >= kPlayersPerLeagueRoom;
    if (started)
      db.Execute("UPDATE league_rooms SET state = ?2 WHERE id = ?1", roomId,
                 static_cast<int>(kStarted));
    return {StoreStatus::kOk, LeagueSeat{code, type, started, players}};
  });
}

// Stores the winners of a room and opens the next match of its series. The reporter must be a
// member and so must each winner; an empty winner list passes and is stored as "[]".
template <typename Engine>
StoreStatus SqlStorage<Engine>::FinishLeague(int accountId, std::string_view roomCode,
                                             const std::vector<int>& winners) {
  return engine_.WriteLocked(SqlLock::kLeagues, [&](auto& db) {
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
    // These checks come after the membership tests, so an outsider gets kForbidden whatever the
    // state of the room. A repeated report returns here, before it could open a second next room.
    if (state == kWaiting) return StoreStatus::kNotStarted;
    // Every device of the table reports; the first report is the one kept.
    if (state == kFinished) return StoreStatus::kOk;
    db.Execute("UPDATE league_rooms SET state = ?2, winners = ?3 WHERE id = ?1", roomId,
               static_cast<int>(kFinished), JoinIds(winners));
    // Matches count from 1, so with a series length of 3, finishing match 2 opens match 3 and
    // finishing match 3 opens nothing.
    if (matchNumber >= SeriesLength(type)) return StoreStatus::kOk;
    // The series goes on with its own players, also when one withdrew: its next room
    // has started, so a newcomer to the league is never placed in it.
    std::string code;
    const std::int64_t nextId = CreateLeagueRoom(db, type, matchNumber + 1, kStarted, code);
    for (int member : members)
      db.Execute("INSERT INTO league_members(room_id, account_id) VALUES(?1, ?2)", nextId, member);
    return StoreStatus::kOk;
  });
}

// Gives the waiting or started room, or nullopt. Once a match is finished and the series goes on,
// this leads the players to the next room and its new code.
template <typename Engine>
std::optional<LeagueSeat> SqlStorage<Engine>::CurrentLeagueRoom(int accountId) {
  return engine_.Read([&](auto& db) -> std::optional<LeagueSeat> {
    auto room = FindOpenRoom(db, accountId);
    if (!room) return std::nullopt;
    return room->seat;
  });
}

template <typename Engine>
void SqlStorage<Engine>::LeaveLeague(int accountId, LeagueType type) {
  engine_.WriteLocked(SqlLock::kLeagues, [&](auto& db) {
    // The ids are collected first, so that reading is over before the loop deletes from the table
    // the query reads.
    std::vector<std::int64_t> rooms;
    {
      auto q = db.Run(
          "SELECT r.id FROM league_rooms r JOIN league_members m ON m.room_id = r.id "
          "WHERE m.account_id = ?1 AND r.type = ?2 AND r.state < ?3",
          accountId, static_cast<int>(type), static_cast<int>(kFinished));
      while (q.Step()) rooms.push_back(q.Int64(0));
    }
    // Finished rooms are not touched, so their member rows remain. A started room that loses a
    // player stays started, and a room is deleted with its last member, so no empty room is left
    // waiting.
    for (std::int64_t room : rooms) {
      db.Execute("DELETE FROM league_members WHERE room_id = ?1 AND account_id = ?2", room,
                 accountId);
      if (MemberCount(db, room) == 0) db.Execute("DELETE FROM league_rooms WHERE id = ?1", room);
    }
  });
}

template <typename Engine>
void SqlStorage<Engine>::JoinAdminLeague(int accountId, std::string_view code, Seconds when) {
  engine_.Write([&](auto& db) {
    // Joining again changes nothing, so joined_at keeps the time of the first call.
    db.Execute(
        "INSERT INTO admin_league_members(code, account_id, joined_at) "
        "VALUES(?1, ?2, ?3) ON CONFLICT DO NOTHING",
        code, accountId, when);
  });
}

// A code is taken only while its room was created at notBefore or later. With notBefore 6400, a
// room from 7000 is a conflict, even for its own creator, while one from 6000 is overwritten.
template <typename Engine>
StoreStatus SqlStorage<Engine>::CreateVipRoom(int ownerId, const VipRoom& room, Seconds when,
                                              Seconds notBefore) {
  return engine_.Write([&](auto& db) {
    if (db.Run("SELECT 1 FROM vip_rooms WHERE code = ?1 AND created_at >= ?2", room.roomCode,
               notBefore)
            .Step())
      return StoreStatus::kConflict;
    // An outdated row with the same code still exists, so a plain INSERT would fail on it. The
    // upsert gives that row to the new owner; "excluded" names the values this insert brought.
    db.Execute(
        "INSERT INTO vip_rooms(code, owner_id, prize_amount, tax, card_cover, table_cover, "
        "created_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT(code) DO UPDATE SET "
        "owner_id = excluded.owner_id, prize_amount = excluded.prize_amount, tax = excluded.tax, "
        "card_cover = excluded.card_cover, table_cover = excluded.table_cover, "
        "created_at = excluded.created_at",
        room.roomCode, ownerId, room.prizeAmount, room.tax, room.cardCover, room.tableCover, when);
    return StoreStatus::kOk;
  });
}

template <typename Engine>
std::vector<VipRoomListing> SqlStorage<Engine>::VipRooms(Seconds notBefore) {
  return engine_.Read([&](auto& db) {
    std::vector<VipRoomListing> rooms;
    // Runs parallel to rooms: owners[i] created rooms[i]. Both must be filled together.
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
      auto q = db.Run(Selects<std::decay_t<decltype(db)>>().one, owners[i]);
      // Holds one account, or none when the owner's account no longer exists; the room is listed
      // either way.
      rooms[i].players = ReadAccounts(q);
    }
    return rooms;
  });
}

// Removes the owner's rooms of whatever age, also those too old for VipRooms to list.
template <typename Engine>
void SqlStorage<Engine>::DropVipRooms(int ownerId) {
  engine_.Write(
      [&](auto& db) { db.Execute("DELETE FROM vip_rooms WHERE owner_id = ?1", ownerId); });
}

template <typename Engine>
void SqlStorage<Engine>::AddMarker(int accountId, const MapMarker& marker) {
  engine_.Write([&](auto& db) {
    db.Execute("INSERT INTO markers(account_id, x, y, label) VALUES(?1, ?2, ?3, ?4)", accountId,
               marker.x, marker.y, marker.label);
  });
}

template <typename Engine>
std::vector<MapMarker> SqlStorage<Engine>::Markers(int accountId) {
  return engine_.ReadOne([&](auto& db) {
    // The ids give the order, so markers come back in the same order on each call.
    auto q = db.Run("SELECT x, y, label FROM markers WHERE account_id = ?1 ORDER BY id", accountId);
    std::vector<MapMarker> markers;
    while (q.Step()) markers.push_back({q.Double(0), q.Double(1), q.Text(2)});
    return markers;
  });
}

// A second use of the same coupon by the same account leaves the first row and its used_at as they
// were.
template <typename Engine>
void SqlStorage<Engine>::RecordCouponUse(int accountId, std::string_view code, Seconds when) {
  engine_.Write([&](auto& db) {
    db.Execute(
        "INSERT INTO coupon_uses(account_id, code, used_at) VALUES(?1, ?2, ?3) "
        "ON CONFLICT DO NOTHING",
        accountId, code, when);
  });
}

template <typename Engine>
bool SqlStorage<Engine>::CouponUsed(int accountId, std::string_view code) {
  return engine_.ReadOne([&](auto& db) {
    // Step tells whether there is a row, which is the whole answer; the selected 1 is never read.
    return db.Run("SELECT 1 FROM coupon_uses WHERE account_id = ?1 AND code = ?2", accountId, code)
        .Step();
  });
}

template <typename Engine>
void SqlStorage<Engine>::RecordDiscountSale(int accountId, const DiscountSale& sale, Seconds when) {
  engine_.Write([&](auto& db) {
    // A plain INSERT without a conflict clause: each call is a sale of its own, even with the same
    // coupon and product.
    db.Execute(
        "INSERT INTO discount_sales(account_id, coupon, product, price, sold_at) "
        "VALUES(?1, ?2, ?3, ?4, ?5)",
        accountId, sale.coupon, sale.product, sale.price, when);
  });
}

// Newest first by id, so the limit cuts off the oldest ones.
template <typename Engine>
std::vector<Notification> SqlStorage<Engine>::Notifications(int accountId, int limit) {
  return engine_.ReadOne([&](auto& db) {
    auto q = db.Run(
        "SELECT id, text, created_at FROM notifications WHERE account_id = ?1 "
        "ORDER BY id DESC LIMIT ?2",
        accountId, limit);
    std::vector<Notification> list;
    while (q.Step()) list.push_back({q.Int(0), q.Text(1), q.Int64(2)});
    return list;
  });
}

// The member templates are defined in this source file, so other files can link only against the
// engines instantiated here. A new engine needs its own line, and Selects must know its connection
// type unless the SQLite texts suit it.
template class SqlStorage<SqliteEngine>;
template class SqlStorage<PostgresEngine>;

}  // namespace backend
