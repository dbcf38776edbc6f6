// PdfFontTest.cpp - CPdfFont: the PDF names and the text width.
#include <gtest/gtest.h>

#include "PdfFont.h"

namespace {

// Subtypes 0 to 6 have PDF names and any other value gives ""; among encodings only 0 has a name.
TEST(PdfFont, SubtypeAndEncodingNames) {
  const char* const names[] = {"Type0", "Type1", "MMType1", "Type3", "TrueType", "CIDFontType0", "CIDFontType2"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(CPdfFont::GetSubtypeName(i), names[i]);
  EXPECT_EQ(CPdfFont::GetSubtypeName(-1), "");
  EXPECT_EQ(CPdfFont::GetSubtypeName(7), "");
  EXPECT_EQ(CPdfFont::GetEncodingName(0), "WinAnsiEncoding");
  EXPECT_EQ(CPdfFont::GetEncodingName(1), "");
}

// Each byte's width is summed, divided by 1000 and scaled by the size. Codes outside
// FirstChar..LastChar take the missing width, and bytes above 127 count as unsigned: 0xC8 is 200,
// the last code.
TEST(PdfFont, TextWidthSumsTheCodesAndUsesTheMissingWidthOutsideTheRange) {
  CPdfFont font;
  font.m_nFirstChar = 65;
  font.m_nLastChar = 200;
  font.m_nMissingWidth = 300;
  font.m_aWidths.SetSize(200 - 65 + 1);
  for (INT_PTR i = 0; i < font.m_aWidths.GetSize(); ++i) font.m_aWidths[i] = 500;
  font.m_aWidths[0] = 600;          // 'A'
  font.m_aWidths[0xC8 - 65] = 900;  // the last code, a byte above 127

  EXPECT_DOUBLE_EQ(font.GetTextWidth("", 10.0), 0.0);
  EXPECT_DOUBLE_EQ(font.GetTextWidth("AB", 10.0), (600 + 500) / 1000.0 * 10.0);
  EXPECT_DOUBLE_EQ(font.GetTextWidth(" ", 12.0), 300 / 1000.0 * 12.0);         // below first char
  EXPECT_DOUBLE_EQ(font.GetTextWidth("\xC8\xC9", 1.0), (900 + 300) / 1000.0);  // last char, above it
}

// A code inside the range but past the end of the widths array measures as missing, 250. After
// Clear, code 32 also measures 250.
TEST(PdfFont, WidthsShorterThanTheRangeMeasureAsMissing) {
  CPdfFont font;
  font.m_nFirstChar = 32;
  font.m_nLastChar = 255;
  font.m_nMissingWidth = 250;
  font.m_aWidths.SetSize(2);
  font.m_aWidths[0] = 100;
  font.m_aWidths[1] = 200;
  EXPECT_EQ(font.GetCharWidth(32), 100);
  EXPECT_EQ(font.GetCharWidth(33), 200);
  EXPECT_EQ(font.GetCharWidth(34), 250);
  font.Clear();
  EXPECT_EQ(font.GetCharWidth(32), 250);
}

// The folder is put in front only when the file name is not absolute.
TEST(PdfFont, FontFilePathKeepsAbsoluteNames) {
  EXPECT_EQ(CPdfFont::MakeFontFilePath("/fonts/", "arial.ttf"), "/fonts/arial.ttf");
  EXPECT_EQ(CPdfFont::MakeFontFilePath("/fonts/", "/usr/share/x.ttf"), "/usr/share/x.ttf");
}

}  // namespace
