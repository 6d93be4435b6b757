// The notice band.
#include "app/Notice.h"

#include "localisation/LoadLocalizahen.h"

namespace bw::app {

void Notice::Show(std::string key, std::string detail) {
  key_ = std::move(key);
  detail_ = std::move(detail);
  // The source calls Words() afresh whenever the text is asked for, so a change of language needs
  // only an Invalidate().
  if (text) text->SetSource([this](std::string& out) { out = Words(); });
  if (band) band->SetActive(true);
}

void Notice::Hide() {
  key_.clear();
  detail_.clear();
  if (band) band->SetActive(false);
}

void Notice::HideIf(std::string_view key) {
  if (key_ == key) Hide();
}

// A key without a translation is shown as it stands. Only the first "{0}" is replaced: "Saved {0}"
// with detail "a.txt" gives "Saved a.txt".
std::string Notice::Words() const {
  std::string words = key_;
  if (const LoadLocalizahen* m = LoadLocalizahen::loadLocalizahen(engine()))
    if (std::optional<std::string> t = m->GetLocalizedValue(key_)) words = *t;
  if (const std::size_t at = words.find("{0}"); at != std::string::npos) words.replace(at, 3, detail_);
  return words;
}

// A change of language writes the text anew.
void Notice::Start() {
  if (LoadLocalizahen* m = LoadLocalizahen::loadLocalizahen(engine())) {
    m->OnLanguageChanged.Add({this, 0}, [this] {
      if (text) text->Invalidate();
    });
    subscribedLanguage_ = m;
  }
}

void Notice::OnDestroy() {
  // The kept pointer is used only if the lookup still returns the same object; otherwise it may be
  // gone, and the removal is skipped.
  if (subscribedLanguage_ && LoadLocalizahen::loadLocalizahen(engine()) == subscribedLanguage_)
    subscribedLanguage_->OnLanguageChanged.Remove({this, 0});
  subscribedLanguage_ = nullptr;
}

}  // namespace bw::app
