// LocalizedText: the component on a text widget that shows the text of its key in the language in
// use. It writes the text once before the first frame and again each time the language changes;
// a text that shows the placeholder asks the manager to reload, ten times in a row at most.
// Depends on LoadLocalizahen and the engine's Text widget.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/widgets/Text.h"
#include "localisation/LoadLocalizahen.h"

namespace bw {

class LocalizedText : public Component {
 public:
  static constexpr std::int32_t kMaxReloadsInARow = 10;

  // The component itself, set at creation, for components that reach it through a field.
  LocalizedText* lt = nullptr;
  // Scene-supplied: the key, and optionally the widget and the manager. Without a widget the Text
  // on the same object is written; without a manager the one on the object tagged
  // "LocalizationManager" is listened to.
  std::string key;
  Text* text = nullptr;
  LoadLocalizahen* localizationManager = nullptr;
  // Reloads this text has asked for in a row.
  std::int32_t s = 0;

  const std::string& Key() const { return key; }
  // Changes nothing on screen; the caller calls UpdateText() next.
  void SetKey(std::string_view newKey) { key = newKey; }
  // Writes the text of the key into the widget; a failure is logged and leaves the placeholder.
  void UpdateText();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // UpdateText's steps; a failure throws LocalizationError. This is what the language-changed
  // event calls, so a failure there also ends the calling of the texts after this one.
  void Refresh();
  // Fills in the manager and the widget when the scene left them unset; false when there is no
  // manager to be found.
  bool FindManager();
  Event::Key CallbackKey() const { return {this, 0}; }

  LoadLocalizahen* subscribedTo_ = nullptr;
  std::weak_ptr<const int> subscribedAlive_;
};

}  // namespace bw
