// Tests of the skin format: colours, names, missing numbers and pictures of
// a skin definition, the checks of the bitmap header and of every picture
// rectangle against the bitmap, and the opaque runs of the frame pieces.
#include "Skin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- colours -------------------------------------------------------------------------------
struct ColourCase {
  const char* text;
  COLORREF expected;
};
class SkinColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(SkinColour, ReadsSixHexDigitsAndElseBlack) {
  EXPECT_EQ(GetParam().expected, CSkin::ParseColour(GetParam().text)) << GetParam().text;
}
INSTANTIATE_TEST_SUITE_P(Forms, SkinColour,
                         ::testing::Values(ColourCase{"#00ff80", RGB(0, 255, 128)},
                                           ColourCase{"00FF80", RGB(0, 255, 128)},
                                           ColourCase{"  #A0b0C0", RGB(0xA0, 0xB0, 0xC0)},
                                           ColourCase{"# ff0000", RGB(255, 0, 0)}, ColourCase{"0f0", RGB(0, 0, 0)},
                                           ColourCase{"#00ff8", RGB(0, 0, 0)}, ColourCase{"00ff80 ", RGB(0, 0, 0)},
                                           ColourCase{"0x00ff", RGB(0, 0, 0)}, ColourCase{"", RGB(0, 0, 0)},
                                           ColourCase{nullptr, RGB(0, 0, 0)}));

// ---- bitmaps ---------------------------------------------------------------------------------
// A packed bitmap: 40-byte header, colour table, rows.
std::vector<BYTE> Dib(int width, int height, int bits, DWORD compression, std::vector<DWORD> table,
                      std::vector<BYTE> pixels, DWORD clrUsed = 0) {
  std::vector<BYTE> d(40, 0);
  auto put = [&d](size_t at, DWORD v, int n) {
    for (int i = 0; i < n; ++i) d[at + i] = static_cast<BYTE>(v >> (8 * i));
  };
  put(0, 40, 4);
  put(4, static_cast<DWORD>(width), 4);
  put(8, static_cast<DWORD>(height), 4);
  put(12, 1, 2);
  put(14, static_cast<DWORD>(bits), 2);
  put(16, compression, 4);
  put(32, clrUsed, 4);
  for (DWORD c : table) {
    for (int i = 0; i < 4; ++i) d.push_back(static_cast<BYTE>(c >> (8 * i)));
  }
  d.insert(d.end(), pixels.begin(), pixels.end());
  return d;
}

TEST(SkinBitmap, ReadsPalettedBottomUpAndBitFieldTopDown) {
  // 2 x 2, 8 bits, rows bottom-up: the lower row first.
  CSkinBitmap b8;
  std::vector<BYTE> rows = {2, 3, 0, 0, 0, 1, 0, 0};
  std::vector<BYTE> d8 = Dib(2, 2, 8, BI_RGB, {0x000000, 0x0000FF, 0x00FF00, 0xFF0000}, rows, 4);
  ASSERT_TRUE(b8.Set(d8.data(), d8.size(), nullptr));
  EXPECT_EQ(RGB(0, 0, 0), b8.GetPixel(0, 0));
  EXPECT_EQ(RGB(0, 0, 255), b8.GetPixel(1, 0));
  EXPECT_EQ(RGB(0, 255, 0), b8.GetPixel(0, 1));
  EXPECT_EQ(RGB(0, 0, 0), b8.GetPixel(2, 0));  // outside: black, never read
  // 1 x 2, 32 bits with masks blue, green, red (swapped), top-down.
  std::vector<BYTE> px = {0xFF, 0, 0, 0, 0, 0, 0xFF, 0};
  std::vector<BYTE> d = Dib(1, -2, 32, BI_BITFIELDS, {0x000000FF, 0x0000FF00, 0x00FF0000}, px);
  CSkinBitmap b32;
  ASSERT_TRUE(b32.Set(d.data(), d.size(), nullptr));
  EXPECT_EQ(RGB(255, 0, 0), b32.GetPixel(0, 0));
  EXPECT_EQ(RGB(0, 0, 255), b32.GetPixel(0, 1));
}

