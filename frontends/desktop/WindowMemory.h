// The window's size, kept in the data folder (window.json) from one game to the next. It is the
// window's own: not a stored setting of the game, not in the save.
#pragma once

#include <string>

namespace bw {
class ILog;
class IStorage;
}  // namespace bw

namespace bw::desktop {

inline constexpr const char* kWindowFile = "window.json";

// Leaves width and height as they are when nothing sound was kept.
void RecalledWindowSize(const std::string& dataDir, int* width, int* height);
void RememberWindowSize(IStorage& storage, ILog& log, int width, int height);

}  // namespace bw::desktop
