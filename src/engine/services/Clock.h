// The local date and time of the device (the system's clock lives in src/platform).
#pragma once

namespace bw {

struct LocalDateTime {
  int year = 2000, month = 1, day = 1;  // month 1-12, day 1-31
  int hour = 0, minute = 0, second = 0;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual LocalDateTime LocalNow() const = 0;
};

class FixedClock : public IClock {
 public:
  explicit FixedClock(LocalDateTime start = {}) : now(start) {}
  LocalDateTime LocalNow() const override { return now; }
  LocalDateTime now;
};

}  // namespace bw
