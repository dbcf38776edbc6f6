// Clock.h - the wall clock of the program and its test seam.
//
// In the platform layer (platform/include; implemented in
// platform/base/Clock.cpp with <ctime>). Every reading of the current date
// and time goes through it: GetLocalTime and GetSystemTime (Kernel.h),
// COleDateTime::GetCurrentTime and CTime::GetCurrentTime (DateTime.h); so
// a report's time stamp and a PDF's creation date follow it. Local time is
// the moment in the process's time zone (TZ). Safe to call from any thread.
#pragma once

#include <ctime>

struct ClockReading {
  std::time_t seconds;  // since 1970-01-01 00:00 UTC
  long nanoseconds;     // 0 .. 999999999
};

// Now: the real clock, or the moment a test has set.
ClockReading ReadClock();

namespace TestSeams {
// Stops the clock at t (seconds since 1970 UTC) and the nanoseconds into
// that second: every reading answers that moment until ResumeClock.
void SetClock(std::time_t t, long nanoseconds = 0);
// Back to the real clock.
void ResumeClock();
}  // namespace TestSeams
