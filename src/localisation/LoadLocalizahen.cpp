// The language manager: choosing, loading and looking up.
#include "localisation/LoadLocalizahen.h"

#include <cctype>
#include <utility>

namespace bw {

namespace {
// A code as the log may show it: one line of printable ASCII, cut after kMaxCodeLength.
std::string Printable(std::string_view code) {
  std::string out;
  for (char c : code.substr(0, LoadLocalizahen::kMaxCodeLength)) {
    const auto u = static_cast<unsigned char>(c);
    out += u >= 0x20 && u < 0x7f ? c : '?';
  }
  if (code.size() > LoadLocalizahen::kMaxCodeLength) out += "...";
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Counts the loads running one inside another, also when one ends with an error.
struct DepthGuard {
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  int& depth_;
};
}  // namespace

LoadLocalizahen::LoadLocalizahen() : alive_(std::make_shared<const int>(0)) {}

void LoadLocalizahen::Awake() { AwLoadLanguage(); }

void LoadLocalizahen::OnDestroy() {
  engine().context().Withdraw(*this);
}

template <class Step>
void LoadLocalizahen::Absorb(Step&& step) {
  try {
    step();
  } catch (const LocalizationError& e) {
    engine().log().Error(e.what());
  }
}

void LoadLocalizahen::AwLoadLanguage() {
  Absorb([this] { ChooseAndLoad(); });
}

void LoadLocalizahen::Load(std::string_view langName) {
  Absorb([this, langName] { LoadOrThrow(langName); });
}

void LoadLocalizahen::SetCurrentLanguage(std::string_view code) {
  // The code may be a text of the caller's that a reload replaces; keep a copy.
  Absorb([this, wanted = std::string(code)] {
    ISettings& settings = engine().settings();
    settings.SetString(kLanguageKey, wanted);
    currentLanguage = settings.GetString(kLanguageKey);
    LoadOrThrow(currentLanguage);
  });
}

std::optional<std::string> LoadLocalizahen::GetLocalizedValue(std::string_view key, std::string* error) const {
  try {
    return Lookup(key);
  } catch (const LocalizationError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::string LoadLocalizahen::TextOrPlaceholder(const Engine& engine, std::string_view key) {
  if (const LoadLocalizahen* shared = loadLocalizahen(engine))
    if (std::optional<std::string> value = shared->GetLocalizedValue(key)) return *std::move(value);
  return std::string(kPlaceholder);
}

std::string LoadLocalizahen::LanguageForSystem(std::string_view systemLanguage) {
  // "ru", "RU", "ru_RU" or "ru-RU" all name Russian; ISO 639-2 codes are taken as well.
  const std::string language = Lower(systemLanguage.substr(0, systemLanguage.find_first_of("_-.@")));
  for (std::string_view russian : {"ru", "uk", "be", "rus", "ukr", "bel"})
    if (language == russian) return std::string(kRussian);
  return std::string(kEnglish);
}

bool LoadLocalizahen::IsPlainCode(std::string_view code) {
  if (code.empty() || code.size() > kMaxCodeLength) return false;
  for (char c : code) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

std::string LoadLocalizahen::LanguagePath(std::string_view code) const {
  return engine().storage().AssetPath("Languages/" + std::string(code) + ".json");
}

void LoadLocalizahen::ChooseAndLoad() {
  engine().context().Publish(*this);
  ISettings& settings = engine().settings();
  // The system's language is asked only at the very first start; from then on the stored code
  // rules, also when the phone's language changes.
  if (!settings.HasKey(kLanguageKey)) {
    const ILocale* locale = engine().services().locale.get();
    settings.SetString(kLanguageKey, LanguageForSystem(locale ? locale->SystemLanguage() : std::string()));
  }
  currentLanguage = settings.GetString(kLanguageKey);
  engine().log().Info(Printable(currentLanguage));
  engine().log().Info("the language in use: " + Printable(currentLanguage));
  LoadOrThrow(currentLanguage);
}

void LoadLocalizahen::LoadOrThrow(std::string_view code) {
  const DepthGuard depth(loadDepth_);
  // A reload inside the event below may replace the text the code came from.
  const std::string langName(code);
  // A code that is not a plain name reads nothing, as a missing file does: a stored setting never
  // points the reader anywhere but at a file in the languages folder.
  std::string source = "language \"" + Printable(langName) + "\"";
  std::string text;
  std::string whyEmpty = "the file is empty";
  if (!IsPlainCode(langName)) {
    whyEmpty = "the code is not a plain name (letters, digits, '_' and '-'), so no file is read";
  } else {
    source = "language file " + LanguagePath(langName);
    std::string readError;
    if (std::optional<std::string> read = engine().storage().ReadText(LanguagePath(langName), &readError))
      text = std::move(*read);
    else
      whyEmpty = "it could not be read (" + readError + ")";
  }

  std::string parseError;
  std::optional<LocalizationData> data = ParseLanguageFile(text, &parseError);
  // A broken file changes nothing: the table in use stays.
  if (!data && !parseError.empty())
    throw LocalizationError(source + " is not a valid language file: " + parseError + "; the texts stay as they were");

  table_.emplace();
  if (!data) throw LocalizationError(source + " gives no texts: " + whyEmpty + "; every text shows the placeholder");

  std::string addError;
  if (!AddItemsInOrder(*data, *table_, &addError))
    throw LocalizationError(source + ": " + addError + "; the items before it are in use, the texts are not told");

  OnLanguageChanged.Raise();
}

std::string LoadLocalizahen::Lookup(std::string_view key) const {
  if (!table_)
    throw LocalizationError("Localized text with key \"" + std::string(key) +
                           "\" cannot be looked up: no language has been loaded");
  const auto it = table_->find(key);
  if (it == table_->end()) throw LocalizationError("Localized text with key \"" + std::string(key) + "\" not found");
  return it->second;
}

}  // namespace bw
