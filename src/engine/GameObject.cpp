// GameObject: the scene tree and the active flags.
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"

namespace bw {

// Keeps the scene tree and, on each object, a cached activeInHierarchy_ flag combining its own
// switch with its parent's flag. SetActive flips the switch, then Disable and RefreshActive carry
// the change down the subtree, calling hooks on awake, enabled components. First-time creation
// hooks are left to the engine's WakeDormant, and routines to its scheduler.
Engine& Component::engine() const { return gameObject_->engine(); }

bool Component::IsActiveAndEnabled() const {
  return enabled && awoken_ && gameObject_->activeInHierarchy() && !gameObject_->IsDestroyed();
}

void Component::StartRoutine(Routine routine) { engine().routines().Start(std::move(routine), this); }

void Component::StopAllRoutines() { engine().routines().StopOwner(this); }

GameObject::GameObject(Engine& engine, std::string name, GameObject* parent)
    : engine_(&engine), name_(std::move(name)), parent_(parent) {
  activeInHierarchy_ = parent == nullptr || parent->activeInHierarchy_;
}

GameObject::~GameObject() = default;

GameObject& GameObject::CreateChild(std::string childName) {
  children_.push_back(std::make_unique<GameObject>(*engine_, std::move(childName), this));
  GameObject& child = *children_.back();
  // Under a parent still being built this is false, so creation hooks wait for Engine::Complete.
  child.awake_ = awake_;
  child.destroyed_ = destroyed_;  // made by a destruction hook: it goes with its parent
  return child;
}

GameObject* GameObject::FindChild(std::string_view childName) const {
  // A destroyed child stays listed until the engine removes it, so it is skipped here.
  for (const auto& c : children_)
    if (c->name_ == childName && !c->destroyed_) return c.get();
  return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
  const GameObject* o = this;
  for (std::string_view rest = path; o != nullptr && !rest.empty();) {
    const std::size_t slash = rest.find('/');
    o = o->FindChild(rest.substr(0, slash));
    // For "a/b" the first pass finds a and leaves "b"; the second empties the rest. An empty path
    // gives this object itself.
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  }
  return const_cast<GameObject*>(o);
}

void GameObject::SetAsLastSibling() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  // Rotating by one keeps the other siblings' order; the drawing walk then reaches this object
  // last, over them.
  if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

void GameObject::Attach(Component& c) { engine_->Attach(c); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
  if (active) {
    RefreshActive(parentActive);
    // Needs the refreshed flags: WakeDormant passes over components of inactive objects.
    engine_->WakeDormant();
  } else {
    // Must precede the refresh, since Disable returns at once when the flag is already false.
    Disable();
    RefreshActive(parentActive);
  }
}

// Recomputes the flag below this object; on the way up, components already awake are switched
// on again.
void GameObject::RefreshActive(bool parentActive) {
  const bool was = activeInHierarchy_;
  activeInHierarchy_ = parentActive && activeSelf_;
  if (activeInHierarchy_ && !was && awake_)
    for (const auto& c : components_)
      if (c->awoken_ && c->enabled) c->OnEnable();
  for (const auto& child : children_) child->RefreshActive(activeInHierarchy_);
}

// Switching off: switched-off hooks and the end of every routine of the subtree.
void GameObject::Disable() {
  if (!activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->awoken_ && c->enabled) c->OnDisable();
    // Stopped after OnDisable, so a routine begun in that hook ends too.
    engine_->routines().StopOwner(c.get());
  }
  for (const auto& child : children_)
    if (child->activeSelf_) child->Disable();
}

void GameObject::RemoveChild(GameObject* child) {
  // Erasing the owning pointer frees the child and its whole subtree.
  std::erase_if(children_, [child](const std::unique_ptr<GameObject>& c) { return c.get() == child; });
}

}  // namespace bw
