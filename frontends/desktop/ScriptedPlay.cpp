// The scripted run with a screenshot action.
#include "desktop/ScriptedPlay.h"

#include <nlohmann/json.hpp>

#include "ads/SimulatedAdNetwork.h"

namespace bw::desktop {

// Runs a script through the runner's session and ties the window to it through hooks for the log,
// for screenshot lines and for the closing screenshot. The simulated advertisement network is set
// only when the options ask for it. The hooks hold the screen and the options by reference, so
// both must live for as long as the hooks are used.
int RunScriptedPlay(const DesktopOptions& o, sdl::GameScreen& screen, std::function<std::shared_ptr<ILog>()> log,
                    std::istream& in, std::ostream& out, std::ostream& err) {
  headless::ScriptHooks hooks;
  hooks.log = std::move(log);
  if (o.simulatedAds)
    hooks.ads = [](std::shared_ptr<ILog> adsLog) -> std::shared_ptr<IAdNetwork> {
      return std::make_shared<SimulatedAdNetwork>(std::move(adsLog));
    };
  // {"screenshot": "FILE.png"}: what the window shows now. Any other line is the runner's.
  hooks.line = [&screen](const std::string& line, Engine& engine, bool* ok, std::string* error) {
    if (line.find("\"screenshot\"") == std::string::npos) return false;  // most lines: read once, by the runner
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    // The text search also matches a line that has the word as a value, such as {"call":
    // "screenshot"}; only the key makes the line one for this hook.
    if (!j.is_object() || !j.contains("screenshot")) return false;
    if (j.size() != 1 || !j["screenshot"].is_string() || j["screenshot"].get<std::string>().empty()) {
      *ok = false;
      *error = "a screenshot takes one file name: {\"screenshot\": \"FILE.png\"}";
      // True claims the line even when it is bad; the outcome travels in *ok.
      return true;
    }
    const std::string path = j["screenshot"].get<std::string>();
    headless::SettlePlanner(engine);
    std::string why;
    *ok = screen.Screenshot(engine, path, &why);
    if (!*ok) *error = "the screenshot could not be written to \"" + path + "\" (" + why + ")";
    return true;
  };
  hooks.finished = [&screen, &o](Engine& engine, std::string* error) {
    // No closing file was asked for, which counts as success.
    if (o.screenshot.empty()) return true;
    headless::SettlePlanner(engine);
    std::string why;
    if (screen.Screenshot(engine, o.screenshot, &why)) return true;
    *error = "the screenshot could not be written to \"" + o.screenshot + "\" (" + why + ")";
    return false;
  };
  return headless::RunScriptSession(o, in, out, err, hooks);
}

}  // namespace bw::desktop