struct DamagedCase {
  const char* name;
  std::vector<BYTE> dib;
};
class SkinBitmapDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(SkinBitmapDamaged, IsRefusedWithAReason) {
  CSkinBitmap b;
  CString reason;
  EXPECT_FALSE(b.Set(GetParam().dib.data(), GetParam().dib.size(), &reason));
  EXPECT_FALSE(b.IsValid());
  EXPECT_FALSE(reason.IsEmpty());
}
std::vector<BYTE> Good24() { return Dib(2, 2, 24, BI_RGB, {}, std::vector<BYTE>(16, 0x80)); }
std::vector<BYTE> Cut(std::vector<BYTE> d, size_t n) {
  d.resize(n);
  return d;
}
std::vector<BYTE> Patched(std::vector<BYTE> d, size_t at, DWORD v, int n = 4) {
  for (int i = 0; i < n; ++i) d[at + i] = static_cast<BYTE>(v >> (8 * i));
  return d;
}
INSTANTIATE_TEST_SUITE_P(Headers, SkinBitmapDamaged,
                         ::testing::Values(DamagedCase{"cut header", Cut(Good24(), 30)},
                                           DamagedCase{"core header", Patched(Good24(), 0, 12)},
                                           DamagedCase{"header longer than data", Patched(Good24(), 0, 4000)},
                                           DamagedCase{"zero height", Patched(Good24(), 8, 0)},
                                           DamagedCase{"huge width", Patched(Good24(), 4, 0x7FFFFFFF)},
                                           DamagedCase{"smallest height", Patched(Good24(), 8, 0x80000000)},
                                           DamagedCase{"7 bits", Patched(Good24(), 14, 7, 2)},
                                           DamagedCase{"run-length", Patched(Good24(), 16, 1)},
                                           DamagedCase{"bit fields at 24 bits", Patched(Good24(), 16, BI_BITFIELDS)},
                                           DamagedCase{"pixels cut short", Cut(Good24(), Good24().size() - 1)},
                                           DamagedCase{"too many colours",
                                                       Dib(1, 1, 4, BI_RGB, {}, std::vector<BYTE>(4, 0), 17)},
                                           DamagedCase{"colour table cut short", Dib(1, 1, 8, BI_RGB, {0, 0}, {}, 0)},
                                           DamagedCase{"colours at 24 bits cut short", Patched(Good24(), 32, 200)}));

TEST(SkinBitmap, AFileMustBeginWithBM) {
  std::vector<BYTE> file(14, 0);
  std::vector<BYTE> dib = Good24();
  file.insert(file.end(), dib.begin(), dib.end());
  CSkinBitmap b;
  EXPECT_FALSE(b.SetFile(file.data(), file.size(), nullptr));
  file[0] = 'B';
  file[1] = 'M';
  EXPECT_TRUE(b.SetFile(file.data(), file.size(), nullptr));
  EXPECT_FALSE(b.SetFile(file.data(), 14, nullptr));  // the file header alone
}

// A file whose header puts the bits after a gap (as some writers align
// them) is read from that offset; an offset inside the colour table or one
// that leaves the bits no room is not followed.
TEST(SkinBitmap, AFileIsReadFromItsOffsetOfTheBits) {
  const std::vector<BYTE> red = {0, 0, 0xFF, 0}, blue = {0xFF, 0, 0, 0};
  auto file = [&](DWORD offset, size_t gap) {
    std::vector<BYTE> f = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<BYTE>(offset >> (8 * i)));
    std::vector<BYTE> dib = Dib(1, 1, 32, BI_RGB, {}, {});
    dib.insert(dib.end(), blue.begin(), blue.end());             // where the bits would follow
    dib.insert(dib.end(), gap > 4 ? gap - 4 : 0, 0);             // the rest of the gap
    if (gap > 0) dib.insert(dib.end(), red.begin(), red.end());  // the bits after the gap
    f.insert(f.end(), dib.begin(), dib.end());
    return f;
  };
  struct Case {
    DWORD offset;
    size_t gap;
    COLORREF pixel;
  } cases[] = {{0, 0, RGB(0, 0, 255)},
               {14 + 40, 0, RGB(0, 0, 255)},
               {14 + 40 + 8, 8, RGB(255, 0, 0)},
               {14 + 20, 8, RGB(0, 0, 255)},
               {14 + 40 + 64, 8, RGB(0, 0, 255)}};
  for (const Case& c : cases) {
    std::vector<BYTE> f = file(c.offset, c.gap);
    CSkinBitmap b;
    ASSERT_TRUE(b.SetFile(f.data(), f.size(), nullptr)) << c.offset;
    EXPECT_EQ(c.pixel, b.GetPixel(0, 0)) << c.offset;
  }
}

