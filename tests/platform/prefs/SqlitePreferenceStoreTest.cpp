/*
 * Runs SqlitePreferenceStore against real files in a temporary directory. Most tests write through
 * one store, let it go out of scope and open the same file again, so that what they read must have
 * come from disk. Others prepare the file by hand, with raw bytes or their own SQL, before a store
 * opens it, and then check the values, the log and the file kept aside. The last test covers how
 * the data directory is chosen; it changes the process's environment and installed store, and puts
 * the environment back at the end.
 */
#include "platform/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>

#include "TempDir.h"
#include "platform/engine/Log.h"

using prefs::SqlitePreferenceStore;

namespace {

// The helpers are public because the spoil functions further down call them through a reference to
// this class, which protected access would not allow from a derived test.
class SqlitePreferenceStoreTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Log::SetCapture(true);
    // The log is shared by the whole process, so lines from earlier tests are dropped before any
    // are counted.
    engine::Log::Clear();
  }
  void TearDown() override { engine::Log::SetCapture(false); }
  std::string StorePath() const { return dir.File(SqlitePreferenceStore::kFileName); }
  void WriteFile(const std::string& bytes) const {
    std::ofstream(StorePath(), std::ios::binary) << bytes;
  }
  // Uses a connection of its own and creates the database if the file is missing. A failed ASSERT
  // leaves only this helper, not the test that called it.
  void Sql(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  }
  TempDir dir;
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopeningTheFile) {
  {
    auto store = SqlitePreferenceStore::InDirectory(dir.path());
    store->SetInt("Language", 1);
    store->SetFloat("Volume", 0.25f);
    store->SetString("PlayerProfileJson", "{\"name\":\"Sara\", 'quoted'}");
    store->SetString("Temp", "x");
    store->SetInt("Language", 0);  // overwrite
    store->DeleteKey("Temp");
  }
  auto store = SqlitePreferenceStore::InDirectory(dir.path());
  // The default 7 differs from both values written, so a lost key cannot pass for the stored 0.
  EXPECT_EQ(store->GetInt("Language", 7), 0);
  EXPECT_FLOAT_EQ(store->GetFloat("Volume", 0), 0.25f);
  EXPECT_EQ(store->GetString("PlayerProfileJson"), "{\"name\":\"Sara\", 'quoted'}");
  EXPECT_FALSE(store->HasKey("Temp"));
  // Opening a good file neither moves it aside nor logs anything.
  EXPECT_TRUE(store->SetAsidePath().empty());
  EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(SqlitePreferenceStoreTest, MissingKeysAndOtherTypesReadAsTheDefault) {
  auto store = SqlitePreferenceStore::InDirectory(dir.path());
  store->SetString("Sound", "1");
  store->SetInt("Count", 3);
  EXPECT_EQ(store->GetInt("Sound", 1), 1);  // a text is not an integer
  EXPECT_EQ(store->GetInt("Absent", -4), -4);
  EXPECT_EQ(store->GetString("Count", "none"), "none");
  EXPECT_FLOAT_EQ(store->GetFloat("Count", 2.5f), 2.5f);
}

TEST_F(SqlitePreferenceStoreTest, AnIntegerBeyondIntReadsAsTheDefault) {
  // 1099511627776 is 2^40, which fits SQLite's 64-bit integers but not an int. The table has the
  // columns the store expects, so the file itself is accepted.
  Sql("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
      "INSERT INTO prefs VALUES ('RewardedVideoCount', 1099511627776)");
  EXPECT_EQ(SqlitePreferenceStore(StorePath()).GetInt("RewardedVideoCount", 0), 0);
}

TEST_F(SqlitePreferenceStoreTest, DeleteAllEmptiesTheFileToo) {
  {
    auto store = SqlitePreferenceStore::InDirectory(dir.path());
    store->SetInt("AcceptPrivacyPolicy", 1);
    store->SetString("StartDate", "638000000000000000");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("AcceptPrivacyPolicy"));
  }
  // Opening the file again shows that the deletion reached the disk and not just the store that
  // made it.
  auto store = SqlitePreferenceStore::InDirectory(dir.path());
  EXPECT_FALSE(store->HasKey("AcceptPrivacyPolicy"));
  EXPECT_FALSE(store->HasKey("StartDate"));
}

TEST_F(SqlitePreferenceStoreTest, KeysAreDataNotSql) {
  // Pasted into an SQL text, this would close the string and drop the table. It serves as key and
  // as value, and "Keep" surviving shows that the table is still there.
  const std::string hostile = "x'); DROP TABLE prefs; --";
  {
    auto store = SqlitePreferenceStore::InDirectory(dir.path());
    store->SetInt("Keep", 1);
    store->SetString(hostile, hostile);
  }
  auto store = SqlitePreferenceStore::InDirectory(dir.path());
  EXPECT_EQ(store->GetInt("Keep"), 1);
  EXPECT_EQ(store->GetString(hostile), hostile);
}

