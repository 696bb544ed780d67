/*
 * Keeps preferences in a map in memory and mirrors each change to an SQLite table. The constructor
 * opens the file and Load fills the map; if that fails, the file is set aside and a second attempt
 * is made. Getters read only the map, while setters go through Write, which updates the map and
 * then the table. A null db_ means there is no usable file: changes then stay in memory and the
 * database steps are skipped.
 */
#include "platform/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <utility>

#include "platform/engine/Log.h"

namespace prefs {
namespace {

// The value column has no declared type, so SQLite keeps each value in the type it was bound with.
// A float 2.0 stays a float instead of turning into an integer, which Load relies on.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
// Overwriting a key replaces its value and type in place, so a key has at most one row.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteOne = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kQuickCheck = "PRAGMA quick_check";
// A slow disk must not fail a write at once.
constexpr int kBusyTimeoutMs = 2000;

// One prepared statement, finalized when it goes out of scope.
class Statement {
 public:
  // A failed prepare leaves stmt_ null: Ok and Run then return false, and finalizing null does
  // nothing.
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  // Reads the connection's latest error, so call it before anything else uses the same connection.
  std::string Error() const { return sqlite3_errmsg(db_); }
  // Runs a statement that returns no rows.
  bool Run() { return stmt_ && sqlite3_step(stmt_) == SQLITE_DONE; }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The text is fetched before its byte count, because fetching may convert the value and change its
// length. A NULL column gives an empty string.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
               : std::string();
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  const auto dir = std::filesystem::path(path_).parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);

