// The script actions, each through the control or operation a player would use.
#include "headless/ScriptRunner.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/Boot.h"
#include "app/StateLine.h"
#include "core/CelsBlock.h"
#include "core/CelsCatalog.h"
#include "core/GameLogic.h"
#include "core/RunAhead.h"
#include "economy/ButtUpdate.h"
#include "economy/ShopCels.h"
#include "economy/ShopLogic.h"
#include "economy/SizeButtonShopBatt.h"
#include "economy/UpdateElite.h"
#include "engine/services/RecordingNotificationScheduler.h"
#include "engine/widgets/Button.h"
#include "headless/NotificationRecorder.h"
#include "headless/ScriptCalls.h"

namespace bw::headless {

namespace {
// How many frames a {"ticks": N} may take per tick before the runner gives up (a tick takes 60).
constexpr std::int64_t kFramesPerTickLimit = 600;

// How a script names the action.
std::string_view KeyOf(ScriptAction::Kind kind) {
  using Kind = ScriptAction::Kind;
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
}  // namespace

void ScriptRunner::Start(std::string_view scene) {
  app::Boot(engine_, scene, extensions);
  engine_.Frame();
}

std::string ScriptRunner::Missing(std::string_view what, std::string_view call) const {
  return "the scene \"" + engine_.CurrentScene() + "\" has no " + std::string(what) + " for \"" + std::string(call) +
         "\"";
}

ScriptedAdNetwork* ScriptRunner::Network() const {
  return dynamic_cast<ScriptedAdNetwork*>(engine_.services().ads.get());
}

// The operation of the calls' table by that name, on the scene where it is put.
bool ScriptRunner::CallListed(const std::string& name, std::string* error) {
  const ScriptCall* call = FindScriptCall(name);
  if (call == nullptr) {
    *error = "unknown call \"" + name + "\"";
    return false;
  }
  std::string missing;
  if (!call->run(engine_.SceneRoot(), &missing)) {
    *error = Missing(missing, name);
    return false;
  }
  return true;
}

// A call that loads another scene (the consent answers, the way back to the consent question) is
// followed by one frame, in which the new scene starts, as the script's first scene does.
bool ScriptRunner::Call(const std::string& name, std::string* error) {
  // The root's address as a number: the old root may be gone by the time it is compared.
  auto rootId = [this] { return reinterpret_cast<std::uintptr_t>(&engine_.SceneRoot()); };
  const std::uintptr_t root = rootId();
  const std::string scene = engine_.CurrentScene();
  const bool done = CallListed(name, error);
  if (done && (rootId() != root || engine_.CurrentScene() != scene)) engine_.Frame();
  return done;
}

// What the scripted network's advertisement reports next.
bool ScriptRunner::Ad(const ScriptAction& action, std::string* error) {
  ScriptedAdNetwork* network = Network();
  if (network == nullptr) {
    *error = "the run has no scripted ad network";
    return false;
  }
  if (action.name == "loaded") {
    if (network->ReportLoaded(AdKind::Rewarded) == 0) {
      *error = "no rewarded advertisement is loading";
      return false;
    }
    return true;
  }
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
  InputRouter& in = engine_.input();
  switch (action.kind) {
    case Kind::Click:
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

bool ScriptRunner::Stopped(std::string* error) {
  *error = "stopped";
  return false;
}

bool ScriptRunner::Apply(const ScriptAction& action, std::string* error) {
  using Kind = ScriptAction::Kind;
  if (Input(action)) return true;
  if (action.kind == Kind::Skip) return true;
  if (action.kind == Kind::Call) return Call(action.name, error);
  if (action.kind == Kind::Ad) return Ad(action, error);
  if (action.kind == Kind::Frames) {  // frames run in any scene
    for (std::int64_t f = 0; f < action.a; ++f) {
      if (stopRequested && stopRequested()) return Stopped(error);
      engine_.Frame();
    }
    return true;
  }
  GameLogic* g = GameLogic::gl(engine_);
  ShopLogic* shop = ShopLogic::shlog(engine_);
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
      GameObject* shown = shop->buttShop[static_cast<std::size_t>(id)];
      ShopCels* button = shown ? shown->GetComponent<ShopCels>() : nullptr;
      if (button != nullptr)
        button->TapButt();
      else
        ShopCels::Select(*g, id);
      return true;
    }
    case Kind::Tap: {
      CelsBlock* cell = g->poolCelsBlock[static_cast<std::size_t>(action.a)][static_cast<std::size_t>(action.b)];
      if (Button* b = cell->gameObject().GetComponent<Button>())
        b->Tap();
      else
        cell->TapCels();
      return true;
    }
    case Kind::Call:
    case Kind::Ad:
    case Kind::Frames: return true;  // carried out above
    case Kind::Ticks: {
      // Frame by frame, as a window shows them.
      RunAhead run(engine_, *g, action.a, RunAhead::Pace::EveryFrame);
      const std::int64_t limit = action.a * kFramesPerTickLimit + 120;
      for (std::int64_t f = 0; !run.Done(); ++f) {
        if (f > limit) {
          *error = "the tick routine stopped ticking";
          return false;
        }
        if (stopRequested && stopRequested()) return Stopped(error);
        run.Step();
        if (onTicksProgress && !run.SceneEnded()) onTicksProgress(run.TicksDone(), action.a);
      }
      return true;
    }
    case Kind::Upgrade: {
      UpdateElite* list = UpdateElite::ue(engine_);
      const auto row = static_cast<std::size_t>(action.a);
      ButtUpdate* b = list && row < list->buttShop.size() && list->buttShop[row]
                          ? list->buttShop[row]->GetComponent<ButtUpdate>()
                          : nullptr;
      if (b == nullptr) {
        *error = "the scene has no upgrade row " + std::to_string(action.a);
        return false;
      }
      for (int k = 0; k < 3 && b->coef != action.b; ++k) b->TapButt();
      b->AddButer();
      return true;
    }
    case Kind::Battery: {
      shop->AddCelsShopButer();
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

std::string ScriptRunner::StateJson() const {
  const std::vector<GameNotification> none;
  const std::vector<GameNotification>* handed = &none;
  const INotificationScheduler* scheduler = engine_.services().notifications.get();
  if (const auto* recorder = dynamic_cast<const NotificationRecorder*>(scheduler))
    handed = &recorder->scheduled();
  else if (const auto* recording = dynamic_cast<const RecordingNotificationScheduler*>(scheduler))
    handed = &recording->scheduled;
  nlohmann::ordered_json s;
  app::WriteState(engine_, s, handed);
  return s.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace bw::headless
