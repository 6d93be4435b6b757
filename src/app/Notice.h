// Notice: the game scene's word to the player about their progress: a browser that keeps nothing,
// saves that fail, an export or an import and how it went. A band at the top of the screen with
// one text in the player's language and a close control; it takes the presses that land on it and
// no others, so the game goes on beside it.
#pragma once

#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/widgets/Text.h"

namespace bw {
class LoadLocalizahen;
}

namespace bw::app {

class Notice : public Component {
 public:
  // Scene-supplied: the band that is shown and hidden, and its text.
  GameObject* band = nullptr;
  Text* text = nullptr;

  // Shows the text of `key`, with "{0}" in it replaced by `detail` (a file's name), in place of
  // whatever the band showed.
  void Show(std::string key, std::string detail = {});
  void Hide();
  // Hides the band when it shows the text of `key`.
  void HideIf(std::string_view key);
  // The key shown, or empty while the band is hidden.
  const std::string& Key() const { return key_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::string Words() const;
  std::string key_, detail_;
  LoadLocalizahen* subscribedLanguage_ = nullptr;
};

}  // namespace bw::app
