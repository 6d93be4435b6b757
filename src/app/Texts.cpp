// The scenes' texts in the player's language: the manager each scene creates first, and labels
// and captions that show a key's text.
#include "app/Scenes.h"
#include "localisation/LoadLocalizahen.h"
#include "localisation/LocalizedText.h"

namespace bw::app {

LoadLocalizahen& BuildLanguage(GameObject& root) {
  GameObject& host = root.CreateChild("LocalizationManager");
  host.tag = std::string(LoadLocalizahen::kTag);
  return host.AddComponent<LoadLocalizahen>();
}

Text& LocalLabel(GameObject& parent, const char* name, float x, float y, float w, float h, std::string key) {
  Text& text = Label(parent, name, x, y, w, h, key);
  LocalizedText& local = text.gameObject().AddComponent<LocalizedText>();
  local.key = std::move(key);
  local.text = &text;
  return text;
}

Text& Caption(Button& button, std::string key) {
  const RectTransform& r = button.gameObject().rect;
  Text& caption = LocalLabel(button.gameObject(), "caption", 0, 0, r.width - 2 * kCaptionInset, r.height - 4, std::move(key));
  caption.size = kCaptionSize;
  return caption;
}

// An empty key (the demolish tool and the reserved cell have no name) shows nothing.
void ShowKeyInLanguage(Text& text, std::string_view key) {
  if (LocalizedText* local = text.gameObject().GetComponent<LocalizedText>()) {
    local->SetKey(key);
    local->UpdateText();
  } else {
    text.SetText(std::string(key));
  }
}

}  // namespace bw::app