// ---- definitions -------------------------------------------------------------------------------
const char* const kDefinition =
    "<skindefinition bmpfile='pieces.bmp' activecaption='#102030' shadecaption='FF00FF' inactivecaption='bad'"
    " captionoffsetx='40' captionbold='True' captionfontsizepx='13' captionfont='Arial'>"
    "  <borderelement name='top' width='4' height='3' activex='0' activey='0' inactivex='4'/>"
    "  <borderelement name='MIDDLE' width='99' height='99' activex='0' activey='0'/>"
    "  <borderelement name='LeFt' width='2' height='2' activex='0' activey='2'/>"
    "  <button name='close' align='Left' offsetx='5' width='3' height='2' activex='4' activey='3' hooverx='-1'"
    "   pressedx='5' pressedy='4'/>"
    "  <button name='MAX' align='center' width='2' height='2' activex='0' activey='4'/>"
    "  <button name='HELP' width='200' height='200' activex='0'/>"
    "</skindefinition>";

// An 8 x 6 bitmap, all grey, with magenta where the string says so.
CSkinBitmap Pieces(const char* magentaRow0) {
  std::vector<BYTE> rows;
  for (int y = 5; y >= 0; --y) {
    for (int x = 0; x < 8; ++x) {
      bool m = y == 0 && magentaRow0[x] == 'm';
      rows.push_back(m ? 255 : 128);
      rows.push_back(m ? 0 : 128);
      rows.push_back(m ? 255 : 128);
    }
  }
  CSkinBitmap b;
  std::vector<BYTE> d = Dib(8, 6, 24, BI_RGB, {}, rows);
  EXPECT_TRUE(b.Set(d.data(), d.size(), nullptr));
  return b;
}

TEST(SkinDefinition, ReadsNamesInAnyCaseAndIgnoresUnknownOnes) {
  CSkin skin;
  ASSERT_TRUE(skin.ParseDefinition(kDefinition, nullptr));
  EXPECT_STREQ("pieces.bmp", skin.strBmpFile);
  EXPECT_EQ(RGB(0x10, 0x20, 0x30), skin.crActiveCaption);
  EXPECT_EQ(RGB(255, 0, 255), skin.crShadeCaption);  // no shadow
  EXPECT_EQ(RGB(0, 0, 0), skin.crInactiveCaption);
  EXPECT_EQ(40, skin.nCaptionOffsetX);
  EXPECT_EQ(0, skin.nCaptionOffsetY);  // missing: 0
  EXPECT_TRUE(skin.bCaptionBold);
  EXPECT_EQ(CRect(0, 0, 4, 3), skin.elements[SKIN_TOP].rcActive);
  EXPECT_EQ(CRect(4, 0, 8, 3), skin.elements[SKIN_TOP].rcInactive);  // inactivey missing: 0
  EXPECT_EQ(2, skin.elements[SKIN_LEFT].nWidth);
  for (int i : {SKIN_TOPLEFT, SKIN_TOPRIGHT, SKIN_BOTTOMLEFT, SKIN_BOTTOMRIGHT, SKIN_RIGHT, SKIN_BOTTOM}) {
    EXPECT_EQ(0, skin.elements[i].nWidth) << i;  // MIDDLE went nowhere
  }
  const SKINBUTTON& close = skin.buttons[SKINBUTTON_CLOSE];
  EXPECT_TRUE(close.bAlignLeft);
  EXPECT_EQ(0, close.nOffsetY);
  EXPECT_TRUE(close.rcHover.IsRectEmpty());  // hover x -1: no picture
  EXPECT_EQ(CRect(5, 4, 8, 6), close.rcPressed);
  EXPECT_EQ(CRect(0, 0, 3, 2), close.rcInactive);         // inactive x and y missing: 0, 0
  EXPECT_FALSE(skin.buttons[SKINBUTTON_MAX].bAlignLeft);  // anything but LEFT: right
  for (int i = 0; i < SKIN_BUTTON_COUNT; ++i) {
    if (i != SKINBUTTON_CLOSE && i != SKINBUTTON_MAX) {
      EXPECT_EQ(0, skin.buttons[i].nWidth) << i;  // HELP ignored
    }
  }
  skin.bitmap = Pieces("mm..m...");
  ASSERT_TRUE(skin.Check(nullptr));
  // TOP's first row: the opaque runs between the magenta pixels.
  const std::vector<CRect>& runs = skin.elements[SKIN_TOP].opaque;
  ASSERT_EQ(3u, runs.size());  // row 0 from x 2 (the magenta at 4 lies outside TOP), rows 1 and 2 whole
  EXPECT_EQ(CRect(2, 0, 4, 1), runs[0]);
  EXPECT_EQ(CRect(0, 1, 4, 2), runs[1]);
  EXPECT_EQ(CRect(0, 2, 4, 3), runs[2]);
}

