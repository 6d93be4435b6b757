// The lock one running copy of the game holds on its data folder, so that a second copy on the
// same folder stops before it reads or writes anything there.
#pragma once

#include <sys/types.h>

#include <string>

namespace bw::platform {

// An exclusive flock(2) on "brumewick.lock" in the data folder, held until the object goes. The
// holder writes its process id into the file so that a refused copy can say who holds it. The
// lock goes with the process: a killed copy leaves the file but no lock. Taking it creates the
// folder when it is missing.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "brumewick.lock";

  enum class State {
    Held,    // this object holds the lock
    InUse,   // another process holds it (owner() names it when it could be read)
    Failed,  // the lock file could not be made or locked (error() says why)
  };

  explicit DataFolderLock(const std::string& dataDir);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  // The process holding the folder when InUse; 0 when its file named none.
  pid_t owner() const { return owner_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  State state_ = State::Failed;
  pid_t owner_ = 0;
  std::string error_;
};

}  // namespace bw::platform
