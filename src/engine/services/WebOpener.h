// Opening a web page in the system browser, without a shell (the system's opener lives in
// src/platform).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bw {

class IWebOpener {
 public:
  virtual ~IWebOpener() = default;
  // False when the address is not an http(s) address or the browser could not be started.
  virtual bool Open(std::string_view url) = 0;
  static bool IsWebAddress(std::string_view url);
};

class RecordingWebOpener : public IWebOpener {
 public:
  bool Open(std::string_view url) override;
  std::vector<std::string> opened;
};

}  // namespace bw