TEST(SkinDefinition, RefusesParseErrorsAndOtherRoots) {
  CSkin skin;
  CString reason;
  EXPECT_FALSE(skin.ParseDefinition("<skindefinition><button></skindefinition>", &reason));
  EXPECT_FALSE(reason.IsEmpty());
  EXPECT_FALSE(skin.ParseDefinition("<skin bmpfile='a.bmp'/>", &reason));
  EXPECT_FALSE(skin.ParseDefinition("", &reason));
}

// A definition 100,000 elements deep overflowed TinyXML's stack: it goes
// through the XML helpers' nesting limit.
TEST(SkinDefinition, DeepNestingIsRefused) {
  std::string deep = "<skindefinition>";
  for (int i = 0; i < 100000; ++i) deep += "<button>";
  CSkin skin;
  CString reason;
  EXPECT_FALSE(skin.ParseDefinition(deep.c_str(), &reason));
  EXPECT_STREQ("the definition does not parse: Document nested too deeply", reason);
}

// A definition with one rectangle changed, and whether the 8 x 6 bitmap
// takes it.
struct RectangleCase {
  const char* definition;
  bool accepted;
};
class SkinRectangles : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(SkinRectangles, EveryPictureMustLieInsideTheBitmap) {
  CSkin skin;
  ASSERT_TRUE(skin.ParseDefinition(GetParam().definition, nullptr));
  skin.bitmap = Pieces("........");
  CString reason;
  EXPECT_EQ(GetParam().accepted, skin.Check(&reason) != FALSE) << GetParam().definition;
  EXPECT_EQ(GetParam().accepted, reason.IsEmpty());
}
INSTANTIATE_TEST_SUITE_P(
    Pictures, SkinRectangles,
    ::testing::Values(
        RectangleCase{"<skindefinition><borderelement name='TOP' width='8' height='6' activex='0'/></skindefinition>",
                      true},
        RectangleCase{"<skindefinition><borderelement name='TOP' width='9' height='1' activex='0'/></skindefinition>",
                      false},
        RectangleCase{"<skindefinition><borderelement name='TOP' width='2' height='2' activex='0' activey='5'/>"
                      "</skindefinition>",
                      false},
        RectangleCase{"<skindefinition><borderelement name='TOP' width='2' height='2' activex='0' activey='-1'/>"
                      "</skindefinition>",
                      false},
        RectangleCase{"<skindefinition><borderelement name='LEFT' width='-2' height='2' activex='-1'/>"
                      "</skindefinition>",
                      false},
        RectangleCase{"<skindefinition><borderelement name='LEFT' width='2' height='2' activex='-1' inactivex='7'/>"
                      "</skindefinition>",
                      false},
        RectangleCase{
            "<skindefinition><button name='PIN2' width='2' height='2' activex='-1' pressedx='6' pressedy='4'/>"
            "</skindefinition>",
            true},
        RectangleCase{"<skindefinition><button name='PIN2' width='2' height='2' activex='-1' hooverx='7'/>"
                      "</skindefinition>",
                      false},
        RectangleCase{"<skindefinition><button name='ROLLUP' width='2' height='2' activex='2147483647'/>"
                      "</skindefinition>",
                      false},
        RectangleCase{"<skindefinition><button name='ICON' width='16' height='16' activex='-1' inactivex='-1'"
                      " hooverx='-1' pressedx='-1'/></skindefinition>",
                      true}));

TEST(SkinDefinition, WithoutABitmapIsRefused) {
  CSkin skin;
  ASSERT_TRUE(skin.ParseDefinition("<skindefinition/>", nullptr));
  EXPECT_FALSE(skin.Check(nullptr));
}

}  // namespace
