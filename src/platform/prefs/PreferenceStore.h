// Typed key-value storage on the device: integers, floats and strings under
// string keys. Values written are visible to later reads at once and survive
// a restart. A read of a missing key, or of a key holding another type,
// returns the given default.
#pragma once

#include <memory>
#include <string>

namespace prefs {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
  virtual std::string GetString(const std::string& key,
                                const std::string& defaultValue = "") const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;

  // The process's store: the one installed, else the SQLite store in DataDir(),
  // opened on first use.
  static PreferenceStore& Get();
  static void Install(std::unique_ptr<PreferenceStore> store);
};

// Where the application keeps its files: the directory set with SetDataDir,
// else $MAJLIS_DATA_DIR, else $XDG_DATA_HOME/majlis, else ~/.local/share/majlis.
std::string DataDir();
// A setting that overrides the environment; "" returns to the environment.
void SetDataDir(const std::string& dir);

}  // namespace prefs
