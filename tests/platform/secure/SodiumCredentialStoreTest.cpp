/*
 * Runs the credential store against a real directory and checks both what it returns and what it
 * leaves on disk. A restart is played by building a second store on the same directory, so a value
 * read from it must have come from the files. The fixture gives each test an empty directory and
 * captures the log, which the damage cases count. Any spoiling of the files happens between two
 * stores.
 */
#include "platform/secure/SodiumCredentialStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"

namespace fs = std::filesystem;
using secure::SodiumCredentialStore;

namespace {

struct SodiumCredentialStoreTest : ::testing::Test {
  // The process id and the test name make the path, so tests running at the same time do not wipe
  // each other's files.
  fs::path dir =
      fs::temp_directory_path() / ("majlis-secure-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    // Removing a directory that is not there is no error, so this also works on the first run.
    fs::remove_all(dir);
    engine::Log::SetCapture(true);
    engine::Log::Clear();
  }
  void TearDown() override {
    fs::remove_all(dir);
    engine::Log::SetCapture(false);
  }
  std::string Read(const char* name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Keeps just the nine permission bits, so the result can be compared with 0600 without the file
  // type bits.
  mode_t Mode(const char* name) const {
    struct stat st {};
    ::stat((dir / name).c_str(), &st);
    return st.st_mode & 0777;
  }
};

TEST_F(SodiumCredentialStoreTest, SecretsSurviveARestartEncryptedUnderAnOwnerOnlyKey) {
  {
    // The inner scope destroys this store before the files are examined and reopened below.
    SodiumCredentialStore store(dir.string());
    ASSERT_TRUE(store.Usable());
    EXPECT_TRUE(store.PutSecret("password", "pa55-word"));
    // The explicit length of 3 keeps the zero byte and the k; built from the literal alone, the
    // string would end after the t.
    EXPECT_TRUE(store.PutSecret("token", std::string("t\0k", 3)));
    // A second put under the same name must replace the first, so the reopened store has to give
    // changed-pass and not pa55-word.
    EXPECT_TRUE(store.PutSecret("password", "changed-pass"));
  }
  EXPECT_EQ(Mode(SodiumCredentialStore::kKeyFileName), 0600u);
  EXPECT_EQ(Mode(SodiumCredentialStore::kSecretsFileName), 0600u);
  const std::string sealed = Read(SodiumCredentialStore::kSecretsFileName);
  EXPECT_EQ(sealed.find("changed-pass"), std::string::npos);
  EXPECT_EQ(sealed.find("password"), std::string::npos);  // key names are sealed too

  SodiumCredentialStore again(dir.string());
  EXPECT_EQ(again.GetSecret("password"), "changed-pass");
  EXPECT_EQ(again.GetSecret("token"), std::string("t\0k", 3));
  EXPECT_EQ(again.GetSecret("missing"), std::nullopt);

  again.DeleteSecret("password");
  // Asks a fresh store, because again could have dropped the value from memory without the file
  // changing.
  EXPECT_EQ(SodiumCredentialStore(dir.string()).GetSecret("password"), std::nullopt);
}

TEST_F(SodiumCredentialStoreTest, AKeyFileWithLooseRightsIsTightened) {
  { SodiumCredentialStore(dir.string()).PutSecret("a", "b"); }
  ::chmod((dir / SodiumCredentialStore::kKeyFileName).c_str(), 0644);
  // The rights are read only after this store has opened and returned the secret, so tightening
  // them must not cost the stored data.
  SodiumCredentialStore again(dir.string());
  EXPECT_EQ(again.GetSecret("a"), "b");
  EXPECT_EQ(Mode(SodiumCredentialStore::kKeyFileName), 0600u);
}

TEST_F(SodiumCredentialStoreTest, UnreadableSecretsStartEmptyWithOneLogLine) {
  struct Case {
    const char* name;
    void (*spoil)(const fs::path& dir);
  };
  // Each case spoils a different part: the key goes while the sealed file stays, one byte inside
  // the sealed file is overwritten, or the file is cut to 10 bytes.
  const Case cases[] = {
      {"another install's key",
       [](const fs::path& d) { fs::remove(d / SodiumCredentialStore::kKeyFileName); }},
      {"flipped byte",
       [](const fs::path& d) {
         std::fstream f(d / SodiumCredentialStore::kSecretsFileName,
                        std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(30);
         f.put('\x5a');
       }},
      {"truncated",
       [](const fs::path& d) { fs::resize_file(d / SodiumCredentialStore::kSecretsFileName, 10); }},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir);
    { SodiumCredentialStore(dir.string()).PutSecret("password", "secret-value-long-enough"); }
    c.spoil(dir);
    // Clears what the first store may have logged, so the count of 1 belongs to the damaged
    // reopening alone.
    engine::Log::Clear();
    SodiumCredentialStore store(dir.string());
    EXPECT_EQ(store.GetSecret("password"), std::nullopt) << c.name;
    EXPECT_EQ(engine::Log::Count("Credential store:"), 1) << c.name;
    // It can be used again after the damage.
    EXPECT_TRUE(store.PutSecret("password", "new")) << c.name;
    // Another reopening shows that the new value was written in a form the key now on disk can
    // open.
    EXPECT_EQ(SodiumCredentialStore(dir.string()).GetSecret("password"), "new") << c.name;
  }
}

}  // namespace
