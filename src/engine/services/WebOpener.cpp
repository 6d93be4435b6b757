// Which addresses may be opened, and the opener tests use.
#include "engine/services/WebOpener.h"

namespace bw {

bool IWebOpener::IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://"))
    rest = url.substr(8);
  else if (url.starts_with("http://"))
    rest = url.substr(7);
  else
    return false;
  if (url.size() > 2048) return false;
  // An address names a host; "https:///etc/passwd" does not.
  if (rest.empty() || rest.find_first_of("/?#") == 0) return false;
  // Only printable ASCII: anything else must come percent-encoded, so that no look-alike of a
  // blank or a control character reaches the browser.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
  return true;
}

bool RecordingWebOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) return false;
  opened.emplace_back(url);
  return true;
}

}  // namespace bw