TEST_F(SqlitePreferenceStoreTest, UnreadableFilesAreKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::function<void(SqlitePreferenceStoreTest&)> spoil;
  };
  const Case kCases[] = {
      {"garbage bytes", [](auto& t) { t.WriteFile("this is not a database at all, just text"); }},
      {"truncated database",
       [](auto& t) {
         { SqlitePreferenceStore(t.StorePath()).SetString("k", std::string(20000, 'v')); }
         // The store in the inner block is closed first, so the long value is in the file before
         // the cut. The first 1500 bytes keep SQLite's header but not the data it refers to.
         std::filesystem::resize_file(t.StorePath(), 1500);
       }},
      {"another program's table", [](auto& t) { t.Sql("CREATE TABLE prefs (a, b, c)"); }},
      {"a value of no known type",
       [](auto& t) {
         // The x'..' literal is a blob, which is neither an integer, a float nor a text. The value
         // column has no declared type, so SQLite stores it unchanged.
         t.Sql(
             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
             "INSERT INTO prefs VALUES ('Sound', x'00ff')");
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(StorePath());
    // The cases share one directory, so files kept aside by the previous case must go too, or the
    // next name would not end in "-1".
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
      std::filesystem::remove(entry.path());
    engine::Log::Clear();
    c.spoil(*this);
    // Measured before the store opens the file, to show below that it was moved aside whole.
    const auto badSize = std::filesystem::file_size(StorePath());

    SqlitePreferenceStore store(StorePath());
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("Preferences: cannot read the store " + StorePath()));
    EXPECT_EQ(store.SetAsidePath(), StorePath() + ".corrupt-1");
    ASSERT_TRUE(std::filesystem::exists(store.SetAsidePath()));
    EXPECT_EQ(std::filesystem::file_size(store.SetAsidePath()), badSize);
    EXPECT_EQ(store.GetInt("Sound", 1), 1);

    // The fresh store works and persists.
    store.SetInt("Sound", 0);
    // The first store is still open here, so the value must have been written by SetInt itself and
    // not on closing.
    EXPECT_EQ(SqlitePreferenceStore(StorePath()).GetInt("Sound", 1), 0);
  }
}

TEST_F(SqlitePreferenceStoreTest, ASecondBadFileDoesNotOverwriteTheFirstKeptAside) {
  WriteFile("first bad file");
  { SqlitePreferenceStore first(StorePath()); }
  // The first store left a fresh database here after moving the bad file away.
  std::filesystem::remove(StorePath());
  WriteFile("second bad file");
  SqlitePreferenceStore store(StorePath());
  // The number goes up to the next free name, so the earlier file is kept.
  EXPECT_EQ(store.SetAsidePath(), StorePath() + ".corrupt-2");
  EXPECT_TRUE(std::filesystem::exists(StorePath() + ".corrupt-1"));
}

TEST_F(SqlitePreferenceStoreTest, AnUncreatableStoreKeepsValuesForTheRun) {
  // StorePath() is now a regular file, so no directory can be created beneath it.
  WriteFile("");  // a file where the directory should be
  SqlitePreferenceStore store(StorePath() + "/inside/preferences.sqlite");
  EXPECT_EQ(engine::Log::Count("Preferences: cannot create the store"), 1);
  store.SetInt("Sound", 0);
  // The value comes back although nothing could be saved, since the default would have given 1.
  EXPECT_EQ(store.GetInt("Sound", 1), 0);
}

TEST(DataDirTest, SettingThenEnvironmentThenXdgThenHome) {
  TempDir dir;
  const char* keep[] = {"MAJLIS_DATA_DIR", "XDG_DATA_HOME", "HOME"};
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  // Values are copied because later setenv calls may invalidate getenv's pointer. An empty
  // optional marks a variable that was not set, as opposed to one set to "".
  for (auto* name : keep) {
    const char* v = std::getenv(name);
    saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  // The sources are added from the weakest to the strongest, so each step must override the one
  // before. HOME and XDG_DATA_HOME get a "majlis" folder appended; MAJLIS_DATA_DIR names the
  // directory itself.
  setenv("HOME", "/home/someone", 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("MAJLIS_DATA_DIR");
  EXPECT_EQ(prefs::DataDir(), "/home/someone/.local/share/majlis");
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(prefs::DataDir(), "/xdg/majlis");
  setenv("MAJLIS_DATA_DIR", dir.path().c_str(), 1);
  EXPECT_EQ(prefs::DataDir(), dir.path());
  prefs::SetDataDir("/chosen");
  EXPECT_EQ(prefs::DataDir(), "/chosen");
  // An empty setting counts as none, so the environment applies again.
  prefs::SetDataDir("");
  EXPECT_EQ(prefs::DataDir(), dir.path());

  // The process's store opens in the data directory.
  prefs::PreferenceStore::Install(nullptr);
  prefs::PreferenceStore::Get().SetInt("Sound", 0);
  EXPECT_TRUE(std::filesystem::exists(dir.File(SqlitePreferenceStore::kFileName)));
  // Lets go of the store before its directory is removed and the environment changes back.
  prefs::PreferenceStore::Install(nullptr);

  // The checks above are EXPECTs, which do not leave the test, so a failed one still gets here and
  // later tests see the environment as it was.
  for (auto& [name, value] : saved) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
}

}  // namespace
