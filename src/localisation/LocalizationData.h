// LocalizationData: the texts of one language file, a list of key and text pairs in file order,
// and the reader that turns the file's JSON into it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

struct LocalizationItem {
  std::string key, value;
  friend bool operator==(const LocalizationItem&, const LocalizationItem&) = default;
};

struct LocalizationData {
  std::vector<LocalizationItem> items;
  friend bool operator==(const LocalizationData&, const LocalizationData&) = default;
};

// Empty text: nullopt with no error (no record). Invalid JSON: nullopt with *error set. Members
// other than items/key/value are not read; an item whose key or value is missing or not a text,
// an item that is not an object, or an `items` that is not an array, counts as invalid (error).
// A top level that is not an object: error. A document without `items` is a record with none.
std::optional<LocalizationData> ParseLanguageFile(std::string_view text, std::string* error);

// The texts of the language in use, key to text; keys compare exactly.
using LocalizationTable = std::map<std::string, std::string, std::less<>>;

// Adds the items to `table` in file order. A key that is already in the table stops the adding at
// that item: the items before it stay, and false comes back with *error naming the key.
bool AddItemsInOrder(const LocalizationData& data, LocalizationTable& table, std::string* error);

}  // namespace bw
