// The log written to a C stream (standard error by default), one line per entry.
#pragma once

#include <cstdio>

#include "engine/services/Log.h"

namespace bw::platform {

class StreamLog : public ILog {
 public:
  explicit StreamLog(std::FILE* out = stderr) : out_(out) {}
  void Info(std::string_view line) override;
  void Error(std::string_view line) override;

 private:
  std::FILE* out_;
};

}  // namespace bw::platform
