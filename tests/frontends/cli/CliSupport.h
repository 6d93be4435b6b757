// What the end-to-end tests of brumewick-cli share: save files of a given layout, a script run
// through the binary on a data folder, and its state lines.
#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "persistence/Item.h"
#include "persistence/ItemCodec.h"
#include "support/Process.h"

namespace bw::testing {

// A save file with the given layout: ids by (row, column); everything else as a first start.
inline Item Layout(std::initializer_list<std::tuple<int, int, int>> cells) {
  Item it;
  it.many = 10;
  it.maxen = 100;
  it.atom = 1;
  it.lvlUpdateElite = {1, 0, 10, 0, 0};
  for (auto [i, j, id] : cells) it.qMap[static_cast<std::size_t>(i * 9 + j)] = id;
  return it;
}

inline void WriteSave(const TempDir& dir, const Item& item) {
  std::ofstream(dir.path() / "DataH.json") << ItemCodec::Write(item);
}

// brumewick-cli script on the folder with seed 7, the script on standard input.
inline ProcessResult Script(const TempDir& dir, const std::string& script, std::vector<std::string> extra = {}) {
  std::vector<std::string> args{"script", "--data-dir", dir.str(), "--seed", "7"};
  args.insert(args.end(), extra.begin(), extra.end());
  args.push_back("-");
  return RunProcess(BRUMEWICK_CLI_PATH, args, script);
}

inline std::vector<nlohmann::json> States(const ProcessResult& r) {
  std::vector<nlohmann::json> states;
  for (const std::string& line : r.OutLines()) states.push_back(nlohmann::json::parse(line));
  return states;
}

}  // namespace bw::testing
