// A colour as four floats from 0 to 1.
#pragma once

namespace bw {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Color FromBytes(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace bw
