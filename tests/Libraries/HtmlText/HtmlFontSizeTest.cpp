// The size value of a "font" tag as the renderer and the PDF writer's run
// list read it.
#include <gtest/gtest.h>

#include <climits>

#include "HtmlFontSize.h"

namespace {

struct FontSizeCase {
  const char* value;
  BOOL bSize;  // FALSE: the value leaves the size
  int nPoints;
};

// A number beyond the int range was read by atoi, whose result is then
// undefined (with the C library here its low 32 bits: "4294967308pt" gave 12
// points and the HTML size "4294967299" size 3). Now it is the nearer limit.
TEST(HtmlFontSizeTest, PointsAndHtmlSizesOutOfRangeGiveTheNearerLimit) {
  const FontSizeCase cases[] = {
      {"14pt", TRUE, 14},
      {"9pt", TRUE, 9},
      {"0pt", TRUE, 0},
      {"-3pt", TRUE, -3},
      {"xpt", TRUE, 0},
      {"pt", FALSE, 0},
      {"1", TRUE, 8},
      {"3", TRUE, 12},
      {"7", TRUE, 26},
      {"0", FALSE, 0},
      {"8", FALSE, 0},
      {"-1", FALSE, 0},
      {"", FALSE, 0},
      {"big", FALSE, 0},
      {"4294967308pt", TRUE, INT_MAX},
      {"-4294967308pt", TRUE, INT_MIN},
      {"99999999999999999999999pt", TRUE, INT_MAX},
      {"4294967299", FALSE, 0},
      {"-4294967293", FALSE, 0},
  };
  for (const FontSizeCase& c : cases) {
    int points = -12345;
    EXPECT_EQ(ReadHtmlFontSize(c.value, &points), c.bSize) << c.value;
    if (c.bSize) {
      EXPECT_EQ(points, c.nPoints) << c.value;
    }
  }
}

}  // namespace
