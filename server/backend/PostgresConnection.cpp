/*
 * Runs SQL through libpq and turns its failures into PostgresError. Prepare gives each statement a
 * name on this connection, Bind stores the parameters as text, and the first Step executes the
 * statement while later ones walk its rows. A Query holds a reference to its connection, so it
 * must not outlive it, and each execution overwrites the connection's change count.
 */
#include "backend/PostgresConnection.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>

namespace backend {
namespace {

// SQLSTATEs of a transaction that lost a race with another.
constexpr std::string_view kRetryable[] = {"40001", "40P01", "23505"};

}  // namespace

// An error without a state, such as a failed connection, matches none of these.
bool PostgresError::Retryable() const {
  for (std::string_view state : kRetryable)
    if (sqlState_ == state) return true;
  return false;
}

// Only a "?" directly before a digit changes: "a = ?1 AND b ? 'x'" becomes "a = $1 AND b ? 'x'".
// The length stays the same, so one reserve is enough.
std::string PostgresPlaceholders(std::string_view sql) {
  std::string out;
  out.reserve(sql.size());
  for (size_t i = 0; i < sql.size(); ++i) {
    const bool numbered =
        sql[i] == '?' && i + 1 < sql.size() && sql[i + 1] >= '0' && sql[i + 1] <= '9';
    out += numbered ? '$' : sql[i];
  }
  return out;
}

PostgresConnection::PostgresConnection(const std::string& conninfo) {
  conn_ = PQconnectdb(conninfo.c_str());
  if (PQstatus(conn_) != CONNECTION_OK) {
    // The message is copied before PQfinish frees it. The destructor does not run when a
    // constructor throws, so the connection must be closed here.
    const std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
    PQfinish(conn_);
    conn_ = nullptr;
    // The connection string may hold a password: it is never repeated.
    throw PostgresError("cannot connect to PostgreSQL: " + message, "");
  }
  // Notices ("no transaction in progress", "already exists, skipping") are
  // expected on the paths that cause them; they are not logged.
  PQsetNoticeProcessor(
      conn_, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() {
  PQfinish(conn_);
}

// Takes over result and clears it, so callers must not use it again. Both texts are copied first
// because they live inside it. Without a result the message comes from the connection and the
// state is empty.
void PostgresConnection::Fail(const char* what, pg_result* result) const {
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  std::string message =
      std::string(what) + ": " + (result ? PQresultErrorMessage(result) : PQerrorMessage(conn_));
  std::string sqlState = state ? state : "";
  if (result) PQclear(result);
  throw PostgresError(message, std::move(sqlState));
}

void PostgresConnection::Exec(const std::string& sql) {
  PGresult* result = PQexec(conn_, sql.c_str());
  const auto status = PQresultStatus(result);
  // A null result reads as a fatal error in PQresultStatus, so it reaches Fail too.
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail("exec", result);
  PQclear(result);
}

const std::string& PostgresConnection::Prepare(const char* sql) {
  // Statements are keyed by the address of their literal text.
  auto it = statements_.find(sql);
  // Because the address is the key, sql must stay in place and unchanged as long as the
  // connection, as a string literal does.
  if (it != statements_.end()) return it->second;
  // Entries are never erased, so the size gives a fresh name: s0, s1 and so on.
  std::string name = "s" + std::to_string(statements_.size());
  PGresult* result = PQprepare(conn_, name.c_str(), PostgresPlaceholders(sql).c_str(), 0, nullptr);
  if (PQresultStatus(result) != PGRES_COMMAND_OK) Fail("prepare", result);
  PQclear(result);
  return statements_.emplace(sql, std::move(name)).first->second;
}

void PostgresConnection::Query::ResultDeleter::operator()(pg_result* result) const {
  PQclear(result);
}

PostgresConnection::Query::~Query() = default;

bool PostgresConnection::Query::Step() {
  if (!result_) {
    std::vector<const char*> values;
    // These pointers lead into params_, which must not change until the call returns. An unset
    // parameter is sent as NULL.
    for (const auto& p : params_) values.push_back(p ? p->c_str() : nullptr);
    PGresult* result = PQexecPrepared(db_.conn_, name_.c_str(), static_cast<int>(values.size()),
                                      values.data(), nullptr, nullptr, 0);
    const auto status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) db_.Fail("run", result);
    result_.reset(result);
    rows_ = PQntuples(result);
    const char* changed = PQcmdTuples(result);
    // The count arrives as text and is empty for commands that have none, which then count as 0.
    db_.changes_ = changed && *changed ? std::atoi(changed) : 0;
  }
  // row_ starts at -1, so the first call moves to row 0. With two rows the calls answer true,
  // true, false.
  return ++row_ < rows_;
}

// Valid only after Step has answered true, and the pointer only while this Query holds its result.
// NULL reads as an empty string, hence as 0 in Int64 and Double, so IsNull must tell them apart.
const char* PostgresConnection::Query::Value(int column) const {
  return PQgetvalue(result_.get(), row_, column);
}

std::int64_t PostgresConnection::Query::Int64(int column) const {
  return std::strtoll(Value(column), nullptr, 10);
}

double PostgresConnection::Query::Double(int column) const {
  return std::strtod(Value(column), nullptr);
}

std::string PostgresConnection::Query::Text(int column) const {
  return std::string(Value(column), static_cast<size_t>(PQgetlength(result_.get(), row_, column)));
}

bool PostgresConnection::Query::IsNull(int column) const {
  return PQgetisnull(result_.get(), row_, column) != 0;
}

void PostgresConnection::Query::Bind(int index, std::int64_t value) {
  Bind(index, std::string_view(std::to_string(value)));
}

void PostgresConnection::Query::Bind(int index, double value) {
  char text[32];
  // Writes the shortest text that reads back as the same double, whatever the locale.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  Bind(index, std::string_view(text, static_cast<size_t>(end - text)));
}

void PostgresConnection::Query::Bind(int index, std::string_view value) {
  // Indexes start at 1. Binding ?3 first grows the list to three and leaves ?1 and ?2 as NULL
  // until they are set.
  if (params_.size() < static_cast<size_t>(index)) params_.resize(static_cast<size_t>(index));
  params_[static_cast<size_t>(index - 1)] = std::string(value);
}

void PostgresConnection::Query::Bind(int index, std::nullopt_t) {
  if (params_.size() < static_cast<size_t>(index)) params_.resize(static_cast<size_t>(index));
  params_[static_cast<size_t>(index - 1)] = std::nullopt;
}

}  // namespace backend
