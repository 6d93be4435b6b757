// The log on the browser's console: lines with console.log, errors with console.error.
#pragma once

#include "engine/services/Log.h"

namespace bw::platform {

class ConsoleLog : public ILog {
 public:
  void Info(std::string_view line) override;
  void Error(std::string_view line) override;
};

}  // namespace bw::platform
