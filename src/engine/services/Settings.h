// Stored key-value settings (integers and texts) that survive a restart. An absent integer
// reads 0 and an absent text "". A key holds one kind: an integer stored as text reads 0.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace bw {

class ISettings {
 public:
  virtual ~ISettings() = default;
  virtual std::int32_t GetInt(std::string_view key) const = 0;
  virtual std::string GetString(std::string_view key) const = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
};

// The settings as a map; the test implementation, and the base of the stored one.
class MemorySettings : public ISettings {
 public:
  using Value = std::variant<std::int32_t, std::string>;

  std::int32_t GetInt(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  bool HasKey(std::string_view key) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;

  const std::map<std::string, Value, std::less<>>& values() const { return values_; }

 protected:
  virtual void Changed() {}
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace bw
