// The forecasts' thread.
#include "planner/ForecastWorker.h"

#include <system_error>

namespace bw::planner {

namespace {
// A page built without threads forecasts on the game's own thread, when asked.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
}  // namespace

ForecastWorker::~ForecastWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    pending_.reset();
  }
  cancel_.store(true);
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::uint64_t ForecastWorker::Request(ForecastStart start) {
  std::uint64_t number;
  {
    std::lock_guard lock(mutex_);
    number = pendingNumber_ = ++requests_;
    if (kThreads && !inline_ && !thread_.joinable()) {
      try {
        thread_ = std::thread([this] { Run(); });
      } catch (const std::system_error&) {
        inline_ = true;  // no thread to be had: the forecasts run here
      }
    }
    if (!kThreads || inline_) {
      ForecastResult result = RunForecast(start, horizon_, &cancel_, keepPath_);
      finished_ = Finished{number, std::move(result)};
      return number;
    }
    pending_ = std::move(start);
  }
  wake_.notify_one();
  return number;
}

std::optional<ForecastWorker::Finished> ForecastWorker::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, std::nullopt);
}

void ForecastWorker::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stop_ || (!pending_ && !running_); });
}

void ForecastWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || pending_.has_value(); });
    if (stop_) break;
    ForecastStart start = std::move(*pending_);
    pending_.reset();
    const std::uint64_t number = pendingNumber_;
    running_ = true;
    lock.unlock();
    ForecastResult result = RunForecast(start, horizon_, &cancel_, keepPath_);
    lock.lock();
    running_ = false;
    if (!stop_) finished_ = Finished{number, std::move(result)};
    if (!pending_) idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace bw::planner
