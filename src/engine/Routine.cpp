// The routine scheduler: sleeping routines and their wake times.
#include "engine/Routine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace bw {

void Wait::await_suspend(Routine::Handle h) const { h.promise().scheduler->Sleep(h, duration_); }

RoutineScheduler::~RoutineScheduler() {
  for (Sleeper& s : sleeping_) s.handle.destroy();
}

void RoutineScheduler::Start(Routine routine, const void* owner) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  h.promise().scheduler = this;
  h.promise().owner = owner;
  Resume(h);
}

void RoutineScheduler::Sleep(Routine::Handle h, TimeUnits duration) {
  sleeping_.push_back({now_ + std::max<TimeUnits>(duration, 0), nextSeq_++, h});
}

void RoutineScheduler::Resume(Routine::Handle h) {
  running_.push_back({h, false});
  h.resume();
  const bool cancelled = running_.back().cancelled;
  running_.pop_back();

  // An error is reported even when the routine was stopped on its way to it.
  if (h.done()) {
    if (std::exception_ptr error = h.promise().error) {
      std::string what = "a routine ended with an error";
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        what += ": ";
        what += e.what();
      } catch (...) {
      }
      if (errorSink_) errorSink_(what);
    }
  }
  if (cancelled) std::erase_if(sleeping_, [h](const Sleeper& s) { return s.handle == h; });
  if (cancelled || h.done()) h.destroy();
}

void RoutineScheduler::StopOwner(const void* owner) {
  for (Running& r : running_)
    if (r.handle.promise().owner == owner) r.cancelled = true;
  // Take the owner's sleepers out first: a destroyed routine's promise must not be read again.
  auto mine = std::stable_partition(sleeping_.begin(), sleeping_.end(),
                                    [owner](const Sleeper& s) { return s.handle.promise().owner != owner; });
  std::vector<Sleeper> ended(mine, sleeping_.end());
  sleeping_.erase(mine, sleeping_.end());
  // Due in this frame but not resumed yet: ended too.
  for (Sleeper& d : due_)
    if (d.handle && d.handle.promise().owner == owner) ended.push_back(std::exchange(d, Sleeper{}));
  for (Sleeper& s : ended) {
    // A routine that is running right now is destroyed by Resume once it suspends.
    const bool isRunning = std::any_of(running_.begin(), running_.end(),
                                       [&](const Running& r) { return r.handle == s.handle; });
    if (!isRunning) s.handle.destroy();
  }
}

void RoutineScheduler::ResumeDue(TimeUnits now) {
  now_ = now;
  // Most frames wake nothing.
  if (std::none_of(sleeping_.begin(), sleeping_.end(), [now](const Sleeper& s) { return s.wake <= now; })) return;
  due_.clear();
  auto notDue = std::partition(sleeping_.begin(), sleeping_.end(),
                               [now](const Sleeper& s) { return s.wake > now; });
  due_.assign(notDue, sleeping_.end());
  sleeping_.erase(notDue, sleeping_.end());
  std::sort(due_.begin(), due_.end(), [](const Sleeper& a, const Sleeper& b) {
    return a.wake != b.wake ? a.wake < b.wake : a.seq < b.seq;
  });
  // Resuming may stop other due routines (their handle is then cleared) or start new ones.
  for (std::size_t k = 0; k < due_.size(); ++k) {
    Routine::Handle h = std::exchange(due_[k].handle, {});
    if (h) Resume(h);
  }
  due_.clear();
}

std::optional<TimeUnits> RoutineScheduler::NextWake() const {
  if (sleeping_.empty()) return std::nullopt;
  TimeUnits best = sleeping_.front().wake;
  for (const Sleeper& s : sleeping_) best = std::min(best, s.wake);
  return best;
}

std::size_t RoutineScheduler::PendingOf(const void* owner) const {
  return static_cast<std::size_t>(std::count_if(sleeping_.begin(), sleeping_.end(), [owner](const Sleeper& s) {
    return s.handle.promise().owner == owner;
  }));
}

}  // namespace bw
