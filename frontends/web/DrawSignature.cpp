// The drawing walk's fingerprint.
#include "web/DrawSignature.h"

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
  void Float(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void Text(const std::string& s) {
    const std::uint64_t n = s.size();
    Bytes(&n, sizeof n);
    Bytes(s.data(), s.size());
  }
};
}  // namespace

std::uint64_t DrawSignature(const std::vector<DrawItem>& items) {
  Fnv f;
  for (const DrawItem& item : items) {
    const auto kind = static_cast<std::uint8_t>(item.kind);
    f.Bytes(&kind, 1);
    for (float v : {item.rect.x, item.rect.y, item.rect.width, item.rect.height, item.color.r, item.color.g,
                    item.color.b, item.color.a, item.value, item.minValue, item.maxValue, item.fill, item.subject.x,
                    item.subject.y, item.subject.z, item.eye.x, item.eye.y, item.eye.z, item.eyeAngles.x,
                    item.eyeAngles.y, item.eyeAngles.z})
      f.Float(v);
    const std::uint8_t flags = static_cast<std::uint8_t>(item.interactable | item.isOn << 1 | item.focused << 2);
    f.Bytes(&flags, 1);
    f.Text(item.text);
    f.Text(item.picture);
  }
  return f.h;
}

}  // namespace bw::web
