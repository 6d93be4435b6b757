// Reading a data folder's save file without changing it.
#include "cli/FolderSave.h"

#include "persistence/ItemCodec.h"
#include "persistence/SavesGame.h"
#include "platform/posix/FileStorage.h"

namespace bw::cli {

// A missing file is not an error here: the status is then something other than Unreadable, and the
// result has no text and a default Item. Null comes back only for text the codec rejects or a file
// that cannot be read.
std::optional<FolderSave> ReadFolderSave(const platform::FileStorage& disk, std::string* error) {
  const std::string path = disk.DataPath(SavesGame::kFileName);
  std::string why;
  ReadStatus status = ReadStatus::Read;
  FolderSave save;
  save.text = disk.ReadText(path, &why, &status);
  if (save.text) {
    std::optional<Item> item = ItemCodec::Read(*save.text, &why);
    if (!item) {
      *error = "the save file " + path + " is broken (" + why + ")";
      return std::nullopt;
    }
    // The raw text stays beside the decoded item, so a caller can take either without reading the
    // file again.
    save.item = *item;
  } else if (status == ReadStatus::Unreadable) {
    *error = "the save file " + path + " could not be read (" + why + ")";
    return std::nullopt;
  }
  return save;
}

}  // namespace bw::cli
