// Not-a-number and infinity for tests of the number paths.
#pragma once

#include <limits>

namespace testutil {
inline const double kNaN = std::numeric_limits<double>::quiet_NaN();
inline const double kInf = std::numeric_limits<double>::infinity();
}  // namespace testutil
