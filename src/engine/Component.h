// Component: a piece of behaviour or state on a GameObject, with the engine's hooks (creation,
// switched on, start before the first frame, every frame, switched off, destruction) and the
// routines it owns. Depends on GameObject and Routine; knows nothing of any window.
#pragma once

#include "engine/Routine.h"

namespace bw {

class Engine;
class GameObject;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *gameObject_; }
  Engine& engine() const;

  // A disabled component gets no start and no frame calls; its object stays as it is.
  bool enabled = true;
  bool IsActiveAndEnabled() const;
  // Its start hook is still to run: the drawing walk leaves its object out until it has.
  bool StartPending() const { return hasStart_ && !started_ && enabled; }

  // Runs the routine now up to its first wait; it ends with this component or when its object
  // is switched off.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  // The drawing walk's note of what kind of widget this is, found on its first visit (a
  // component's type never changes): -2 not yet known, -1 no widget.
  mutable signed char drawKind = -2;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool hasStart_ = false;
  bool hasUpdate_ = false;
};

}  // namespace bw
