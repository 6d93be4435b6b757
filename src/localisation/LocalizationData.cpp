// Reading a language file: the whole text is parsed first, so a broken file changes nothing.
#include "localisation/LocalizationData.h"

#include <nlohmann/json.hpp>

namespace bw {

namespace {
// Turns a language file's JSON into a list of items, then copies that list into a lookup table.
// LoadOrThrow runs the two steps in that order and empties its table between them, so only a parse
// failure leaves the old texts in use. A repeated key passes the parser and is caught by the
// second step.
std::optional<LocalizationData> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}
}  // namespace

std::optional<LocalizationData> ParseLanguageFile(std::string_view text, std::string* error) {
  // Clearing first lets LoadOrThrow tell empty text, which empties its table, from a broken file,
  // which does not.
  if (error) error->clear();
  if (text.empty()) return std::nullopt;

  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    return Fail(error, e.what());
  }
  if (!doc.is_object()) return Fail(error, "the language file is not a JSON object");

  LocalizationData data;
  const auto items = doc.find("items");
  // This counts as success, so LoadOrThrow installs an empty table and still raises the event.
  if (items == doc.end()) return data;
  if (!items->is_array()) return Fail(error, "\"items\" is not an array");
  data.items.reserve(items->size());
  for (std::size_t n = 0; n < items->size(); ++n) {
    const nlohmann::json& item = (*items)[n];
    if (!item.is_object()) return Fail(error, "item " + std::to_string(n) + " is not an object");
    const auto key = item.find("key");
    const auto value = item.find("value");
    if (key == item.end() || !key->is_string())
      return Fail(error, "item " + std::to_string(n) + " has no text \"key\"");
    if (value == item.end() || !value->is_string())
      return Fail(error, "item " + std::to_string(n) + " has no text \"value\"");
    data.items.push_back({key->get<std::string>(), value->get<std::string>()});
  }
  return data;
}

bool AddItemsInOrder(const LocalizationData& data, LocalizationTable& table, std::string* error) {
  for (std::size_t n = 0; n < data.items.size(); ++n) {
    const LocalizationItem& item = data.items[n];
    // emplace keeps an existing entry, so the first text wins: keys a, b, a leave a and b in the
    // table and report item 2.
    if (!table.emplace(item.key, item.value).second) {
      // Written as a JSON text, so that the reason stays one line whatever the key holds.
      if (error)
        *error = "the key " + nlohmann::json(item.key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                 " occurs a second time, at item " + std::to_string(n);
      return false;
    }
  }
  return true;
}

}  // namespace bw
