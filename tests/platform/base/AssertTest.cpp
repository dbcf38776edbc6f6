// ASSERT (win/Afx.h) and the C assert check in every build that runs the
// tests: the normal build is RelWithDebInfo, whose NDEBUG used to make every
// ASSERT of the suite a no-op (the top-level CMakeLists' ZEL_ASSERTS).
#include <gtest/gtest.h>

#include <climits>

#include "win/Afx.h"
#include "win/NumberText.h"

namespace {

TEST(AssertDeathTest, AFailedAssertStopsTheProgramInTheTestBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int nTwo = 2;
  EXPECT_DEATH(ASSERT(nTwo + 1 == 4), "nTwo \\+ 1 == 4");
  EXPECT_DEATH(ASSERT_VALID(static_cast<const int*>(nullptr)), "nullptr");
  // A caller duty of a contract: the clamping range must not be reversed.
  EXPECT_DEATH(ParseClampedInteger("5", 10, 1), "lMin <= lMax");
  EXPECT_EQ(ParseClampedInteger("5", 1, 1), 1);
}

}  // namespace
