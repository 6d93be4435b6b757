// Whole-file reads and replacements on a POSIX file system, for every storage that keeps its
// files in one (the desktop's folder, the browser's emscripten file system).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Storage.h"

namespace bw::platform {

// The whole file at `path`. A missing file (or a missing folder on the way) is Missing; anything
// else that stops the read, such as a permission, a folder in the file's place or an I/O error,
// is Unreadable.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error, ReadStatus* status);
// Writes `text` into `tmp` (synced to the device first with `flush`) and renames it over `path`,
// so that `path` holds the old or the new text, never part; a failure removes `tmp`.
WriteResult ReplaceFile(const std::string& path, const std::string& tmp, std::string_view text, bool flush);
bool FileExists(const std::string& path);

}  // namespace bw::platform
