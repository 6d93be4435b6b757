// Context: what the parts of one engine's scenes share through their engine, one of each type.
// A component that others reach (the reactor, the shop, the save controller, ...) publishes
// itself here in its creation hook and withdraws in its destruction hook; a value that must
// outlive a scene (a word for the next scene) is kept here too. Every engine has its own, so two
// engines on one thread (the player's game and a forecast's private copy) never meet. The engine
// knows nothing of the types kept: each layer names its own (`GameLogic::gl(engine)`).
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace bw {

class Context {
 public:
  Context() = default;
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // The published T, or null.
  template <class T>
  T* Find() const {
    const std::size_t k = Slot<T>();
    return k < slots_.size() ? static_cast<T*>(slots_[k].object) : nullptr;
  }
  // `object` is the published T from now on, in place of any before it.
  template <class T>
  void Publish(T& object) {
    At(Slot<T>()) = {&object, nullptr};
  }
  // Withdraws `object` if it is still the published T; a T published after it stays.
  template <class T>
  void Withdraw(const T& object) {
    const std::size_t k = Slot<T>();
    if (k < slots_.size() && slots_[k].object == &object) slots_[k] = {};
  }
  // The engine's own T, value-initialised at the first call; it lives as long as the engine.
  template <class T>
  T& Value() {
    Entry& e = At(Slot<T>());
    if (e.object == nullptr) {
      auto made = std::make_shared<T>();
      e = {made.get(), made};
    }
    return *static_cast<T*>(e.object);
  }

 private:
  struct Entry {
    void* object = nullptr;
    std::shared_ptr<void> owned;  // a Value's, kept here
  };
  // Each type's place, the same in every engine, handed out at its first use.
  static std::size_t NextSlot();
  template <class T>
  static std::size_t Slot() {
    static_assert(std::is_same_v<T, std::remove_cv_t<T>>, "kept by its plain type");
    static const std::size_t slot = NextSlot();
    return slot;
  }
  Entry& At(std::size_t k) {
    if (k >= slots_.size()) slots_.resize(k + 1);
    return slots_[k];
  }

  std::vector<Entry> slots_;
};

}  // namespace bw
