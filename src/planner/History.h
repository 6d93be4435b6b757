// History: the reactor's money, energy and hull temperature at each cycle of its tick routine,
// for the last ten minutes, in memory only (never saved). The oldest samples make way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace bw::planner {

class History {
 public:
  static constexpr std::size_t kLength = 600;  // ten minutes of one-second ticks

  struct Sample {
    std::int64_t cycle = 0;  // the tick routine's cycle after which it was taken
    std::int64_t many = 0, energy = 0, tempReactor = 0, maxtempReactor = 0;
  };

  void Add(const Sample& s) {
    ring_[next_] = s;
    next_ = (next_ + 1) % kLength;
    if (count_ < kLength) ++count_;
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // k = 0 is the oldest kept, size() - 1 the newest.
  const Sample& operator[](std::size_t k) const { return ring_[(next_ + kLength - count_ + k) % kLength]; }
  const Sample& newest() const { return (*this)[count_ - 1]; }
  void Clear() { next_ = count_ = 0; }

 private:
  std::array<Sample, kLength> ring_{};
  std::size_t next_ = 0, count_ = 0;
};

}  // namespace bw::planner
