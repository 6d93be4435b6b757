// Random streams.
#include "engine/services/Random.h"

#include <algorithm>

namespace bw {

// Draws repeatable numbers from a 64-bit state that advances by a fixed step and is then mixed.
// RandomSource keeps one such stream per purpose, made when first asked for, so the order in which
// purposes are first used does not affect their numbers. Range turns a draw into a bounded value.
std::uint64_t SplitMix64Stream::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::int32_t SplitMix64Stream::Range(std::int32_t lo, std::int32_t hi) {
  if (hi <= lo) return lo;
  // Widened before subtracting: from -2147483648 to 2147483647 the span is 4294967295, which a
  // 32-bit int cannot hold.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<std::int32_t>(lo + static_cast<std::int64_t>(Next() % span));
}

std::int32_t ScriptedStream::Range(std::int32_t lo, std::int32_t hi) {
  ++draws;
  // An empty range counts as a draw but leaves the queued value for the next call.
  if (values.empty() || hi <= lo) return lo;
  std::int32_t v = values.front();
  values.pop_front();
  // hi is excluded, so a queued 9 asked for in 0 to 5 comes out as 4.
  return std::clamp(v, lo, hi - 1);
}

RandomStream& RandomSource::Stream(std::string_view purpose) {
  auto it = streams_.find(purpose);
  if (it != streams_.end()) return *it->second;
  // The reactor's stream is seeded with the seed itself; the others with the seed mixed with
  // their purpose's name.
  std::uint64_t seed = seed_;
  if (purpose != kCells)
    for (char c : purpose) seed = (seed ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  auto [pos, _] = streams_.emplace(std::string(purpose), std::make_unique<SplitMix64Stream>(seed));
  return *pos->second;
}

void RandomSource::SetStream(std::string_view purpose, std::unique_ptr<RandomStream> stream) {
  // Replacing a stream destroys the old one, so a reference obtained earlier from Stream must not
  // be used afterwards.
  streams_.insert_or_assign(std::string(purpose), std::move(stream));
}

std::unique_ptr<RandomSource> RandomSource::Clone() const {
  auto copy = std::make_unique<RandomSource>(seed_);
  // Streams not made yet need no copying: the clone derives them from the same seed on first use.
  for (const auto& [purpose, stream] : streams_) copy->streams_.emplace(purpose, stream->Clone());
  return copy;
}

}  // namespace bw
