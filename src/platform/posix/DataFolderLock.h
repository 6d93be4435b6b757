// The lock one running copy of the game holds on its data folder, so that a second copy on the
// same folder stops before it reads or writes anything there.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bw::platform {

// An exclusive flock(2) on the data folder itself, held until the object goes, so that removing or
// replacing anything in the folder does not free it; and one on "brumewick.lock" there, into
// which the holder writes its process id so that a refused copy can say who holds it. The lock
// goes with the process: a killed copy leaves the file but no lock. Taking it creates the folder
// when it is missing. A folder that cannot be locked, or whose lock file cannot be made a locked
// regular file (a folder or a link in its place), is Failed: the game does not run on it.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "brumewick.lock";

  enum class State {
    Held,    // this object holds the lock
    InUse,   // another process holds it (owner() names it when it could be read)
    Failed,  // the folder or its lock file could not be made or locked (error() says why)
  };

  // The holder removes the temporary files of `ownFiles` that killed writers left there
  // (FileStorage::RemoveLeftoverTemporaries).
  explicit DataFolderLock(const std::string& dataDir, const std::vector<std::string>& ownFiles = {});
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  // The process holding the folder when InUse; 0 when its file named none.
  pid_t owner() const { return owner_; }
  const std::string& error() const { return error_; }

 private:
  int folder_ = -1, file_ = -1;
  State state_ = State::Failed;
  pid_t owner_ = 0;
  std::string error_;
};

}  // namespace bw::platform
