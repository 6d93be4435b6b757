// Reading the game's configuration file.
#include "app/GameConfig.h"

#include <nlohmann/json.hpp>

namespace bw::app {

namespace {
using Json = nlohmann::json;

// The text at `path` (members separated by '/'), or "" with a log line when it is there but
// not a text. A missing member is logged too: every value the file holds is needed.
std::string TextAt(const Json& doc, std::string_view path, ILog& log) {
  const Json* at = &doc;
  std::string_view rest = path;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string name(rest.substr(0, slash));
    if (!at->is_object() || !at->contains(name)) {
      log.Error("the game's configuration has no \"" + std::string(path) + "\"");
      return {};
    }
    at = &(*at)[name];
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  }
  if (!at->is_string()) {
    log.Error("the game's configuration value \"" + std::string(path) + "\" is not a text");
    return {};
  }
  return at->get<std::string>();
}
}  // namespace

GameConfig GameConfig::Parse(std::string_view text, ILog& log) {
  GameConfig c;
  const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    log.Error("the game's configuration is not a JSON object; the privacy page, the entry screen and the "
              "advertisements stay unset");
    return c;
  }
  c.privacyUrl = TextAt(doc, "privacyPolicyUrl", log);
  c.entryLogin = TextAt(doc, "entry/login", log);
  c.entryPassword = TextAt(doc, "entry/password", log);
  c.adUnits.banner = TextAt(doc, "adUnits/banner", log);
  c.adUnits.interstitial = TextAt(doc, "adUnits/interstitial", log);
  c.adUnits.rewarded = TextAt(doc, "adUnits/rewarded", log);
  c.adUnits.appOpen = TextAt(doc, "adUnits/appOpen", log);
  return c;
}

GameConfig GameConfig::Read(const IStorage& storage, ILog& log) {
  std::string error;
  const std::string path = storage.AssetPath(kFileName);
  std::optional<std::string> text = storage.ReadText(path, &error);
  if (!text) {
    log.Error("the game's configuration " + path + " could not be read (" + error + ")");
    return {};
  }
  return Parse(*text, log);
}

}  // namespace bw::app
