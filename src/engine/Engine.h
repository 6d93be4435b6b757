// Engine: the scene, the frame loop and the services, standing in for a game engine.
// A scene is built by a function registered under a name and a build index; loading one takes
// effect at the end of the frame. Time is virtual: the caller says how long each frame lasts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/NumberFormat.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/InputRouter.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/services/Services.h"

namespace bw {

// Builds the objects of a new object (the template's copy) or of a scene under `root`.
using Template = std::function<void(GameObject& root)>;

class Engine {
 public:
  explicit Engine(Services services);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  Services& services() { return services_; }
  ISettings& settings() { return *services_.settings; }
  IStorage& storage() { return *services_.storage; }
  ILog& log() { return *services_.log; }
  RandomSource& random() { return *services_.random; }
  // The controllers this engine's scene publishes, and the values kept across its scenes: this
  // engine's own, never another's (see Context).
  Context& context() { return context_; }
  const Context& context() const { return context_; }
  // How numbers show on this engine's screens: the device's number format, from the locale
  // service when the engine is made (the invariant format without one).
  const NumberFormat& numberFormat() const { return numberFormat_; }

  // The logical screen: 540 wide, `height` tall (clamped to 960..1280), which the scene root
  // covers and the scenes lay themselves out on: this engine's own, so that two engines in one
  // process (a forecast's, a test's) lay out apart. Set before a scene is built; a scene built
  // earlier keeps its layout until it is loaded again. Not a number gives 960.
  void SetScreenHeight(float height) { screenHeight_ = ClampedScreenHeight(height); }
  float ScreenHeight() const { return screenHeight_; }

  // Scenes.
  void RegisterScene(std::string name, int buildIndex, Template build);
  // Takes effect at the end of the current frame, or at once between frames. An unknown scene
  // is logged and ignored.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  const std::string& CurrentScene() const { return currentScene_; }
  GameObject& SceneRoot() { return *root_; }

  // The scene's save request: a component that changed the player's progress asks for a save
  // here, and the scene decides who writes it (the game scene binds its save controller). A
  // scene that binds nothing ignores the request. Every scene load forgets the binding.
  void SetSaveHandler(std::function<void()> handler) { saveHandler_ = std::move(handler); }
  const std::function<void()>& SaveHandler() const { return saveHandler_; }
  // Inside a frame every request of it makes one save, written once the frame's handlers and
  // routines have run: a burst of cells wearing out in one tick writes the file once, not once a
  // cell. Between frames the save is written at once.
  void RequestSave() {
    if (!saveHandler_) return;
    if (inFrame_) {
      savePending_ = true;
      return;
    }
    saveHandler_();
  }

  // Objects.
  GameObject& Instantiate(const Template& build, GameObject& parent, std::string name = "object");
  // Switched off at once, destroyed (destruction hooks) at the end of the frame.
  void Destroy(GameObject& object);
  GameObject* FindWithTag(std::string_view tag) const;

  // Routines.
  RoutineScheduler& routines() { return routines_; }

  // The player's pointer and keyboard: events given here wait for the next frame's input phase.
  InputRouter& input() { return input_; }

  // The frame loop. A frame hands out the queued input, then runs the pending start hooks, then
  // every frame hook, then the due routines, then destroys what was destroyed and loads a
  // requested scene; last, the start hooks of what it switched on run, so that nothing is drawn
  // before it has started.
  void Frame(TimeUnits duration = kFixedFrame);
  void RunFrames(std::int64_t count, TimeUnits duration = kFixedFrame);
  // Jumps virtual time to the next routine wake and runs one frame there: the headless
  // simulation's way of skipping frames in which nothing but presentation moves. False when no
  // routine is waiting.
  bool FastForward();

  TimeUnits Now() const { return now_; }
  TimeUnits LastFrameDuration() const { return lastFrame_; }
  std::uint64_t FrameCount() const { return frameCount_; }
  bool InFrame() const { return inFrame_; }

 private:
  friend class GameObject;
  struct SceneEntry {
    std::string name;
    int buildIndex;
    Template build;
  };

  void Attach(Component& c);
  void WakeDormant();
  void Complete(GameObject& object);
  void RunStarts();
  void SettleStarts();
  void WriteRequestedSave();
  void RunUpdates();
  void FlushDestroyed();
  void DestroyNow(GameObject& object);
  void ApplySceneLoad(const SceneEntry& entry);
  void RequestScene(const SceneEntry* entry, std::string_view what);

  Services services_;
  Context context_;
  NumberFormat numberFormat_;
  float screenHeight_ = kDefaultScreenHeight;
  std::vector<SceneEntry> scenes_;
  std::unique_ptr<GameObject> root_;
  std::string currentScene_;
  const SceneEntry* pendingScene_ = nullptr;
  std::function<void()> saveHandler_;

  std::vector<Component*> dormant_;
  std::vector<Component*> startPending_;
  std::vector<Component*> updatables_;
  std::vector<GameObject*> destroyQueue_;

  RoutineScheduler routines_;
  InputRouter input_;
  TimeUnits now_ = 0;
  TimeUnits lastFrame_ = kFixedFrame;
  std::uint64_t frameCount_ = 0;
  bool inFrame_ = false;
  bool savePending_ = false;  // a save asked for in this frame, not written yet
  bool loading_ = false;  // a scene is being built
};

}  // namespace bw
