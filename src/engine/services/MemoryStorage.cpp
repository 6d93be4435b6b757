// Files in memory.
#include "engine/services/Storage.h"

namespace bw {

// Keeps whole files in a path-to-text map, with the outcome of each operation steered by public
// switches and by the marks in `unreadable`. Writes and renames keep those marks in step with the
// map, and a deferred write is numbered here and reported through Settle. A read checks for the
// file first, so a mark on a path with no file still gives Missing.
std::optional<std::string> MemoryStorage::ReadText(const std::string& path, std::string* error,
                                                   ReadStatus* status) const {
  auto it = files_.find(path);
  if (it == files_.end()) {
    if (error) *error = "no such file";
    if (status) *status = ReadStatus::Missing;
    return std::nullopt;
  }
  if (auto mark = unreadable.find(path); mark != unreadable.end()) {
    if (error) *error = mark->second;
    if (status) *status = ReadStatus::Unreadable;
    return std::nullopt;
  }
  if (status) *status = ReadStatus::Read;
  return it->second;
}

WriteResult MemoryStorage::WriteTextAtomic(const std::string& path, std::string_view text) {
  ++writeCount;
  if (failWrites) return {false, "no space left on device"};
  files_.insert_or_assign(path, std::string(text));
  // The mark belonged to the replaced content; left in place, it would make the new text
  // unreadable.
  unreadable.erase(path);
  WriteResult r;
  if (deferWrites) r.pending = ++lastPending_;
  return r;
}

void MemoryStorage::Settle(bool ok, std::string error) {
  // The last number covers all earlier ones: after deferred writes 1, 2 and 3, one report with
  // upTo 3 settles them together.
  ReportStored({lastPending_, ok, std::move(error)});
}

bool MemoryStorage::Rename(const std::string& from, const std::string& to) {
  if (failRenames) return false;
  auto it = files_.find(from);
  if (it == files_.end()) return false;
  // Going on would erase the entry just assigned, since both names are the same key.
  if (from == to) return true;  // as rename(2): the file stays where it is
  files_.insert_or_assign(to, std::move(it->second));
  files_.erase(from);
  unreadable.erase(to);
  if (auto mark = unreadable.find(from); mark != unreadable.end()) {
    unreadable.insert_or_assign(to, std::move(mark->second));
    unreadable.erase(from);
  }
  return true;
}

}  // namespace bw
