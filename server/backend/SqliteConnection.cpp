/*
 * Opens one SQLite database and wraps its C calls so that failures throw SqliteError. Run, in the
 * header, gets a statement from Prepare, wraps it in a Query and binds the arguments; the caller
 * steps it and reads columns while Step returns true. Destroying the Query resets the statement,
 * which stays cached until the connection closes, so a Query must end before its connection does.
 */
#include "backend/SqliteConnection.h"

#include <sqlite3.h>

namespace backend {
namespace {

constexpr int kBusyTimeoutMs = 5000;

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, bool readOnly) {
  // NOMUTEX turns off SQLite's own lock on the connection, so two threads must never use it at the
  // same time.
  const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                    SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message. It is read before the
    // close, and closed here because a throwing constructor never reaches the destructor.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqliteError("cannot open database " + path + ": " + message);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db_, 1);
}

SqliteConnection::~SqliteConnection() {
  // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
  // ones.
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

void SqliteConnection::Exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw SqliteError(message);
  }
}

// Callers pass string literals, since a buffer refilled with other SQL would find the old
// statement. Two live Queries on one literal would share, and disturb, a single statement.
sqlite3_stmt* SqliteConnection::Prepare(const char* sql) {
  // Statements are keyed by the address of their literal text.
  auto it = statements_.find(sql);
  if (it != statements_.end()) return it->second;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
    Fail("prepare");
  statements_.emplace(sql, stmt);
  return stmt;
}

int SqliteConnection::Changes() const {
  return sqlite3_changes(db_);
}

void SqliteConnection::Fail(const char* what) const {
  throw SqliteError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

SqliteConnection::Query::~Query() {
  if (!stmt_) return;
  // Without the reset, a half-read SELECT would keep its read transaction open.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool SqliteConnection::Query::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  db_.Fail("step");
}

std::int64_t SqliteConnection::Query::Int64(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

double SqliteConnection::Query::Double(int column) const {
  return sqlite3_column_double(stmt_, column);
}

std::string SqliteConnection::Query::Text(int column) const {
  // The byte count is asked for after the text, as SQLite requires, and keeps embedded zero bytes.
  // NULL reads as an empty string; IsNull tells them apart.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
              : std::string();
}

bool SqliteConnection::Query::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

void SqliteConnection::Query::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) db_.Fail("bind");
}

void SqliteConnection::Query::Bind(int index, double value) {
  if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) db_.Fail("bind");
}

void SqliteConnection::Query::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
  if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK)
    db_.Fail("bind");
}

void SqliteConnection::Query::Bind(int index, std::nullopt_t) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) db_.Fail("bind");
}

}  // namespace backend
