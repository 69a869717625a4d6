/*
 * Exercises the preferences store against real files: values that survive a reopen, reads of the
 * wrong kind, deletion, awkward keys, a writer killed partway, damaged files and a locked file.
 * The fixture hands each test its own folder and collects log lines of warning level and above, so
 * a test can check both the values and whether the store complained. Reopening on the same folder
 * is how the tests see what reached the disk. The damage cases share one test body, which breaks a
 * closed store and expects it to be set aside and replaced.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is cleared but not created, so Prefs::Open has to make it; tests that put files
    // there first create it themselves. Process id and test name keep runs side by side apart.
    dir_ = fs::temp_directory_path() /
           ("velmora-prefs-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    previousSink_ = log::SetSink([this](log::Level level, std::string_view text) {
      if (level >= log::Level::Warning) warnings_.emplace_back(text);
    });
  }
  void TearDown() override {
    // The sink's lambda holds this, so it must be out of the logger before the fixture is
    // destroyed.
    log::SetSink(previousSink_);
    fs::remove_all(dir_);
  }

  Prefs OpenStore() {
    auto prefs = Prefs::Open(dir_);
    EXPECT_TRUE(prefs.ok()) << prefs.error();
    return std::move(prefs).value();
  }

  // Files in the folder other than the store itself.
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir_)) {
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) {
        files.push_back(e.path());
      }
    }
    return files;
  }

  fs::path dir_;
  std::vector<std::string> warnings_;
  log::Sink previousSink_;
};

TEST_F(PrefsTest, StoresStringsAndIntegersAcrossReopen) {
  {
    Prefs prefs = OpenStore();
    EXPECT_FALSE(prefs.HasKey("maychu"));
    EXPECT_EQ(prefs.GetInt("maychu", 7), 7);
    EXPECT_EQ(prefs.GetString("id", "none"), "none");
    EXPECT_TRUE(prefs.SetInt("maychu", 3));
    EXPECT_TRUE(prefs.SetString("id", "tài khoản"));
    EXPECT_TRUE(prefs.SetString("empty", ""));
    // The smallest int, written as a difference because 2147483648 does not fit an int literal.
    EXPECT_TRUE(prefs.SetInt("big", -2147483647 - 1));
    EXPECT_TRUE(prefs.SetInt("maychu", 4));  // overwrite
    EXPECT_TRUE(prefs.Save());
  }
  Prefs prefs = OpenStore();
  EXPECT_EQ(prefs.GetInt("maychu"), 4);
  EXPECT_EQ(prefs.GetString("id"), "tài khoản");
  EXPECT_TRUE(prefs.HasKey("empty"));
  EXPECT_EQ(prefs.GetString("empty", "x"), "");
  EXPECT_EQ(prefs.GetInt("big"), -2147483647 - 1);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PrefsTest, KindMismatchGivesTheDefault) {
  Prefs prefs = OpenStore();
  prefs.SetString("text", "12");
  prefs.SetInt("number", 12);
  EXPECT_TRUE(prefs.HasKey("text"));
  EXPECT_TRUE(prefs.HasKey("number"));
  // The text "12" looks like a number but is not converted: the caller gets the default -1.
  EXPECT_EQ(prefs.GetInt("text", -1), -1);
  EXPECT_EQ(prefs.GetString("number", "def"), "def");
  prefs.SetInt("text", 5);  // a key changes kind when written as the other kind
  EXPECT_EQ(prefs.GetInt("text"), 5);
  EXPECT_EQ(prefs.GetString("text", "def"), "def");
}

TEST_F(PrefsTest, DeletesKeysAndEverything) {
  Prefs prefs = OpenStore();
  prefs.SetString("a", "1");
  prefs.SetInt("b", 2);
  prefs.SetString("sound", "on");
  EXPECT_TRUE(prefs.DeleteKey("a"));
  EXPECT_TRUE(prefs.DeleteKey("missing"));
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_TRUE(prefs.HasKey("b"));
  EXPECT_TRUE(prefs.DeleteAll());
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_FALSE(prefs.HasKey("sound"));
  prefs.SetInt("after", 1);
  // Opened while prefs is still alive and without a Save, so SetInt alone must have made the value
  // visible to another store on the folder.
  EXPECT_EQ(OpenStore().GetInt("after"), 1);
}

TEST_F(PrefsTest, KeysAndValuesAreStoredVerbatim) {
  const std::vector<std::string> texts = {
      "'; DROP TABLE prefs; --",
      "a\"b'c",
      "Robert'); DELETE FROM prefs WHERE ('1'='1",
      "%_*?",
      "",
      std::string("nul\0inside", 10),
      "Không thể kết nối tới máy chủ",
  };
  {
    Prefs prefs = OpenStore();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // Each text is the key for the next one in the list, wrapping at the end, so every text is
      // tried both as key and as value: with seven texts, key 6 holds text 0.
      ASSERT_TRUE(prefs.SetString(texts[i], texts[(i + 1) % texts.size()]));
    }
  }
  Prefs prefs = OpenStore();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(prefs.GetString(texts[i], "<missing>"), texts[(i + 1) % texts.size()]) << i;
  }
  // A key cut at its NUL byte would show up as "nul", and a key used as a pattern would let "%"
  // match.
  EXPECT_FALSE(prefs.HasKey("nul"));
  EXPECT_FALSE(prefs.HasKey("%"));
}

// A child writes one committed key after another and tells the parent after
// each; the parent kills it in the middle of the stream. Everything it was
// told about must be there, and the store must open without repair.
TEST_F(PrefsTest, KillBetweenWritesLosesNothingCommitted) {
  fs::create_directories(dir_);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves only through _exit or the kill, so it never returns into the test framework
  // or runs TearDown on the shared folder.
  if (child == 0) {
    close(fds[0]);
    auto opened = Prefs::Open(dir_);
    if (!opened.ok()) _exit(2);
    Prefs p = std::move(opened).value();
    const std::string filler(4000, 'x');
    for (int i = 0;; ++i) {
      if (!p.SetInt("n" + std::to_string(i), i) || !p.SetString("s" + std::to_string(i), filler)) {
        _exit(3);
      }
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  // With the parent's write end left open, the draining loop below would never see end of file and
  // would block.
  close(fds[1]);
  int last = -1;
  int value = 0;
  while (last < 60 && read(fds[0], &value, sizeof value) == sizeof value) last = value;
  kill(child, SIGKILL);
  // Reports already in the pipe were sent after their commit.
  while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited early with " << WEXITSTATUS(status);
  ASSERT_GE(last, 60);

  Prefs prefs = OpenStore();
  // last is a lower bound: the child may have committed more before it died, which is not checked.
  for (int i = 0; i <= last; ++i) {
    ASSERT_EQ(prefs.GetInt("n" + std::to_string(i), -1), i) << "lost key " << i;
    ASSERT_EQ(prefs.GetString("s" + std::to_string(i)).size(), 4000u) << "lost key " << i;
  }
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_TRUE(warnings_.empty());
}

struct Damage {
  const char* name;
  void (*apply)(const fs::path& store);
};

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The cases fail at different depths: bytes that are no database, a real 100-byte SQLite header
// with nothing valid behind it, a sound database whose prefs table has other columns, and a file
// whose second half is blank. The lambdas capture nothing, as apply is a plain function pointer.
const Damage kDamages[] = {
    {"garbage", [](const fs::path& p) { WriteFile(p, std::string(5000, '\x5a')); }},
    {"truncated",
     [](const fs::path& p) {
       std::string head(100, '\0');
       std::ifstream(p, std::ios::binary).read(head.data(), 100);
       WriteFile(p, head + "broken");
     }},
    {"foreign schema",
     [](const fs::path& p) {
       fs::remove(p);
       sqlite3* db = nullptr;
       sqlite3_open(p.c_str(), &db);
       sqlite3_exec(db, "CREATE TABLE prefs (something INTEGER)", nullptr, nullptr, nullptr);
       sqlite3_close(db);
     }},
    {"zeroed pages",
     [](const fs::path& p) {
       const auto size = fs::file_size(p);
       std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
       f.seekp(static_cast<std::streamoff>(size / 2));
       const std::string zeros(size - size / 2, '\0');
       f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
     }},
};

class PrefsDamageTest : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsDamageTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
  {
    Prefs prefs = OpenStore();
    // 32,000 bytes of values spread the store over several pages at SQLite's default page size, so
    // blanking half the file hits pages in use.
    for (int i = 0; i < 40; ++i) prefs.SetString("key" + std::to_string(i), std::string(800, 'v'));
  }
  const fs::path store = dir_ / Prefs::kFileName;
  GetParam().apply(store);
  const auto damagedSize = fs::file_size(store);

  Prefs prefs = OpenStore();
  const auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(fs::file_size(aside[0]), damagedSize) << "the damaged file is kept as it was";
  ASSERT_FALSE(warnings_.empty());
  EXPECT_NE(warnings_[0].find("moved to"), std::string::npos) << warnings_[0];

  EXPECT_FALSE(prefs.HasKey("key1"));
  EXPECT_TRUE(prefs.SetInt("fresh", 1));
  EXPECT_EQ(OpenStore().GetInt("fresh"), 1);
  // Reopening must not take the fresh store for damaged and set a second file aside.
  EXPECT_EQ(AsideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, PrefsDamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& param) {
                           std::string name = param.param.name;
                           // Test names may not hold spaces: "foreign schema" becomes
                           // "foreign_schema".
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

// A store that another process holds locked is not damaged: it must be left alone.
TEST_F(PrefsTest, LockedStoreIsAnErrorAndStaysInPlace) {
  OpenStore().SetString("keep", "me");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / Prefs::kFileName).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto locked = Prefs::Open(dir_);
  EXPECT_FALSE(locked.ok());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_EQ(OpenStore().GetString("keep"), "me");
}

TEST_F(PrefsTest, UnusableFolderIsAnError) {
  fs::create_directories(dir_);
  WriteFile(dir_ / "file", "x");
  // A regular file sits where a parent folder is needed, so the folder cannot be created.
  auto prefs = Prefs::Open(dir_ / "file" / "sub");
  EXPECT_FALSE(prefs.ok());
  EXPECT_FALSE(prefs.error().empty());
}

}  // namespace
}  // namespace engine
