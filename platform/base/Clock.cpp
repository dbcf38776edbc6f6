// Clock.cpp - the wall clock every time query reads, and its test seam.
//
// In platform/base (C++ std only). A stopped clock (TestSeams::SetClock)
// answers the same moment to every reader until it is resumed.
#include "win/Clock.h"

#include <atomic>
#include <chrono>

namespace {
std::atomic<bool> s_stopped{false};
std::atomic<std::time_t> s_stoppedAt{0};
std::atomic<long> s_stoppedNanoseconds{0};
}  // namespace

ClockReading ReadClock() {
  if (s_stopped.load()) return ClockReading{s_stoppedAt.load(), s_stoppedNanoseconds.load()};
  auto now = std::chrono::system_clock::now().time_since_epoch();
  auto secs = std::chrono::duration_cast<std::chrono::seconds>(now);
  auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(now - secs);
  return ClockReading{static_cast<std::time_t>(secs.count()), static_cast<long>(nanos.count())};
}

namespace TestSeams {
void SetClock(std::time_t t, long nanoseconds) {
  s_stoppedAt.store(t);
  s_stoppedNanoseconds.store(nanoseconds);
  s_stopped.store(true);
}
void ResumeClock() { s_stopped.store(false); }
}  // namespace TestSeams
