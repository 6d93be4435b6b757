// GameObject: a named, tagged node of the scene tree with an active flag, components and, for
// interface objects, a rectangle. Objects are built by code (a template is a builder function)
// and destroyed at the end of the frame through the Engine.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace bw {

// Whether a component class overrides the start and frame hooks. The hooks are protected; a
// class derived from T may name them.
template <class T>
struct OverriddenHooks : T {
  static constexpr bool kStart = !std::is_same_v<decltype(&OverriddenHooks::Start), void (Component::*)()>;
  static constexpr bool kUpdate = !std::is_same_v<decltype(&OverriddenHooks::Update), void (Component::*)()>;
};

class GameObject {
 public:
  GameObject(Engine& engine, std::string name, GameObject* parent);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  std::string tag;
  RectTransform rect;  // relative to the parent; ScreenRect(object) gives it on screen

  Engine& engine() const { return *engine_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  bool IsDestroyed() const { return destroyed_; }
  // Switching an object on runs the creation hooks of components that never had them, then the
  // switched-on hooks; switching it off ends the routines of its components and its children's.
  void SetActive(bool active);

  // A new child. Under a complete object its components wake as they are added (when active);
  // while a scene or a template copy is being built they wake together at the end.
  GameObject& CreateChild(std::string name);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    c.gameObject_ = this;
    // Only components that override a hook are visited for it every frame.
    c.hasStart_ = OverriddenHooks<T>::kStart;
    c.hasUpdate_ = OverriddenHooks<T>::kUpdate;
    components_.push_back(std::move(owned));
    Attach(c);
    return c;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }

  GameObject* FindChild(std::string_view childName) const;
  // A descendant by the names on its way down from here, "ShopLogic/tabs/fuel"; null when there
  // is none. An empty path is this object.
  GameObject* FindPath(std::string_view path) const;
  // Moves this object to the end of its parent's children, so that it is drawn over its
  // siblings and takes the pointer before them. For a scene's builder, not while the tree is
  // being walked.
  void SetAsLastSibling();

 private:
  friend class Engine;
  void Attach(Component& c);
  void RefreshActive(bool parentActive);
  void Disable();
  void RemoveChild(GameObject* child);

  Engine* engine_;
  std::string name_;
  GameObject* parent_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool awake_ = false;      // the creation hooks have run (the scene or template is complete)
  bool destroyed_ = false;
};

}  // namespace bw
