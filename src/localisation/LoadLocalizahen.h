// LoadLocalizahen: the language manager. It chooses the language once from the system's language,
// keeps it in the stored "Language", loads "<assets>/Languages/<code>.json" into a table of key to
// text, answers lookups and tells the scene's texts when the language has changed.
// Depends on the engine's settings, storage, locale and log, and on the language-file reader.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "base/StoredKeys.h"
#include "engine/Engine.h"
#include "localisation/LocalizationData.h"

namespace bw {

// A failure that ends the localisation step in progress: a load, a lookup, a text's update. It
// travels out of the language-changed event too, so a failing text stops the texts after it,
// and is written to the log where the step began (the hook or the control that started it).
class LocalizationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The language-changed event: callbacks without arguments, called in the order they were added.
using ChangeLangText = Event;

class LoadLocalizahen : public Component {
 public:
  // The manager of `engine` created last, or null; every lookup and every language change goes
  // through it. It publishes itself in its engine's context (see Engine::context).
  static LoadLocalizahen* loadLocalizahen(const Engine& engine) { return engine.context().Find<LoadLocalizahen>(); }

  static constexpr std::string_view kTag = "LocalizationManager";  // the tag of the manager's object
  static constexpr std::string_view kLanguageKey = keys::kLanguage;  // the stored setting
  static constexpr std::string_view kRussian = "ru_RU";
  static constexpr std::string_view kEnglish = "en_US";
  static constexpr std::string_view kPlaceholder = "-----";
  static constexpr std::size_t kMaxCodeLength = 64;
  // Reloads asked for by texts, nested inside the language-changed event. Each text asks for at
  // most ten in a row; this bound only keeps a file full of placeholder values from nesting
  // without end when it meets very many texts.
  static constexpr int kMaxNestedLoads = 256;

  // Raised by every load that succeeds. A text that fails inside it throws LocalizationError out
  // of Raise, so it is raised only through Load, which catches it.
  ChangeLangText OnLanguageChanged;

  LoadLocalizahen();

  // Publishes this manager, chooses the language at the first start (from the system's language)
  // and loads the stored one. Runs at creation; texts call it to reload.
  void AwLoadLanguage();
  // Reads and installs the file of the code, then raises OnLanguageChanged.
  void Load(std::string_view langName);
  const std::string& CurrentLanguage() const { return currentLanguage; }
  // Stores the code under "Language", reads it back and loads it, even when it is the one in use.
  void SetCurrentLanguage(std::string_view code);
  // The text of the key in the current table; nullopt with *error set when the key is not there or
  // no table has been loaded yet.
  std::optional<std::string> GetLocalizedValue(std::string_view key, std::string* error = nullptr) const;
  // What a text that looks its key up itself (not through a LocalizedText) shows: the text of the
  // key through `engine`'s manager, or the placeholder when there is none, as every localised
  // text shows it then. Never the key.
  static std::string TextOrPlaceholder(const Engine& engine, std::string_view key);
  // The same as a lookup to hand to a part that shows texts of keys.
  static std::function<std::string(std::string_view key)> TextsOf(const Engine& engine) {
    return [&engine](std::string_view key) { return TextOrPlaceholder(engine, key); };
  }

  // The table of the language last loaded; null until a load has reached it.
  const LocalizationTable* localizedText() const { return table_ ? &*table_ : nullptr; }

  // The language for a system language given as an ISO 639 code: Russian, Ukrainian and
  // Belarusian give "ru_RU", every other language "en_US".
  static std::string LanguageForSystem(std::string_view systemLanguage);
  // A code names a file only when it is a plain name: ASCII letters, digits, '_' and '-', at
  // least one and at most kMaxCodeLength of them. Any other code reads nothing.
  static bool IsPlainCode(std::string_view code);
  // "<assets>/Languages/<code>.json".
  std::string LanguagePath(std::string_view code) const;

  // Lets a text that holds this manager tell, at its own destruction, whether the manager is gone.
  std::weak_ptr<const int> AliveToken() const { return alive_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class LocalizedText;

  // The steps themselves; a failure throws LocalizationError, which the public operations above
  // catch and log.
  void ChooseAndLoad();
  void LoadOrThrow(std::string_view langName);
  std::string Lookup(std::string_view key) const;
  bool MayReloadFromText() const { return loadDepth_ < kMaxNestedLoads; }
  template <class Step>
  void Absorb(Step&& step);

  std::string currentLanguage;
  std::optional<LocalizationTable> table_;
  int loadDepth_ = 0;
  std::shared_ptr<const int> alive_;
};

}  // namespace bw
