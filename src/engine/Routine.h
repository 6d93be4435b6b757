// Routines: C++20 coroutines that wait in virtual time (`co_await Wait(1.0)`), owned by a
// component and ended with it. The scheduler resumes a wait in the first frame whose time has
// reached its wake time. Leaves out nesting one routine inside another: the game never does.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Time.h"

namespace bw {

class RoutineScheduler;

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    const void* owner = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Suspends the routine for a span of virtual time.
class Wait {
 public:
  explicit Wait(double seconds) : duration_(SecondsToUnits(seconds)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  TimeUnits duration_;
};

class RoutineScheduler {
 public:
  using ErrorSink = std::function<void(std::string_view)>;

  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  void SetErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }

  // Runs the routine at once up to its first wait.
  void Start(Routine routine, const void* owner);
  // Ends every routine of the owner, also one that is running right now (it is ended as soon as
  // it suspends).
  void StopOwner(const void* owner);
  // Resumes, in order of wake time and then of suspension, every routine due at `now`; a routine
  // that waits again during this call is due in a later frame at the earliest.
  void ResumeDue(TimeUnits now);

  void SetNow(TimeUnits now) { now_ = now; }
  TimeUnits Now() const { return now_; }
  std::optional<TimeUnits> NextWake() const;
  std::size_t Pending() const { return sleeping_.size(); }
  std::size_t PendingOf(const void* owner) const;

 private:
  friend class Wait;
  struct Sleeper {
    TimeUnits wake;
    std::uint64_t seq;
    Routine::Handle handle;
  };
  struct Running {
    Routine::Handle handle;
    bool cancelled;
  };

  void Sleep(Routine::Handle h, TimeUnits duration);
  void Resume(Routine::Handle h);

  TimeUnits now_ = 0;
  std::uint64_t nextSeq_ = 0;
  std::vector<Sleeper> sleeping_;
  std::vector<Running> running_;
  std::vector<Sleeper> due_;
  ErrorSink errorSink_;
};

}  // namespace bw
