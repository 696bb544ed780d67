// One SQLite connection with a cache of prepared statements. Not thread-safe:
// each thread uses its own. SQLite failures throw SqliteError, which the
// request layer turns into a 500 answer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "backend/SqlBindings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

class SqliteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SqliteConnection {
 public:
  // A bound, running statement; resets the cached statement when it ends.
  class Query : public SqlBindings<Query> {
   public:
    Query(SqliteConnection& db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    Query(Query&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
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
    SqliteConnection& db_;
    sqlite3_stmt* stmt_;
  };

  // Opens (creating when `readOnly` is false) the database at `path`.
  SqliteConnection(const std::string& path, bool readOnly);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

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

  // Runs a statement that returns no rows.
  template <typename... Args>
  void Execute(const char* sql, const Args&... args) {
    auto query = Run(sql, args...);
    query.Step();
  }

  int Changes() const;
  [[noreturn]] void Fail(const char* what) const;

 private:
  sqlite3_stmt* Prepare(const char* sql);

  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace backend
