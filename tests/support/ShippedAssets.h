// The shipped assets folder (texts, configuration) copied into an in-memory storage, so that a
// scene started in a test or a fuzz target reads the game's own files.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/Storage.h"

namespace bw::testing {

inline void CopyShippedAssets(MemoryStorage& storage) {
  namespace fs = std::filesystem;
  const fs::path shipped = BRUMEWICK_ASSETS_DIR;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(shipped, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    storage.files()[storage.AssetPath(fs::relative(it->path(), shipped).generic_string())] = text.str();
  }
}

}  // namespace bw::testing
