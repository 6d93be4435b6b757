// SubscriberList: a list of callbacks, called in the order they were added, each known by a key
// so that it can be removed again. `Event` is the game's parameterless one (price re-check,
// language change); the advertisements' notifications are the same list with arguments and with
// removal taking effect at once (`AdNotification`, engine/services/AdNetwork.h).
// Depends on nothing but the standard library.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bw {

// A callback is known by its key (usually the subscriber's address and a tag), so that it can be
// removed again, as a delegate is known by its target and method.
struct SubscriberKey {
  const void* owner = nullptr;
  int tag = 0;
  friend bool operator==(const SubscriberKey&, const SubscriberKey&) = default;
};

// What a callback removed while the list is being raised gets in that raise.
enum class RemovedDuringRaise {
  StillCalled,  // as a delegate list: the raise walks the list as it was when it began
  Skipped,      // its subscriber may be gone: it is not called again, not even in that raise
};

template <RemovedDuringRaise Removal, class... Args>
class SubscriberList {
 public:
  using Key = SubscriberKey;
  using Callback = std::function<void(const Args&...)>;

  void Add(Key key, Callback callback) {
    auto next = std::make_shared<List>(list_ ? *list_ : List{});
    next->push_back(std::make_shared<Entry>(Entry{key, std::move(callback), false}));
    list_ = std::move(next);
  }

  // Removes the last occurrence of the key; removing an absent one does nothing.
  void Remove(Key key) {
    if (!list_) return;
    for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
      if ((*it)->key != key) continue;
      (*it)->removed = true;
      auto next = std::make_shared<List>(*list_);
      next->erase(next->begin() + (list_->rend() - it - 1));
      list_ = next->empty() ? nullptr : std::move(next);
      return;
    }
  }

  bool HasSubscribers() const { return list_ && !list_->empty(); }
  std::size_t Count() const { return list_ ? list_->size() : 0; }

  // Calls the callbacks registered at this moment: one added during the call counts from the next
  // raise (the list being walked is never changed, only replaced). Touches nothing of this object
  // after the first callback has run: a callback may destroy the list's owner.
  void Raise(const Args&... args) const {
    std::shared_ptr<const List> snapshot = list_;
    if (!snapshot) return;
    for (const std::shared_ptr<Entry>& e : *snapshot)
      if (Removal == RemovedDuringRaise::StillCalled || !e->removed) e->callback(args...);
  }

 private:
  struct Entry {
    Key key;
    Callback callback;
    bool removed;
  };
  using List = std::vector<std::shared_ptr<Entry>>;
  std::shared_ptr<const List> list_;
};

// The game's events: no arguments, and a callback removed during a raise is still called in it.
using Event = SubscriberList<RemovedDuringRaise::StillCalled>;

}  // namespace bw
