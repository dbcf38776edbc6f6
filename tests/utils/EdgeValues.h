// The edges of what a test of the number paths may type: the largest and the
// smallest double that a test (a validation rule written out) accepts.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <functional>

namespace testutil {

// The largest double that accepts takes, when it takes 1 and refuses every
// double above some value.
inline double LargestAccepted(const std::function<bool(double)>& accepts) {
  if (accepts(DBL_MAX)) return DBL_MAX;
  // Positive doubles are ordered as their bit patterns.
  auto bits = [](double d) {
    uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    return u;
  };
  uint64_t lo = bits(1.0), hi = bits(DBL_MAX);
  while (hi - lo > 1) {
    const uint64_t mid = lo + (hi - lo) / 2;
    double d = 0.0;
    std::memcpy(&d, &mid, sizeof d);
    (accepts(d) ? lo : hi) = mid;
  }
  double d = 0.0;
  std::memcpy(&d, &lo, sizeof d);
  return d;
}

// The smallest double, negative ones included (a temperature above absolute
// zero), that accepts takes, when it takes 1 and refuses every double below
// some value.
inline double SmallestAccepted(const std::function<bool(double)>& accepts) {
  double lo = -DBL_MAX, hi = 1.0;
  if (accepts(lo)) return lo;
  for (;;) {
    const double mid = lo / 2 + hi / 2;
    if (mid == lo || mid == hi) break;
    (accepts(mid) ? hi : lo) = mid;
  }
  return hi;
}

// The largest or the smallest of them.
inline double EdgeAccepted(const std::function<bool(double)>& accepts, bool bLargest) {
  return bLargest ? LargestAccepted(accepts) : SmallestAccepted(accepts);
}

}  // namespace testutil
