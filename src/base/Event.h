// Event: a list of parameterless callbacks, called in the order they were added.
// Depends on nothing but the standard library. Leaves out arguments and results: the game's
// events (price re-check, language change) carry none.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bw {

class Event {
 public:
  using Callback = std::function<void()>;
  // A callback is known by its key (usually the subscriber's address and a tag), so that it can
  // be removed again, as a delegate is known by its target and method.
  struct Key {
    const void* owner = nullptr;
    int tag = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };

  void Add(Key key, Callback callback) {
    auto next = std::make_shared<List>(list_ ? *list_ : List{});
    next->push_back({key, std::move(callback)});
    list_ = std::move(next);
  }

  // Removes the last occurrence of the key; removing an absent one does nothing.
  void Remove(Key key) {
    if (!list_) return;
    for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
      if (it->key == key) {
        auto next = std::make_shared<List>(*list_);
        next->erase(next->begin() + (list_->rend() - it - 1));
        list_ = next->empty() ? nullptr : std::move(next);
        return;
      }
    }
  }

  bool HasSubscribers() const { return list_ && !list_->empty(); }
  std::size_t Count() const { return list_ ? list_->size() : 0; }

  // Calls the callbacks registered at this moment: one added or removed during the call counts
  // from the next raise (the list being walked is never changed, only replaced).
  void Raise() const {
    std::shared_ptr<const List> snapshot = list_;
    if (!snapshot) return;
    for (const Entry& e : *snapshot) e.callback();
  }

 private:
  struct Entry {
    Key key;
    Callback callback;
  };
  using List = std::vector<Entry>;
  std::shared_ptr<const List> list_;
};

}  // namespace bw
