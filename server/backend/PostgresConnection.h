// One PostgreSQL connection (libpq) with a cache of prepared statements,
// offering what SqliteConnection offers so that the storage's SQL is written
// once: statements use ?1, ?2, ... (sent to the server as $1, $2, ...), every
// value travels as a bound parameter, never inside the statement's text.
// Not thread-safe: each thread uses its own. Failures throw PostgresError.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backend/SqlBindings.h"

struct pg_conn;
struct pg_result;

namespace backend {

class PostgresError : public std::runtime_error {
 public:
  PostgresError(const std::string& message, std::string sqlState)
      : std::runtime_error(message), sqlState_(std::move(sqlState)) {}

  // A conflict with a concurrent transaction (serialization failure,
  // deadlock, a unique key taken meanwhile): running the transaction again
  // is the cure.
  bool Retryable() const;

 private:
  std::string sqlState_;
};

class PostgresConnection {
 public:
  static constexpr bool kPostgres = true;

  // A statement with its parameters; runs on the first Step.
  class Query : public SqlBindings<Query> {
   public:
    Query(PostgresConnection& db, std::string statement) : db_(db), name_(std::move(statement)) {}
    Query(Query&&) noexcept = default;
    ~Query();

    // True while a row is available.
    bool Step();
    std::int64_t Int64(int column) const;
    int Int(int column) const { return static_cast<int>(Int64(column)); }
    double Double(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

    using SqlBindings<Query>::Bind;
    void Bind(int index, std::int64_t value);
    void Bind(int index, double value);
    void Bind(int index, std::string_view value);
    void Bind(int index, std::nullopt_t);

   private:
    struct ResultDeleter {
      void operator()(pg_result* result) const;
    };
    const char* Value(int column) const;

    PostgresConnection& db_;
    std::string name_;
    std::vector<std::optional<std::string>> params_;
    std::unique_ptr<pg_result, ResultDeleter> result_;
    int row_ = -1;
    int rows_ = 0;
  };

  // Connects with a libpq connection string or postgresql:// URL.
  explicit PostgresConnection(const std::string& conninfo);
  ~PostgresConnection();
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  // Runs `sql` (several statements allowed) with no parameters.
  void Exec(const std::string& sql);

  // A cached prepared statement for `sql` with `args` bound to ?1, ?2, ...
  template <typename... Args>
  Query Run(const char* sql, const Args&... args) {
    Query query(*this, Prepare(sql));
    int index = 1;
    (query.Bind(index++, args), ...);
    return query;
  }

  template <typename... Args>
  void Execute(const char* sql, const Args&... args) {
    auto query = Run(sql, args...);
    query.Step();
  }

  // Rows changed by the last statement run.
  int Changes() const { return changes_; }

  pg_conn* Handle() const { return conn_; }
  [[noreturn]] void Fail(const char* what, pg_result* result = nullptr) const;

 private:
  const std::string& Prepare(const char* sql);

  pg_conn* conn_ = nullptr;
  std::unordered_map<const char*, std::string> statements_;
  int changes_ = 0;
};

// `sql` with ?1, ?2, ... written as PostgreSQL's $1, $2, ...
std::string PostgresPlaceholders(std::string_view sql);

}  // namespace backend