  std::string reason;
  if (Open() && Load(reason)) return;
  // An empty reason means Open failed. SQLite usually supplies a handle even then, and its message
  // must be read before Close discards it.
  if (reason.empty()) reason = db_ ? sqlite3_errmsg(db_) : "cannot open";
  Close();
  // Load may have stored some rows before it failed; they must not mix with the new store.
  values_.clear();
  if (std::filesystem::exists(path_, ec)) SetAside(reason);
  if (Open() && Load(reason)) return;
  engine::Log::Write("Preferences: cannot create the store " + path_ +
                     "; preferences are kept for this run only");
  Close();
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::InDirectory(const std::string& dir) {
  return std::make_unique<SqlitePreferenceStore>(dir + "/" + kFileName);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  Close();
}

// On failure db_ may still hold a handle, so the caller has to call Close before trying again.
bool SqlitePreferenceStore::Open() {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) return false;
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  return true;
}

bool SqlitePreferenceStore::Load(std::string& reason) {
  {
    // SQLite reads little or nothing of the file on opening, so a file that is not a database
    // usually fails here rather than in Open. A sound file gives a single row "ok"; otherwise the
    // first row describes a problem.
    Statement check(db_, kQuickCheck);
    if (!check.Ok() || sqlite3_step(check.get()) != SQLITE_ROW) {
      reason = sqlite3_errmsg(db_);
      return false;
    }
    if (std::string verdict = ColumnText(check.get(), 0); verdict != "ok") {
      reason = "integrity check: " + verdict;
      return false;
    }
  }
  if (Statement create(db_, kCreateTable); !create.Run()) {
    reason = sqlite3_errmsg(db_);
    return false;
  }
  Statement select(db_, kSelectAll);
  if (!select.Ok()) {
    reason = select.Error();
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key = ColumnText(select.get(), 0);
    // The stored type picks the variant alternative, and the getters later insist on that same
    // alternative.
    switch (sqlite3_column_type(select.get(), 1)) {
      case SQLITE_INTEGER:
        values_[key] = static_cast<int64_t>(sqlite3_column_int64(select.get(), 1));
        break;
      case SQLITE_FLOAT:
        values_[key] = sqlite3_column_double(select.get(), 1);
        break;
      case SQLITE_TEXT:
        values_[key] = ColumnText(select.get(), 1);
        break;
      // A blob, for example, ends up here. One such row rejects the whole file, not just its key.
      default:
        reason = "the value of \"" + key + "\" is neither a number nor a text";
        return false;
    }
  }
  // The loop also ends on a read error, and a partly read table must not pass for a complete one.
  if (rc != SQLITE_DONE) {
    reason = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

void SqlitePreferenceStore::SetAside(const std::string& reason) {
  std::error_code ec;
  std::string aside;
  // Takes the first free number, so earlier set-aside files are not overwritten: with ".corrupt-1"
  // present, the next is ".corrupt-2".
  for (int n = 1;; ++n) {
    aside = path_ + ".corrupt-" + std::to_string(n);
    if (!std::filesystem::exists(aside, ec)) break;
  }
  std::filesystem::rename(path_, aside, ec);
  // A journal left beside the bad file belongs to it, not to the new store.
  std::filesystem::remove(path_ + "-journal", ec);
  setAside_ = ec ? "" : aside;
  engine::Log::Write("Preferences: cannot read the store " + path_ + " (" + reason + "); " +
                     (setAside_.empty() ? "it could not be moved aside" : "kept it as " + aside) +
                     " and started from the defaults");
}

// Resetting db_ makes a second call harmless and switches the other methods to memory only.
void SqlitePreferenceStore::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqlitePreferenceStore::Write(const std::string& key, const Value& value) {
  // Memory is updated first, so later reads see the value even if saving fails; a failure is
  // logged, not reported to the caller.
  values_[key] = value;
  if (!db_) return;
  Statement upsert(db_, kUpsert);
  if (!upsert.Ok()) {
    engine::Log::Write("Preferences: cannot save \"" + key + "\" (" + upsert.Error() + ")");
    return;
  }
  BindText(upsert.get(), 1, key);
  // The variant holds one alternative, so exactly one of these three binds fills ?2.
  if (auto* i = std::get_if<int64_t>(&value)) sqlite3_bind_int64(upsert.get(), 2, *i);
  if (auto* d = std::get_if<double>(&value)) sqlite3_bind_double(upsert.get(), 2, *d);
  if (auto* s = std::get_if<std::string>(&value)) BindText(upsert.get(), 2, *s);
  // Outside an explicit transaction each statement commits on its own.
  if (!upsert.Run())
    engine::Log::Write("Preferences: cannot save \"" + key + "\" (" + upsert.Error() + ")");
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
  Write(key, static_cast<int64_t>(value));
}
void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
  // Widening to double loses nothing, so GetFloat's narrowing gives back the same float.
  Write(key, static_cast<double>(value));
}
void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  Write(key, value);
}

// No conversion between types: a stored float 2.0 gives the default. So does an integer outside
// int's range, such as 3000000000, instead of being cut down.
int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  auto* i = std::get_if<int64_t>(&it->second);
  // A number this build never wrote as an int is not one.
  const bool fits =
      i && *i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max();
  return fits ? static_cast<int>(*i) : defaultValue;
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  auto* d = std::get_if<double>(&it->second);
  return d ? static_cast<float>(*d) : defaultValue;
}

std::string SqlitePreferenceStore::GetString(const std::string& key,
                                             const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  auto* s = std::get_if<std::string>(&it->second);
  return s ? *s : defaultValue;
}

// True for a value of any type, so a getter for another type can still return its default.
bool SqlitePreferenceStore::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

// Deleting a missing key succeeds silently, since a DELETE that matches no row still completes.
void SqlitePreferenceStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  if (!db_) return;
  Statement del(db_, kDeleteOne);
  if (del.Ok()) BindText(del.get(), 1, key);
  if (!del.Run())
    engine::Log::Write("Preferences: cannot delete \"" + key + "\" (" + del.Error() + ")");
}

// Removes the rows but keeps the table, so later writes work without creating it again.
void SqlitePreferenceStore::DeleteAll() {
  values_.clear();
  if (!db_) return;
  if (Statement del(db_, kDeleteAll); !del.Run())
    engine::Log::Write("Preferences: cannot delete the preferences (" + del.Error() + ")");
}

}  // namespace prefs
