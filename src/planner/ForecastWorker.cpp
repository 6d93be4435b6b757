// The forecasts' thread.
#include "planner/ForecastWorker.h"

namespace bw::planner {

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
    pending_ = std::move(start);
    number = pendingNumber_ = ++requests_;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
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
