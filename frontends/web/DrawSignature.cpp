// The drawing walk's fingerprint.
#include "web/DrawSignature.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace bw::web {

namespace {
struct Fnv {
  std::uint64_t h = 14695981039346656037ull;
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void Int(std::int64_t v) { Bytes(&v, sizeof v); }
  // A place or a length on the logical screen, to the step a screen can show.
  void Length(float v) {
    const double steps = static_cast<double>(v) * kSignatureSteps;
    Int(std::isfinite(steps) ? static_cast<std::int64_t>(std::llround(std::clamp(steps, -1e15, 1e15))) : -1);
  }
  void Channel(float v) { Int(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f)); }
  // The 3D view's places are kept whole: a turn of the camera by any amount shows.
  void Exact(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void Text(const std::string& s) {
    Int(static_cast<std::int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
};
}  // namespace

std::uint64_t DrawSignature(const std::vector<DrawItem>& items) {
  Fnv f;
  for (const DrawItem& item : items) {
    f.Int(static_cast<std::int64_t>(item.kind));
    for (float v : {item.rect.x, item.rect.y, item.rect.width, item.rect.height}) f.Length(v);
    for (float v : {item.color.r, item.color.g, item.color.b, item.color.a}) f.Channel(v);
    // A bar shows its filled length.
    f.Length(std::clamp(std::isfinite(item.fill) ? item.fill : 0.0f, 0.0f, 1.0f) * item.rect.width);
    for (float v : {item.subject.x, item.subject.y, item.subject.z, item.eye.x, item.eye.y, item.eye.z,
                    item.eyeAngles.x, item.eyeAngles.y, item.eyeAngles.z})
      f.Exact(v);
    f.Int(item.interactable | item.isOn << 1 | item.focused << 2);
    f.Text(item.text);
    f.Text(item.picture);
  }
  return f.h;
}

}  // namespace bw::web
