// The preference store as one SQLite file. Every write is its own committed
// transaction; all statements are prepared with bound values. A file that
// cannot be read as a store is moved aside (renamed with a ".corrupt-<n>"
// suffix), one line is logged, and the store starts empty.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/prefs/PreferenceStore.h"

struct sqlite3;

namespace prefs {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "preferences.sqlite";

  // Opens (or creates) the store at `path`; its directory is created when missing.
  explicit SqlitePreferenceStore(std::string path);
  // The store file inside `dir`.
  static std::unique_ptr<SqlitePreferenceStore> InDirectory(const std::string& dir);
  ~SqlitePreferenceStore() override;

  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0) const override;
  std::string GetString(const std::string& key,
                        const std::string& defaultValue = "") const override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  const std::string& Path() const { return path_; }
  // Where a bad file was moved when the store was opened, "" when none.
  const std::string& SetAsidePath() const { return setAside_; }

 private:
  using Value = std::variant<int64_t, double, std::string>;
  bool Open();
  bool Load(std::string& reason);
  void SetAside(const std::string& reason);
  void Write(const std::string& key, const Value& value);
  void Close();

  std::string path_;
  std::string setAside_;
  sqlite3* db_ = nullptr;
  // Reads are served from memory; the file is written through on every change.
  std::map<std::string, Value> values_;
};

}  // namespace prefs
