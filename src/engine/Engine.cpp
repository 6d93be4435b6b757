// Engine: scenes, object lifetimes and the frame loop.
#include "engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

#include "base/NumberFormat.h"

namespace bw {

namespace {
void ForEachObject(GameObject& o, const std::function<void(GameObject&)>& fn) {
  fn(o);
  for (const auto& c : o.children()) ForEachObject(*c, fn);
}
}  // namespace

std::size_t Context::NextSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Engine::Engine(Services services)
    : services_(std::move(services)),
      numberFormat_(services_.locale ? NumberFormat::ForLocale(services_.locale->NumberLocale()) : NumberFormat::Invariant()) {
  routines_.SetErrorSink([this](std::string_view what) { log().Error(what); });
  input_.SetErrorSink([this](std::string_view what) { log().Error(what); });
  root_ = std::make_unique<GameObject>(*this, "scene", nullptr);
  root_->awake_ = true;
}

Engine::~Engine() {
  saveHandler_ = nullptr;
  if (root_) DestroyNow(*root_);
}

void Engine::RegisterScene(std::string name, int buildIndex, Template build) {
  scenes_.push_back({std::move(name), buildIndex, std::move(build)});
}

void Engine::RequestScene(const SceneEntry* entry, std::string_view what) {
  if (entry == nullptr) {
    log().Error("no scene " + std::string(what) + " to load");
    return;
  }
  // Inside a frame, or while a scene is being built (a component that passes straight on from
  // its creation hook), the load waits: nothing is destroyed under the code that asked.
  if (inFrame_ || loading_)
    pendingScene_ = entry;
  else
    ApplySceneLoad(*entry);
}

void Engine::LoadScene(std::string_view name) {
  const SceneEntry* found = nullptr;
  for (const SceneEntry& s : scenes_)
    if (s.name == name) found = &s;
  RequestScene(found, "\"" + std::string(name) + "\"");
}

void Engine::LoadScene(int buildIndex) {
  const SceneEntry* found = nullptr;
  for (const SceneEntry& s : scenes_)
    if (s.buildIndex == buildIndex) found = &s;
  RequestScene(found, "with build index " + std::to_string(buildIndex));
}

// A scene whose creation asks for another is replaced by it at once, before anything runs. Scenes
// that keep passing each other on at their creation stop after a few rounds, in the last one.
void Engine::ApplySceneLoad(const SceneEntry& first) {
  constexpr int kMostPassesOn = 8;
  loading_ = true;
  int loads = 0;
  for (const SceneEntry* entry = &first; entry != nullptr; entry = std::exchange(pendingScene_, nullptr)) {
    if (++loads > kMostPassesOn) {
      log().Error("scene \"" + currentScene_ + "\" keeps loading another at its creation; it stays");
      pendingScene_ = nullptr;
      break;
    }
    pendingScene_ = nullptr;
    // The old scene's save controller goes with it: nothing may save into it while it is torn down.
    saveHandler_ = nullptr;
    savePending_ = false;
    DestroyNow(*root_);
    root_ = std::make_unique<GameObject>(*this, entry->name, nullptr);
    currentScene_ = entry->name;
    entry->build(*root_);
    Complete(*root_);
  }
  loading_ = false;
}

GameObject& Engine::Instantiate(const Template& build, GameObject& parent, std::string name) {
  GameObject& obj = parent.CreateChild(std::move(name));
  obj.awake_ = false;  // its components wake together once the copy is complete
  build(obj);
  Complete(obj);
  return obj;
}

void Engine::Complete(GameObject& object) {
  ForEachObject(object, [](GameObject& o) { o.awake_ = true; });
  WakeDormant();
}

void Engine::Attach(Component& c) {
  dormant_.push_back(&c);
  if (c.hasUpdate_) updatables_.push_back(&c);
  if (c.gameObject().awake_) WakeDormant();
}

// Creation hooks run in the order the components were added, for every component whose object
// is complete and active; the rest wait until their object is first switched on.
void Engine::WakeDormant() {
  for (std::size_t k = 0; k < dormant_.size(); ++k) {
    Component* c = dormant_[k];
    if (c == nullptr) continue;
    GameObject& o = c->gameObject();
    if (o.IsDestroyed()) {
      dormant_[k] = nullptr;
      continue;
    }
    if (!o.awake_ || !o.activeInHierarchy()) continue;
    dormant_[k] = nullptr;
    c->awoken_ = true;
    c->Awake();
    if (c->enabled && o.activeInHierarchy()) c->OnEnable();
    if (c->hasStart_)
      startPending_.push_back(c);
    else
      c->started_ = true;
  }
  std::erase(dormant_, nullptr);
}

void Engine::RunStarts() {
  if (startPending_.empty()) return;
  for (std::size_t k = 0; k < startPending_.size(); ++k) {
    Component* c = startPending_[k];
    if (c == nullptr) continue;
    if (c->gameObject().IsDestroyed()) {
      startPending_[k] = nullptr;
    } else if (c->IsActiveAndEnabled()) {
      startPending_[k] = nullptr;
      c->started_ = true;
      c->Start();
    }
  }
  std::erase(startPending_, nullptr);
}

void Engine::RunUpdates() {
  const std::size_t n = updatables_.size();
  for (std::size_t k = 0; k < n; ++k) {
    Component* c = updatables_[k];
    // IsActiveAndEnabled spelled out here, where it runs for every frame hook of every frame.
    const GameObject& o = *c->gameObject_;
    if (c->started_ && c->enabled && c->awoken_ && o.activeInHierarchy() && !o.IsDestroyed()) c->Update();
  }
}

void Engine::Destroy(GameObject& object) {
  if (object.IsDestroyed()) return;
  object.Disable();
  ForEachObject(object, [](GameObject& o) {
    o.destroyed_ = true;
    o.activeInHierarchy_ = false;
  });
  destroyQueue_.push_back(&object);
}

// Destruction hooks, then the objects go; the lists of hooks and the input forget them first.
void Engine::DestroyNow(GameObject& object) {
  if (!object.IsDestroyed()) {
    object.Disable();
    ForEachObject(object, [](GameObject& o) {
      o.destroyed_ = true;
      o.activeInHierarchy_ = false;
    });
  }
  std::vector<GameObject*> subtree;
  ForEachObject(object, [&subtree](GameObject& o) { subtree.push_back(&o); });
  for (GameObject* o : subtree) {
    input_.Forget(*o);
    for (const auto& c : o->components()) {
      routines_.StopOwner(c.get());
      if (c->awoken_) c->OnDestroy();
    }
  }
  // A destruction hook may start a routine on any component of the subtree: none outlives it.
  for (GameObject* o : subtree)
    for (const auto& c : o->components()) routines_.StopOwner(c.get());
  auto gone = [](Component* c) { return c == nullptr || c->gameObject().IsDestroyed(); };
  std::erase_if(dormant_, gone);
  std::erase_if(startPending_, gone);
  std::erase_if(updatables_, gone);
  std::erase_if(destroyQueue_, [&subtree](GameObject* o) {
    return std::find(subtree.begin(), subtree.end(), o) != subtree.end();
  });
  if (GameObject* parent = object.parent()) parent->RemoveChild(&object);
}

void Engine::FlushDestroyed() {
  while (!destroyQueue_.empty()) DestroyNow(*destroyQueue_.front());
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    if (found != nullptr || o.IsDestroyed() || !o.activeInHierarchy()) return;
    if (o.tag == tag) {
      found = &o;
      return;
    }
    for (const auto& c : o.children()) visit(*c);
  };
  visit(*root_);
  return found;
}

