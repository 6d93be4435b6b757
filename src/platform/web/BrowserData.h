// The browser's side of the data folder, set up by BrowserData.js before the game starts: the
// tab's lock on the folder (the Web Locks API) and the folder's copy in IndexedDB.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/services/Storage.h"

namespace bw::platform {

class BrowserData {
 public:
  enum class Lock {
    Held,         // this tab holds the folder; the stored copy was read into it
    InUse,        // another tab of this site holds it: this one must read and write nothing
    Unavailable,  // the browser has no locks; the folder was read and is used without the lock
  };

  // Asked once the page's set-up has finished, which is before main() runs.
  static Lock TabLock();
  // Why the folder could not be read from the database, or empty when it was.
  static std::string LoadError();
  // False when the folder lives in memory only (no database, or one that could not be read):
  // nothing is copied to the database then, so nothing it holds is written over.
  static bool Keeps();
  // Copies the data folder to the database, with every write numbered up to `upTo`. A copy
  // already under way is followed by one more when it ends, so the last write always reaches
  // the database; each copy is one transaction, and says how it went to the listener.
  static void Persist(std::uint64_t upTo);
  // Who hears how each copy went: from a task of its own, between frames.
  static void SetListener(std::function<void(const StoredReport&)> listener);
  // Called by BrowserData.js.
  static void Stored(std::uint64_t upTo, bool ok);
};

}  // namespace bw::platform
