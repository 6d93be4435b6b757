// The table of script calls and what each one does.
#include "headless/ScriptCalls.h"

#include <array>

#include "ads/Admobpp.h"
#include "core/GameLogic.h"
#include "engine/GameObject.h"
#include "localisation/BtnSwitchLang.h"
#include "localisation/LoadLocalizahen.h"
#include "screens/AdGPDR.h"
#include "screens/GameOverBah.h"
#include "screens/Settings.h"

namespace bw::headless {

namespace {

// Holds the table of operations a script can call by name, with the code that carries them out. An
// entry pairs a name with a plain function pointer made from a template: one template reaches the
// game logic, another a component of the scene, and the third a language button. Each calls the
// operation on what it found, or returns false and says in *missing what was not there. Lookup,
// the span given to callers and the help text read the same table, so a new entry reaches them
// all.
template <void (GameLogic::*Op)()>
bool Reactor(GameObject& root, std::string* missing) {
  GameLogic* g = GameLogic::gl(root.engine());
  if (g == nullptr) {
    *missing = "GameLogic";
    return false;
  }
  (g->*Op)();
  return true;
}

// The component found where the scene has put it; one on an object that is switched off (the
// game-over panel) is called all the same.
template <class C>
C* Find(GameObject& root) {
  return root.GetComponentInChildren<C>();
}
template <>
GameOverBah* Find<GameOverBah>(GameObject& root) {
  // The instance registered with the engine comes first; the tree is searched only when there is
  // none.
  GameOverBah* published = GameOverBah::gob(root.engine());
  return published ? published : root.GetComponentInChildren<GameOverBah>();
}

// A component type added to the table needs its own specialisation below, because this name is
// what *missing reports when the component is not found.
template <class C>
constexpr std::string_view kComponentName = "";
template <>
constexpr std::string_view kComponentName<GameOverBah> = "GameOverBah";
template <>
constexpr std::string_view kComponentName<Admobpp> = "Admobpp";
template <>
constexpr std::string_view kComponentName<Settings> = "Settings";
template <>
constexpr std::string_view kComponentName<AdGPDR> = "AdGPDR";

template <class C, void (C::*Op)()>
bool Component(GameObject& root, std::string* missing) {
  // Looked up afresh on each call, so no pointer is kept across a scene change.
  C* c = Find<C>(root);
  if (c == nullptr) {
    *missing = std::string(kComponentName<C>);
    return false;
  }
  (c->*Op)();
  return true;
}

// The language button whose object is named `code`, anywhere in the tree, switched off or not.
BtnSwitchLang* LanguageButton(const GameObject& o, std::string_view code) {
  // Depth first. An object with the right name but no button does not end the search, which goes
  // on into its children.
  if (o.name() == code)
    if (BtnSwitchLang* b = o.GetComponent<BtnSwitchLang>()) return b;
  for (const auto& child : o.children())
    if (BtnSwitchLang* b = LanguageButton(*child, code)) return b;
  return nullptr;
}

// The code is a template argument, so each language gets a function of its own that fits the
// table's pointer type, which has no room for an extra parameter.
template <const char* Code>
bool Language(GameObject& root, std::string* missing) {
  BtnSwitchLang* b = LanguageButton(root, Code);
  if (b == nullptr) {
    *missing = "BtnSwitchLang on an object \"" + std::string(Code) + "\"";
    return false;
  }
  b->OnButtonClick();
  return true;
}

// Named arrays, because a string literal cannot be a template argument.
constexpr char kRussian[] = "ru_RU";
constexpr char kEnglish[] = "en_US";
// The build stops if these copies drift from the codes the localisation uses.
static_assert(std::string_view(kRussian) == LoadLocalizahen::kRussian);
static_assert(std::string_view(kEnglish) == LoadLocalizahen::kEnglish);

using Run = bool (*)(GameObject&, std::string*);
constexpr ScriptCall OfReactor(std::string_view name, Run run, bool endsHelpLine = false) {
  return {name, true, run, {}, endsHelpLine};
}
constexpr ScriptCall OfComponent(std::string_view name, Run run, bool endsHelpLine = false,
                                 std::string_view helpNote = {}) {
  return {name, false, run, helpNote, endsHelpLine};
}
constexpr bool kEndsLine = true;

// In the help text's order; a line of it ends after an entry marked so, and the reactor's last
// name comes after "or".
constexpr std::array<ScriptCall, 22> kCalls{{
    OfReactor("PausePlayGame", Reactor<&GameLogic::PausePlayGame>),
    OfReactor("PlayGame", Reactor<&GameLogic::PlayGame>),
    OfReactor("PauseGame", Reactor<&GameLogic::PauseGame>),
    OfReactor("PlayGame111", Reactor<&GameLogic::PlayGame111>, kEndsLine),
    OfReactor("TapUpdateCels", Reactor<&GameLogic::TapUpdateCels>),
    OfReactor("TapPauseCheck", Reactor<&GameLogic::TapPauseCheck>),
    OfReactor("UpdateEnergy", Reactor<&GameLogic::UpdateEnergy>),
    OfReactor("ShopPriseMany", Reactor<&GameLogic::ShopPriseMany>, kEndsLine),
    OfComponent("GameOverBah.MinHp", Component<GameOverBah, &GameOverBah::MinHp>),
    OfComponent("GameOverBah.ResumeNotMany", Component<GameOverBah, &GameOverBah::ResumeNotMany>, kEndsLine,
                "(also while its panel is hidden)"),
    OfComponent("Admobpp.ShowVideoAdElite", Component<Admobpp, &Admobpp::ShowVideoAdElite>),
    OfComponent("Admobpp.ShowVideoAdMany", Component<Admobpp, &Admobpp::ShowVideoAdMany>),
    OfComponent("Admobpp.ShowVideoAdGameOwer", Component<Admobpp, &Admobpp::ShowVideoAdGameOwer>, kEndsLine),
    OfComponent("Admobpp.AdShowInters", Component<Admobpp, &Admobpp::AdShowInters>),
    OfComponent("Admobpp.DestroyBanner", Component<Admobpp, &Admobpp::DestroyBanner>, kEndsLine),
    // AdSettings loads the consent scene at once: the panel is gone when it returns.
    OfComponent("Settings.PuhActiv", Component<Settings, &Settings::PuhActiv>),
    OfComponent("Settings.AdSettings", Component<Settings, &Settings::AdSettings>),
    OfComponent("Settings.NullSave", Component<Settings, &Settings::NullSave>, kEndsLine),
    // Either answer loads the game scene at once.
    OfComponent("AdGPDR.Accept", Component<AdGPDR, &AdGPDR::Accept>),
    OfComponent("AdGPDR.Cancel", Component<AdGPDR, &AdGPDR::Cancel>),
    OfComponent("BtnSwitchLang.ru_RU", Language<kRussian>),
    OfComponent("BtnSwitchLang.en_US", Language<kEnglish>, kEndsLine),
}};

// Has to match the width of the left column in the headings of ScriptCallsHelp for the names to
// line up.
constexpr std::string_view kHelpIndent = "                             ";

}  // namespace

// The span views a constant table with static lifetime, so callers may keep it.
std::span<const ScriptCall> ScriptCalls() { return kCalls; }

const ScriptCall* FindScriptCall(std::string_view name) {
  for (const ScriptCall& c : kCalls)
    if (c.name == name) return &c;
  // Names must match exactly, case included; an unknown one gives a null pointer, which callers
  // have to test for.
  return nullptr;
}

std::string ScriptCallsHelp() {
  std::string out;
  // One group's names, a line after each entry that ends one; `lastJoin` before the group's last.
  auto names = [&out](bool reactor, std::string_view lastJoin) {
    // The group is counted before it is written, so that the loop can tell the last name and the
    // one before it.
    std::size_t count = 0, shown = 0;
    for (const ScriptCall& c : kCalls) count += c.needsReactor == reactor ? 1 : 0;
    bool lineStart = false;
    for (const ScriptCall& c : kCalls) {
      if (c.needsReactor != reactor) continue;
      ++shown;
      if (lineStart) out += kHelpIndent;
      out += c.name;
      if (!c.helpNote.empty()) (out += ' ') += c.helpNote;
      // Leaves before any separator is added, so an end-of-line mark on a group's last entry has
      // no effect.
      if (shown == count) break;
      if (c.endsHelpLine) {
        out += ",\n";
        lineStart = true;
      } else {
        // With the reactor's eight names, " or " follows the seventh; the other gaps on a line get
        // a comma.
        out += shown + 1 == count ? lastJoin : std::string_view(", ");
        lineStart = false;
      }
    }
    out += '\n';
  };
  out += "  {\"call\": \"NAME\"}           an operation of the reactor: ";
  names(true, " or ");
  out += "  {\"call\": \"C.NAME\"}         an operation of another component of the scene:\n";
  // The loop indents only after a break of its own, so the first line of this group is indented
  // here.
  out += kHelpIndent;
  names(false, ", ");
  return out;
}

}  // namespace bw::headless