void Engine::Frame(TimeUnits duration) {
  inFrame_ = true;
  routines_.SetNow(now_);
  input_.Deliver(*root_);
  RunStarts();
  RunUpdates();
  routines_.ResumeDue(now_);
  WriteRequestedSave();
  FlushDestroyed();
  inFrame_ = false;
  if (pendingScene_ != nullptr) ApplySceneLoad(*pendingScene_);
  ++frameCount_;
  lastFrame_ = duration;
  now_ += duration;
  routines_.SetNow(now_);
  SettleStarts();
}

// What this frame switched on (a panel shown by a routine, a scene just loaded) starts before the
// frame is drawn, at the time the next frame runs at: a routine begun in such a start hook waits
// from the same moment as it would from the next frame's own start phase. A start hook that
// switches more on is followed; one that loads a scene has it loaded after the round.
void Engine::SettleStarts() {
  constexpr int kMostRounds = 8;
  for (int round = 0; round < kMostRounds && !startPending_.empty(); ++round) {
    inFrame_ = true;
    RunStarts();
    WriteRequestedSave();
    FlushDestroyed();
    inFrame_ = false;
    if (pendingScene_ != nullptr) ApplySceneLoad(*pendingScene_);
  }
}

// The frame's saves in one, before anything of the frame is destroyed or a scene load tears the
// save controller down; a request made while it writes waits for the next one.
void Engine::WriteRequestedSave() {
  if (!savePending_) return;
  savePending_ = false;
  if (saveHandler_) saveHandler_();
}

void Engine::RunFrames(std::int64_t count, TimeUnits duration) {
  for (std::int64_t k = 0; k < count; ++k) Frame(duration);
}

bool Engine::FastForward() {
  std::optional<TimeUnits> wake = routines_.NextWake();
  if (!wake) return false;
  if (*wake > now_) {
    now_ = *wake;
    routines_.SetNow(now_);
  }
  Frame();
  return true;
}

}  // namespace bw
