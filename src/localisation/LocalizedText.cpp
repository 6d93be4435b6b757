// A localised text widget.
#include "localisation/LocalizedText.h"

namespace bw {

bool LocalizedText::FindManager() {
  if (localizationManager == nullptr) {
    if (GameObject* holder = engine().FindWithTag(LoadLocalizahen::kTag))
      localizationManager = holder->GetComponent<LoadLocalizahen>();
  }
  if (text == nullptr) text = gameObject().GetComponent<Text>();
  return localizationManager != nullptr;
}

void LocalizedText::Awake() {
  lt = this;
  if (!FindManager()) {
    engine().log().Error("the text \"" + key + "\" on " + gameObject().name() +
                         " finds no language manager (no object tagged LocalizationManager); it does not "
                         "follow language changes");
    return;
  }
  subscribedTo_ = localizationManager;
  subscribedAlive_ = localizationManager->AliveToken();
  // Subscribed for the whole life of the component, so a text on a hidden panel follows a
  // language change too.
  localizationManager->OnLanguageChanged.Add(CallbackKey(), [this] { Refresh(); });
}

void LocalizedText::Start() { UpdateText(); }

void LocalizedText::OnDestroy() {
  if (subscribedTo_ != nullptr && !subscribedAlive_.expired()) subscribedTo_->OnLanguageChanged.Remove(CallbackKey());
  subscribedTo_ = nullptr;
}

void LocalizedText::UpdateText() {
  try {
    Refresh();
  } catch (const LocalizationError& e) {
    engine().log().Error(e.what());
  }
}

void LocalizedText::Refresh() {
  if (gameObject().IsDestroyed()) return;
  if (!FindManager())
    throw LocalizationError("the text \"" + key + "\" on " + gameObject().name() + " finds no language manager");
  if (text == nullptr)
    throw LocalizationError("the text \"" + key + "\" on " + gameObject().name() + " has no text widget to write");
  // A text given no key yet (one the scene fills in later) shows nothing and asks for nothing.
  if (key.empty()) {
    text->SetText({});
    return;
  }

  text->SetText(std::string(LoadLocalizahen::kPlaceholder));
  // The lookup goes to the shared manager, the one created last, whichever this text listens to.
  LoadLocalizahen* shared = LoadLocalizahen::loadLocalizahen(engine());
  if (shared == nullptr) throw LocalizationError("the text \"" + key + "\" finds no language manager to look up in");
  text->SetText(shared->Lookup(key));

  if (text->text() == LoadLocalizahen::kPlaceholder) {
    if (s >= kMaxReloadsInARow) return;
    if (!shared->MayReloadFromText()) {
      engine().log().Error("the text \"" + key + "\" shows the placeholder; no further reload while " +
                           std::to_string(LoadLocalizahen::kMaxNestedLoads) + " loads are running");
      return;
    }
    // The reload raises the language-changed event, which updates this text again from inside
    // it; that update already sees the raised count, so the chain ends after ten.
    ++s;
    engine().log().Info(std::to_string(s));
    shared->ChooseAndLoad();
  } else {
    s = 0;
  }
}

}  // namespace bw
