// The device's local date and time, from the browser's Date (its clock and time zone).
#pragma once

#include "engine/services/Clock.h"

namespace bw::platform {

class WebClock : public IClock {
 public:
  LocalDateTime LocalNow() const override;
};

}  // namespace bw::platform
