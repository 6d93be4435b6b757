// Exports and imports through the data folder.
#include "engine/services/FileTransfer.h"

#include <cstdio>

namespace bw {

namespace {
// "DataH.json" → {"DataH", ".json"}.
std::pair<std::string, std::string> StemAndExtension(std::string_view name) {
  // Exports a text under a new dated name in the data folder and imports one from a fixed name
  // there. Both build their file name from the stem and extension split here, and both report
  // through a TransferOutcome, which Export returns and Import passes to its callback before it
  // returns.
  const std::size_t dot = name.rfind('.');
  // A leading dot does not start an extension: ".json" is all stem, while "a.b.json" splits into
  // "a.b" and ".json".
  if (dot == std::string_view::npos || dot == 0) return {std::string(name), ""};
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot))};
}
}  // namespace

std::string DataFolderTransfer::ImportName(std::string_view name) {
  const auto [stem, extension] = StemAndExtension(name);
  return stem + "-import" + extension;
}

// A second export within the same second gets "-2", "-3", ...: an export never replaces a file.
TransferOutcome DataFolderTransfer::Export(std::string_view name, std::string_view text) {
  const auto [stem, extension] = StemAndExtension(name);
  const LocalDateTime t = clock_->LocalNow();
  char stamp[32];
  // For "DataH.json" on 1 January 2000 at midnight the name becomes "DataH-20000101-000000.json".
  std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  std::string path = storage_->DataPath(stem + stamp + extension);
  for (int n = 2; storage_->Exists(path) && n < 100; ++n)
    path = storage_->DataPath(stem + stamp + "-" + std::to_string(n) + extension);
  TransferOutcome out;
  out.where = path;
  // The loop also ends after trying "-99", whose name may be taken as well, so the last path is
  // checked once more.
  if (storage_->Exists(path)) {
    out.error = "every dated name is taken";
    return out;
  }
  const WriteResult r = storage_->WriteTextAtomic(path, text);
  out.ok = r.ok;
  out.error = r.error;
  return out;
}

void DataFolderTransfer::Import(std::string_view name, std::function<void(const TransferOutcome&)> done) {
  TransferOutcome out;
  out.where = storage_->DataPath(ImportName(name));
  ReadStatus status = ReadStatus::Read;
  std::optional<std::string> text = storage_->ReadText(out.where, &out.error, &status);
  out.missing = status == ReadStatus::Missing;
  // A text over the limit leaves ok false and is not handed on.
  if (text && text->size() > kLargestImport) {
    out.error = "the file is larger than any save (" + std::to_string(text->size()) + " bytes)";
  } else if (text) {
    out.ok = true;
    out.text = std::move(*text);
  }
  if (done) done(out);
}

}  // namespace bw
