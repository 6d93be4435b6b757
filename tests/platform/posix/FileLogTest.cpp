// The desktop's log file: lines appended with their time, the size bound with one older file
// kept, and the places it refuses to write to (a link, a pipe, a folder), each falling back to
// the stream it was given.
#include "platform/posix/FileLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "support/Process.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using bw::testing::ReadAll;
using bw::testing::TempDir;

std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// What the fallback stream received.
struct Fallback {
  Fallback() : file(std::tmpfile()) {}
  ~Fallback() { std::fclose(file); }
  std::string Text() const {
    std::fflush(file);
    std::rewind(file);
    std::string out;
    char buf[256];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, file)) > 0;) out.append(buf, n);
    return out;
  }
  std::FILE* file;
};

TEST(PlatformFileLogTest, AppendsEachLineWithItsTimeAndMarksErrors) {
  TempDir dir;
  const fs::path path = dir.path() / platform::FileLog::kFileName;
  std::ofstream(path) << "from an earlier run\n";
  Fallback fallback;
  {
    platform::FileLog log(fallback.file);
    std::string why;
    ASSERT_TRUE(log.Open(path.string(), &why)) << why;
    log.Info("en_US");
    log.Error("the save failed");
  }
  const std::string text = ReadAll(path);
  EXPECT_EQ(text.rfind("from an earlier run\n", 0), 0u);
  EXPECT_EQ(Lines(text), 3u);
  EXPECT_NE(text.find(" en_US\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" error: the save failed\n"), std::string::npos) << text;
  EXPECT_EQ(fallback.Text(), "");
}

TEST(PlatformFileLogTest, ANewFileIsTheOwnersOnly) {
  TempDir dir;
  const fs::path path = dir.path() / "new.log";
  platform::FileLog log;
  std::string why;
  ASSERT_TRUE(log.Open(path.string(), &why)) << why;
  log.Info("x");
  struct stat st{};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Past its bound the file becomes .1 (the older .1 goes) and a new file starts: the two together
// never hold much more than twice the bound, and the newest lines are always in the file.
TEST(PlatformFileLogTest, StaysWithinItsBoundKeepingThePreviousFile) {
  TempDir dir;
  const fs::path path = dir.path() / "game.log";
  constexpr std::uint64_t kLimit = 4096;
  platform::FileLog log(stderr, kLimit);
  std::string why;
  ASSERT_TRUE(log.Open(path.string(), &why)) << why;
  for (int k = 0; k < 1000; ++k) log.Info("line " + std::to_string(k) + std::string(40, '.'));
  EXPECT_LE(fs::file_size(path), kLimit);
  EXPECT_LE(fs::file_size(path.string() + ".1"), kLimit);
  EXPECT_GT(fs::file_size(path.string() + ".1"), kLimit / 2);
  EXPECT_FALSE(fs::exists(path.string() + ".2"));
  EXPECT_NE(ReadAll(path).find("line 999."), std::string::npos);
  // One enormous line is cut, not let past the bound.
  log.Info(std::string(100000, 'x'));
  EXPECT_LE(fs::file_size(path), kLimit);
}

struct RefusedCase {
  const char* name;
  std::function<void(const fs::path& at, const fs::path& dir)> plant;
  const char* reason;
};

class RefusedPlace : public ::testing::TestWithParam<RefusedCase> {};

// Something other than a regular file in the log's place: the open is refused at once (a pipe
// does not hold it), nothing is written through it, and the lines go to the fallback.
TEST_P(RefusedPlace, FallsBackWithoutWritingThere) {
  const RefusedCase& c = GetParam();
  TempDir dir;
  const fs::path at = dir.path() / "brumewick.log";
  c.plant(at, dir.path());
  Fallback fallback;
  platform::FileLog log(fallback.file);
  std::string why;
  EXPECT_FALSE(log.Open(at.string(), &why));
  EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  EXPECT_FALSE(log.IsOpen());
  log.Info("en_US");
  EXPECT_EQ(fallback.Text(), "en_US\n");
  EXPECT_EQ(ReadAll(dir.path() / "target"), "kept\n");
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));  // a dangling link made nothing where it points
}

INSTANTIATE_TEST_SUITE_P(
    Places, RefusedPlace,
    ::testing::Values(
        RefusedCase{"aLinkToAnotherFile",
                    [](const fs::path& at, const fs::path& dir) {
                      std::ofstream(dir / "target") << "kept\n";
                      fs::create_symlink(dir / "target", at);
                    },
                    "open"},
        RefusedCase{"aDanglingLink",
                    [](const fs::path& at, const fs::path& dir) {
                      std::ofstream(dir / "target") << "kept\n";
                      fs::create_symlink(dir / "nowhere", at);
                    },
                    "open"},
        RefusedCase{"aPipe",
                    [](const fs::path& at, const fs::path& dir) {
                      std::ofstream(dir / "target") << "kept\n";
                      ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
                    },
                    "open"},  // no reader: refused at the open, not waited for
        RefusedCase{"aPipeWithAReader",
                    [](const fs::path& at, const fs::path& dir) {
                      std::ofstream(dir / "target") << "kept\n";
                      ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
                      static int reader = -1;  // open for the rest of the run; the pipe goes with its folder
                      if (reader >= 0) ::close(reader);
                      reader = ::open(at.c_str(), O_RDONLY | O_NONBLOCK);
                      ASSERT_GE(reader, 0);
                    },
                    "not a regular file"},
        RefusedCase{"aFolder",
                    [](const fs::path& at, const fs::path& dir) {
                      std::ofstream(dir / "target") << "kept\n";
                      fs::create_directory(at);
                    },
                    "open"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bw
