// Whole-file reads and replacements on a POSIX file system, for every storage that keeps its
// files in one (the desktop's folder, the browser's emscripten file system).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Storage.h"

namespace bw::platform {

// The whole file at `path`. A missing file (or a missing folder on the way) is Missing; anything
// else that stops the read, such as a permission, a folder, a FIFO or a device in the file's
// place or an I/O error, is Unreadable. The open never waits (a FIFO there does not hang it).
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error, ReadStatus* status);

// A new file to write a replacement into, made here and now: never a file, a link or a FIFO that
// is already at the name (O_EXCL, O_NOFOLLOW), and never waiting. When `tmp` is taken, "tmp.1",
// "tmp.2", ... are tried; *used is the name made. -1 with *error when none could be made.
int CreateTemporary(const std::string& tmp, std::string* used, std::string* error);
// All of `text` at the start of `fd`, which is cut to its length (a temporary file written again).
bool WriteAllAt0(int fd, std::string_view text, bool truncate, std::string* error);
// Closes `fd`, written as `tmp`, and renames it over `path`. With `durable` the data reach the
// device before the rename and the folder's new entry after it, so that a power cut keeps the old
// or the new file. A failure removes `tmp`.
WriteResult CommitTemporary(int fd, const std::string& tmp, const std::string& path, bool durable);
// Syncs the folder that holds `path`, so that a rename in it survives a power cut. A file system
// that cannot sync folders is no failure.
bool SyncFolderOf(const std::string& path, std::string* error);

// Writes `text` into a temporary file beside `path` (made as CreateTemporary makes it, from the
// name `tmp`) and renames it over `path`, so that `path` holds the old or the new text, never part;
// `durable` as for CommitTemporary. A failure removes the temporary file.
WriteResult ReplaceFile(const std::string& path, const std::string& tmp, std::string_view text, bool durable);
bool FileExists(const std::string& path);

}  // namespace bw::platform
