// The device's local date and time, from the system clock and time zone.
#pragma once

#include "engine/services/Clock.h"

namespace bw::platform {

class SystemClock : public IClock {
 public:
  LocalDateTime LocalNow() const override;
};

}  // namespace bw::platform
