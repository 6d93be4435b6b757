// FileTransfer: files the player takes out of the game and brings back in (the save, exported to a
// file and imported from one). A browser downloads a file and opens its file picker; a desktop,
// which has no file dialog here, uses names in the data folder (DataFolderTransfer).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/Clock.h"
#include "engine/services/Storage.h"

namespace bw {

struct TransferOutcome {
  bool ok = false;
  bool missing = false;  // an import found no file where it looks (a desktop's named file)
  std::string where;  // the file written or read, as the player can find it
  std::string error;  // why not, for the log
  std::string text;   // what an import read
};

class IFileTransfer {
 public:
  // The largest file an import reads: a save is a few kilobytes.
  static constexpr std::size_t kLargestImport = 1 << 20;

  virtual ~IFileTransfer() = default;
  // Hands `text` to the player as a file named after `name` ("DataH.json").
  virtual TransferOutcome Export(std::string_view name, std::string_view text) = 0;
  // Reads the file the player gives for `name` and calls `done` with it: at once, or later on the
  // game's thread between frames (a browser's file picker); not at all when the player picks none.
  virtual void Import(std::string_view name, std::function<void(const TransferOutcome&)> done) = 0;
};

// In the data folder: an export writes a dated copy beside the save ("DataH-20261225-174500.json");
// an import reads "DataH-import.json" there, a name the player puts the file under.
class DataFolderTransfer : public IFileTransfer {
 public:
  DataFolderTransfer(std::shared_ptr<IStorage> storage, std::shared_ptr<IClock> clock)
      : storage_(std::move(storage)), clock_(std::move(clock)) {}

  TransferOutcome Export(std::string_view name, std::string_view text) override;
  void Import(std::string_view name, std::function<void(const TransferOutcome&)> done) override;

  // "DataH.json" → "DataH-import.json".
  static std::string ImportName(std::string_view name);

 private:
  std::shared_ptr<IStorage> storage_;
  std::shared_ptr<IClock> clock_;
};

}  // namespace bw
