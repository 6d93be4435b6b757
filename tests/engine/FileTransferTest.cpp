// The data folder's export and import: what an import finds under its name, and what it refuses.
#include "engine/services/FileTransfer.h"

#include <gtest/gtest.h>

#include <memory>

namespace bw {
namespace {

// Runs DataFolderTransfer against storage held in memory, so no disk is touched. Each import row
// plants a file, an open error or neither under the import path, then checks the outcome handed to
// the callback. The export test fixes the clock, compares the full path of the copy and reads its
// content back from the same storage.
struct ImportCase {
  const char* name;
  std::optional<std::string> file;  // DataH-import.json, or none
  bool unreadable;
  bool ok, missing;
};

class DataFolderImport : public ::testing::TestWithParam<ImportCase> {};

TEST_P(DataFolderImport, ReadsTheNamedFileOnly) {
  const ImportCase c = GetParam();
  auto storage = std::make_shared<MemoryStorage>();
  DataFolderTransfer files(storage, std::make_shared<FixedClock>());
  const std::string path = storage->DataPath("DataH-import.json");
  if (c.file) storage->files()[path] = *c.file;
  if (c.unreadable) storage->unreadable[path] = "open: Permission denied";
  std::optional<TransferOutcome> got;
  files.Import("DataH.json", [&got](const TransferOutcome& out) { got = out; });
  ASSERT_TRUE(got) << "answered at once";
  EXPECT_EQ(got->where, path);
  EXPECT_EQ(got->ok, c.ok);
  EXPECT_EQ(got->missing, c.missing);
  // A refused import carries no text even where a file exists, and the condition keeps the empty
  // optional of the "none" row from being dereferenced.
  EXPECT_EQ(got->text, c.ok ? *c.file : "");
  // A missing file counts as a failure too, so it also brings an error text.
  EXPECT_EQ(got->error.empty(), c.ok);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DataFolderImport,
    ::testing::Values(ImportCase{"none", std::nullopt, false, false, true},
                      ImportCase{"there", std::string("{\"many\":1}"), false, true, false},
                      ImportCase{"unreadable", std::string("{}"), true, false, false},
                      ImportCase{"largerThanAnySave", std::string(IFileTransfer::kLargestImport + 1, ' '), false, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DataFolderExport, NamesTheCopyAfterTheLocalTime) {
  auto storage = std::make_shared<MemoryStorage>();
  DataFolderTransfer files(storage, std::make_shared<FixedClock>(LocalDateTime{2026, 12, 5, 7, 8, 9}));
  const TransferOutcome out = files.Export("DataH.json", "{}");
  EXPECT_TRUE(out.ok);
  // Each part is padded to two digits: day 5 gives 05, and 7, 8, 9 give 070809.
  EXPECT_EQ(out.where, "/data/DataH-20261205-070809.json");
  EXPECT_EQ(storage->files()[out.where], "{}");
}

}  // namespace
}  // namespace bw
