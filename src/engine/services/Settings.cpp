// The settings map.
#include "engine/services/Settings.h"

namespace bw {

// Looks settings up in one map whose values hold either an integer or a text; reading a key as the
// other kind gives the same default as an absent key. Changes to the map are followed by Changed,
// the hook a derived class can override.
std::int32_t MemorySettings::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : 0;
}

std::string MemorySettings::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string{};
}

bool MemorySettings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemorySettings::SetInt(std::string_view key, std::int32_t value) {
  // Replaces the value whatever its kind, so a key that held text becomes an integer.
  values_.insert_or_assign(std::string(key), Value{value});
  // Called after the map is updated, so an override sees the new value; it runs even when the
  // value is the same.
  Changed();
}

void MemorySettings::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value{std::string(value)});
  Changed();
}

void MemorySettings::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Nothing was removed, so Changed is not called.
  if (it == values_.end()) return;
  values_.erase(it);
  Changed();
}

}  // namespace bw
