// The log: diagnostic lines of the game ("nullll", "start", ...) and errors it absorbed.
// This layer keeps them in memory; the stream on the terminal lives in src/platform.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bw {

class ILog {
 public:
  virtual ~ILog() = default;
  virtual void Info(std::string_view line) = 0;
  virtual void Error(std::string_view line) = 0;
};

// Keeps the lines; for tests, and for runs that must keep stdout and stderr clean.
class MemoryLog : public ILog {
 public:
  struct Line {
    bool error;
    std::string text;
  };
  void Info(std::string_view line) override { lines.push_back({false, std::string(line)}); }
  void Error(std::string_view line) override { lines.push_back({true, std::string(line)}); }
  bool Contains(std::string_view text) const;
  std::size_t Count(std::string_view text) const;
  std::vector<Line> lines;
};

}  // namespace bw
