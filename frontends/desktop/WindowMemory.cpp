// window.json.
#include "desktop/WindowMemory.h"

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"
#include "engine/services/Storage.h"
#include "platform/posix/FileStorage.h"

namespace bw::desktop {

namespace {

// Keeps the window's width and height as a small JSON object in the data folder, written by one
// function and read back by the other. A size read back replaces the caller's values only as a
// pair, after both numbers have passed the bounds here.
constexpr int kSmallest = 200, kLargest = 16384;

}  // namespace

void RecalledWindowSize(const std::string& dataDir, int* width, int* height) {
  const platform::FileStorage storage(dataDir, "");
  const std::optional<std::string> text = storage.ReadText(dataDir + "/" + kWindowFile);
  if (!text) return;
  // With exceptions off, broken text gives a discarded value, which the object test below turns
  // away.
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object() || !j.contains("width") || !j.contains("height") || !j["width"].is_number_integer() ||
      !j["height"].is_number_integer())
    return;
  // Wide integers let the bounds be checked before narrowing: 4294967896 is refused here, where a
  // 32-bit int could wrap it to 600.
  const auto w = j["width"].get<long long>(), h = j["height"].get<long long>();
  if (w < kSmallest || h < kSmallest || w > kLargest || h > kLargest) return;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
}

void RememberWindowSize(IStorage& storage, ILog& log, int width, int height) {
  if (width < kSmallest || height < kSmallest) return;
  const nlohmann::json j = {{"width", width}, {"height", height}};
  const WriteResult r = storage.WriteTextAtomic(storage.DataDir() + "/" + kWindowFile, j.dump() + "\n");
  if (!r.ok) log.Error("the window's size could not be kept (" + r.error + ")");
}

}  // namespace bw::desktop
