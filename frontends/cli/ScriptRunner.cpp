// The script actions, each through the control or operation a player would use.
#include "cli/ScriptRunner.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "ads/Admobpp.h"
#include "app/Boot.h"
#include "app/Guide.h"
#include "cli/NotificationRecorder.h"
#include "core/CelsBlock.h"
#include "core/CelsCatalog.h"
#include "core/GameLogic.h"
#include "economy/ButtUpdate.h"
#include "economy/ShopCels.h"
#include "economy/ShopLogic.h"
#include "economy/SizeButtonShopBatt.h"
#include "economy/UpdateElite.h"
#include "core/StoredKeys.h"
#include "engine/services/RecordingNotificationScheduler.h"
#include "engine/widgets/Button.h"
#include "localisation/BtnSwitchLang.h"
#include "localisation/LoadLocalizahen.h"
#include "reminders/Calendar.h"
#include "reminders/DateTimeFormat.h"
#include "screens/AdGPDR.h"
#include "screens/GameOverBah.h"
#include "screens/PrivacyPage.h"
#include "screens/Settings.h"

namespace bw::cli {

namespace {
// How many frames a {"ticks": N} may take per tick before the runner gives up (a tick takes 60).
constexpr std::int64_t kFramesPerTickLimit = 600;

using Json = nlohmann::ordered_json;

// How a script names the action.
std::string_view KeyOf(ScriptAction::Kind kind) {
  using Kind = ScriptAction::Kind;
  // There is no default case, so a compiler that checks enum switches can point at a new Kind left
  // out here. The "?" below is reached only by a value outside the enumeration.
  switch (kind) {
    case Kind::Skip: return "skip";
    case Kind::Select: return "select";
    case Kind::Tap: return "tap";
    case Kind::Call: return "call";
    case Kind::Ticks: return "ticks";
    case Kind::Frames: return "frames";
    case Kind::Upgrade: return "upgrade";
    case Kind::Battery: return "battery";
    case Kind::Click: return "click";
    case Kind::Down: return "down";
    case Kind::Up: return "up";
    case Kind::Move: return "move";
    case Kind::Wheel: return "wheel";
    case Kind::Type: return "type";
    case Kind::Ad: return "ad";
  }
  return "?";
}

// The language button whose object is named `code`, anywhere in the tree, switched off or not.
BtnSwitchLang* LanguageButton(const GameObject& o, std::string_view code) {
  // The object itself is tried before its children, depth first. A matching name without a
  // BtnSwitchLang does not end the search; it goes on below that object.
  if (o.name() == code)
    if (BtnSwitchLang* b = o.GetComponent<BtnSwitchLang>()) return b;
  for (const auto& child : o.children())
    if (BtnSwitchLang* b = LanguageButton(*child, code)) return b;
  return nullptr;
}

// A time the calendar does not accept becomes an empty string, so the formatter is never given
// one.
std::string IsoTime(const LocalDateTime& t) { return Calendar::IsValid(t) ? DateTimeFormat::Iso().Format(t) : ""; }
}  // namespace

// Boot is followed by one frame, so the first script line already meets a scene that has started.
void ScriptRunner::Start(std::string_view scene) {
  app::Boot(engine_, scene, extensions);
  engine_.Frame();
}

// The scene name is read when the message is built. Missing("Settings", "Settings.NullSave")
// reads: the scene "X" has no Settings for "Settings.NullSave", with X the current scene.
std::string ScriptRunner::Missing(std::string_view what, std::string_view call) const {
  return "the scene \"" + engine_.CurrentScene() + "\" has no " + std::string(what) + " for \"" + std::string(call) +
         "\"";
}

// Null when there is no ad service or when it is of another type; Ad turns that into an error for
// the script line.
ScriptedAdNetwork* ScriptRunner::Network() const {
  return dynamic_cast<ScriptedAdNetwork*>(engine_.services().ads.get());
}

// A call that loads another scene (the consent answers, the way back to the consent question) is
// followed by one frame, in which the new scene starts, as the script's first scene does.
bool ScriptRunner::Call(const std::string& name, std::string* error) {
  // The root's address as a number: the old root may be gone by the time it is compared.
  auto rootId = [this] { return reinterpret_cast<std::uintptr_t>(&engine_.SceneRoot()); };
  // Root and scene name are both noted before the call, because either alone can miss a change: a
  // reload keeps the name, and a new root may be placed at the old address.
  const std::uintptr_t root = rootId();
  const std::string scene = engine_.CurrentScene();
  // The dot decides the route: "PauseGame" goes to GameLogic, "Settings.NullSave" to a component.
  const bool done = name.find('.') == std::string::npos ? CallReactor(name, error) : CallComponent(name, error);
  if (done && (rootId() != root || engine_.CurrentScene() != scene)) engine_.Frame();
  return done;
}

// The names are matched exactly against this fixed list, and an unknown one leaves the game
// untouched. A new GameLogic operation can be called from a script only once it is added here.
bool ScriptRunner::CallReactor(const std::string& name, std::string* error) {
  if (GameLogic::gl == nullptr) {
    *error = Missing("GameLogic", name);
    return false;
  }
  GameLogic& g = *GameLogic::gl;
  if (name == "PausePlayGame") g.PausePlayGame();
  else if (name == "PlayGame") g.PlayGame();
  else if (name == "PauseGame") g.PauseGame();
  else if (name == "PlayGame111") g.PlayGame111();
  else if (name == "TapUpdateCels") g.TapUpdateCels();
  else if (name == "TapPauseCheck") g.TapPauseCheck();
  else if (name == "UpdateEnergy") g.UpdateEnergy();
  else if (name == "ShopPriseMany") g.ShopPriseMany();
  else {
    *error = "unknown call \"" + name + "\"";
    return false;
  }
  return true;
}

// An operation of another component of the scene, found where the scene has put it; one on an
// object that is switched off (the game-over panel) is called all the same.
bool ScriptRunner::CallComponent(const std::string& name, std::string* error) {
  const std::string_view call = name;
  // The split is at the first dot, so "Settings.NullSave" gives "Settings" and "NullSave", and a
  // second dot would stay in the operation and match nothing. Both parts are views into name and
  // need it to stay alive.
  const std::size_t dot = call.find('.');
  const std::string_view component = call.substr(0, dot), op = call.substr(dot + 1);
  GameObject& root = engine_.SceneRoot();
  // Sets the message and returns false, so that a branch can end with a single return statement.
  auto unknown = [&] {
    *error = "unknown call \"" + name + "\"";
    return false;
  };
  if (component == "GameOverBah") {
    // The registered instance is preferred; the tree is searched only when gob is null.
    GameOverBah* c = GameOverBah::gob ? GameOverBah::gob : root.GetComponentInChildren<GameOverBah>();
    // The component is looked up before the operation is checked, here and in the next three
    // branches. A misspelled operation in a scene without the component is therefore reported as a
    // missing component.
    if (c == nullptr) {
      *error = Missing("GameOverBah", name);
      return false;
    }
    if (op == "MinHp") c->MinHp();
    else if (op == "ResumeNotMany") c->ResumeNotMany();
    else return unknown();
    return true;
  }
  if (component == "Admobpp") {
    Admobpp* c = root.GetComponentInChildren<Admobpp>();
    if (c == nullptr) {
      *error = Missing("Admobpp", name);
      return false;
    }
    if (op == "ShowVideoAdElite") c->ShowVideoAdElite();
    else if (op == "ShowVideoAdMany") c->ShowVideoAdMany();
    else if (op == "ShowVideoAdGameOwer") c->ShowVideoAdGameOwer();
    else if (op == "AdShowInters") c->AdShowInters();
    else if (op == "DestroyBanner") c->DestroyBanner();
    else return unknown();
    return true;
  }
  if (component == "Settings") {
    Settings* c = root.GetComponentInChildren<Settings>();
    if (c == nullptr) {
      *error = Missing("Settings", name);
      return false;
    }
    // AdSettings loads the consent scene at once: the panel is gone when it returns.
    if (op == "PuhActiv") c->PuhActiv();
    else if (op == "AdSettings") c->AdSettings();
    else if (op == "NullSave") c->NullSave();
    else return unknown();
    return true;
  }
  if (component == "AdGPDR") {
    AdGPDR* c = root.GetComponentInChildren<AdGPDR>();
    if (c == nullptr) {
      *error = Missing("AdGPDR", name);
      return false;
    }
    // Either answer loads the game scene at once.
    if (op == "Accept") c->Accept();
    else if (op == "Cancel") c->Cancel();
    else return unknown();
    return true;
  }
  if (component == "BtnSwitchLang") {
    // Here the operation is a language code that doubles as the name of the button's object. It is
    // checked first, so another word is an unknown call and not a missing button.
    if (op != LoadLocalizahen::kRussian && op != LoadLocalizahen::kEnglish) return unknown();
    BtnSwitchLang* b = LanguageButton(root, op);
    if (b == nullptr) {
      *error = Missing("BtnSwitchLang on an object \"" + std::string(op) + "\"", name);
      return false;
    }
    b->OnButtonClick();
    return true;
  }
  return unknown();
}

// What the scripted network's advertisement reports next.
bool ScriptRunner::Ad(const ScriptAction& action, std::string* error) {
  ScriptedAdNetwork* network = Network();
  if (network == nullptr) {
    *error = "the run has no scripted ad network";
    return false;
  }
  if (action.name == "loaded") {
    // A count of zero means no rewarded advertisement was waiting to load, so the script line
    // fails instead of passing without effect.
    if (network->ReportLoaded(AdKind::Rewarded) == 0) {
      *error = "no rewarded advertisement is loading";
      return false;
    }
    return true;
  }
  // Any name other than "loaded" is handled as a reward, with the action's amount and text passed
  // on. Names therefore have to be checked before the action gets here.
  if (!network->ReportReward(action.amount, action.text)) {
    *error = "no rewarded advertisement is showing";
    return false;
  }
  return true;
}

// The pointer and the keyboard as a window gives them: queued, then one frame, whose input phase
// hands them to whatever scene is on screen.
bool ScriptRunner::Input(const ScriptAction& action) {
  using Kind = ScriptAction::Kind;
  // Returns true only for pointer and keyboard kinds. The others leave through the default case
  // before the frame below, so testing an action here costs no game time.
  InputRouter& in = engine_.input();
  switch (action.kind) {
    case Kind::Click:
      // Press and release are queued before the same frame, at the same point. Separate down and
      // up actions take a frame each, which lets a script hold the pointer or move it in between.
      in.PointerDown(action.x, action.y);
      in.PointerUp(action.x, action.y);
      break;
    case Kind::Down: in.PointerDown(action.x, action.y); break;
    case Kind::Up: in.PointerUp(action.x, action.y); break;
    case Kind::Move: in.PointerMove(action.x, action.y); break;
    case Kind::Wheel: in.Wheel(action.y); break;
    case Kind::Type: in.TypeText(action.text); break;
    default: return false;
  }
  engine_.Frame();
  return true;
}

// Returns false so that a loop can set the message and leave in one statement.
bool ScriptRunner::Stopped(std::string* error) {
  *error = "stopped";
  return false;
}

// Actions are tried from the least demanding to the most: input, skip, call, ad and frames work in
// any scene, and the rest need the live GameLogic and ShopLogic. False always comes with a reason
// in *error.
bool ScriptRunner::Apply(const ScriptAction& action, std::string* error) {
  using Kind = ScriptAction::Kind;
  if (Input(action)) return true;
  if (action.kind == Kind::Skip) return true;
  if (action.kind == Kind::Call) return Call(action.name, error);
  if (action.kind == Kind::Ad) return Ad(action, error);
  if (action.kind == Kind::Frames) {  // frames run in any scene
    // The stop request is asked for before each frame, so a long run ends within one frame of it.
    // A count of 0 runs nothing and succeeds.
    for (std::int64_t f = 0; f < action.a; ++f) {
      if (stopRequested && stopRequested()) return Stopped(error);
      engine_.Frame();
    }
    return true;
  }
  // Both are fetched anew for each action, since an earlier one may have loaded another scene.
  GameLogic* g = GameLogic::gl;
  ShopLogic* shop = ShopLogic::shlog;
  if (g == nullptr || shop == nullptr) {
    *error = "\"" + std::string(KeyOf(action.kind)) + "\" needs the game scene, and the scene is \"" +
             engine_.CurrentScene() + "\"";
    return false;
  }
  switch (action.kind) {
    case Kind::Skip: return true;
    case Kind::Select: {
      // The item's button when its page is open; otherwise what that button does.
      const auto id = static_cast<std::int32_t>(action.a);
      // The id indexes the array directly, so it must be in range by now. An empty slot, or an
      // object without a ShopCels, falls through to the static Select.
      GameObject* shown = shop->buttShop[static_cast<std::size_t>(id)];
      ShopCels* button = shown ? shown->GetComponent<ShopCels>() : nullptr;
      if (button != nullptr)
        button->TapButt();
      else
        ShopCels::Select(*g, id);
      return true;
    }
    case Kind::Tap: {
      // Row and column are used as indexes unchecked, so they must lie within the grid.
      CelsBlock* cell = g->poolCelsBlock[static_cast<std::size_t>(action.a)][static_cast<std::size_t>(action.b)];
      // A cell with a Button is tapped through it, so the tap takes the same path as a player's;
      // TapCels is called directly only for a cell without one.
      if (Button* b = cell->gameObject().GetComponent<Button>())
        b->Tap();
      else
        cell->TapCels();
      return true;
    }
    // These kinds have returned before the switch; they are listed so that it names every Kind.
    case Kind::Call:
    case Kind::Ad:
    case Kind::Frames: return true;  // carried out above
    case Kind::Ticks: {
      // The target is an absolute cycle count: with 10 cycles completed, {"ticks": 5} runs until
      // 15.
      const std::int64_t target = g->CompletedCycles() + action.a;
      // The allowance grows with the request, plus a flat 120 frames: 5 ticks may take 5 * 600 +
      // 120 = 3120 frames. Without a limit, a game that has stopped ticking, for instance while
      // paused, would keep the loop running forever.
      const std::int64_t limit = action.a * kFramesPerTickLimit + 120;
      // The comparison with gl comes first because a frame may replace the scene, after which g
      // must not be used. The loop then ends and the action counts as done, even short of its
      // target.
      for (std::int64_t f = 0; GameLogic::gl == g && g->CompletedCycles() < target; ++f) {
        if (f > limit) {
          *error = "the tick routine stopped ticking";
          return false;
        }
        if (stopRequested && stopRequested()) return Stopped(error);
        engine_.Frame();
        // Reports the ticks done out of those asked for: at cycle 12, with target 15 and 5 asked,
        // it is 12 - 15 + 5 = 2. gl is compared again because the frame just run may have removed
        // g.
        if (onTicksProgress && GameLogic::gl == g) onTicksProgress(g->CompletedCycles() - target + action.a, action.a);
      }
      return true;
    }
    case Kind::Upgrade: {
      UpdateElite* list = UpdateElite::ue;
      const auto row = static_cast<std::size_t>(action.a);
      // The list, the row's range and the slot are checked in that order, each making the next
      // step valid; a failure at any of them gives the same error.
      ButtUpdate* b = list && row < list->buttShop.size() && list->buttShop[row]
                          ? list->buttShop[row]->GetComponent<ButtUpdate>()
                          : nullptr;
      if (b == nullptr) {
        *error = "the scene has no upgrade row " + std::to_string(action.a);
        return false;
      }
      // The multiplier is set as a player would, by tapping until coef matches. A button already
      // at the value is not tapped, and the count of three keeps the loop finite.
      for (int k = 0; k < 3 && b->coef != action.b; ++k) b->TapButt();
      b->AddButer();
      return true;
    }
    case Kind::Battery: {
      // This must come before the lookup, because the battery is searched for in buttShop as this
      // call leaves it.
      shop->AddCelsShopButer();
      // The script gives a battery row; BatteryId turns it into the shop id that indexes buttShop.
      GameObject* o = shop->buttShop[static_cast<std::size_t>(CelsCatalog::BatteryId(static_cast<int>(action.a)))];
      SizeButtonShopBatt* b = o ? o->GetComponent<SizeButtonShopBatt>() : nullptr;
      if (b == nullptr) {
        *error = "the battery page has no battery " + std::to_string(action.a);
        return false;
      }
      for (int k = 0; k < 3 && b->coef != action.b; ++k) b->TapButt();
      b->AddButer();
      return true;
    }
    case Kind::Click:
    case Kind::Down:
    case Kind::Up:
    case Kind::Move:
    case Kind::Wheel:
    case Kind::Type: return true;  // handed to the input above
  }
  return true;
}

// Values of the running game are written only while a GameLogic exists; advertising, stored
// settings, reminders, language, privacy page and guide follow in any scene. Absent parts are
// written as zero, false, empty text or an empty list, so readers find the same keys each time
// within either kind of scene.
std::string ScriptRunner::StateJson() const {
  Json s;
  if (const GameLogic* g = GameLogic::gl) {
    s["many"] = g->many;
    s["atommany"] = g->atommany;
    s["energy"] = g->energy;
    s["maxEnergy"] = g->maxEnergy;
    s["tempReactor"] = g->tempReactor;
    s["maxtempReactor"] = g->maxtempReactor;
    s["pause"] = g->pause;
    s["pausetap"] = g->pausetap;
    s["pp"] = g->pp;
    s["idCelsShop"] = g->idCelsShop;
    Json ids = Json::array(), hps = Json::array();
    // The grid is flattened row by row: cell (i, j) is at index i * kColumns + j in both arrays.
    for (int i = 0; i < GameLogic::kRows; ++i)
      for (int j = 0; j < GameLogic::kColumns; ++j) {
        ids.push_back(g->celsMap[i][j]);
        const CelsBlock* cell = g->poolCelsBlock[i][j];
        // A missing cell still adds a 0, which keeps hp in step with celsMap.
        hps.push_back(cell ? cell->hp : 0);
      }
    s["celsMap"] = std::move(ids);
    s["hp"] = std::move(hps);
    Json levels = Json::array(), batteries = Json::array();
    for (int i = 0; i < 5; ++i) {
      // Both lists have five entries even when the upgrade list or the shop is absent.
      levels.push_back(UpdateElite::ue ? UpdateElite::ue->lvlupdate[static_cast<std::size_t>(i)] : 0);
      batteries.push_back(ShopLogic::shlog ? ShopLogic::shlog->GetLvlBater(i) : 0);
    }
    s["lvlupdate"] = std::move(levels);
    s["lvlBater"] = std::move(batteries);
    s["GameOver"] = engine_.services().settings->GetInt("GameOver");
    s["panelGameOver"] = g->panelGameOver != nullptr && g->panelGameOver->activeSelf();
    // A label that is not set gives an empty string instead of a null dereference.
    auto text = [](const Text* t) { return t ? t->text() : std::string{}; };
    s["textMany"] = text(g->textMany);
    s["textAtommany"] = text(g->textAtommany);
    s["textEnergy"] = text(g->textEnergy);
    s["textTempReaktor"] = text(g->textTempReaktor);
    s["scene"] = engine_.CurrentScene();
    const Admobpp* ads = engine_.SceneRoot().GetComponentInChildren<Admobpp>();
    s["rewardMany"] = ads ? ads->many : 0;
    s["rewardAtom"] = ads ? ads->atomel : 0;
    s["adload"] = ads != nullptr && ads->adload;
    s["panelAdLoad"] = ads != nullptr && ads->panelAdLoad != nullptr && ads->panelAdLoad->activeInHierarchy();
  } else {
    s["scene"] = engine_.CurrentScene();
  }

  // The cast is to AdNetworkBase, wider than the one in Network(), so requests are counted for any
  // network built on that base.
  const AdNetworkBase* network = dynamic_cast<const AdNetworkBase*>(engine_.services().ads.get());
  s["adRequests"] = network ? network->RequestCount() : 0;
  Json npa = Json::array();
  if (network)
    for (const std::string& v : network->DistinctExtraValues("npa")) npa.push_back(v);
  s["adNpa"] = std::move(npa);

  const ISettings& stored = *engine_.services().settings;
  Json values;
  for (const char* key : {keys::kGameOver, keys::kNpaGame, keys::kStartNpa, keys::kPuhGameR})
    values[key] = stored.GetInt(key);
  for (const char* key : {keys::kTimePuhUv1, keys::kLanguage}) values[key] = stored.GetString(key);
  s["stored"] = std::move(values);

  // Two scheduler types keep what they were given, in different members. The pointer stays null
  // for any other scheduler, and the list is then written empty.
  const std::vector<GameNotification>* handed = nullptr;
  const INotificationScheduler* scheduler = engine_.services().notifications.get();
  if (const auto* recorder = dynamic_cast<const NotificationRecorder*>(scheduler))
    handed = &recorder->scheduled();
  else if (const auto* recording = dynamic_cast<const RecordingNotificationScheduler*>(scheduler))
    handed = &recording->scheduled;
  Json scheduled = Json::array();
  if (handed)
    for (const GameNotification& n : *handed)
      scheduled.push_back({{"title", n.title}, {"body", n.body}, {"time", IsoTime(n.deliveryTime)}});
  s["scheduled"] = std::move(scheduled);

  const LoadLocalizahen* manager = LoadLocalizahen::loadLocalizahen;
  s["language"] = manager ? manager->CurrentLanguage() : std::string();
  const PrivacyPage* privacy = engine_.SceneRoot().GetComponentInChildren<PrivacyPage>();
  // Pages are written counting from 1, so that 0 can mean closed: an open page 0 is written as 1.
  s["privacyPage"] = privacy != nullptr && privacy->IsOpen() ? privacy->Page() + 1 : 0;
  const app::Guide* guide = engine_.SceneRoot().GetComponentInChildren<app::Guide>();
  s["guide"] = guide ? guide->Shown() : 0;
  // An indent of -1 puts the whole state on one line, and non-ASCII text is written unescaped. The
  // replace handler puts a replacement character where a string holds invalid UTF-8; the default
  // handler would throw.
  return s.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace bw::cli
