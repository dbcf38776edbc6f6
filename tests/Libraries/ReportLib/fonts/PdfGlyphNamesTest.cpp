// PdfGlyphNamesTest.cpp - the glyph name tables: the published glyph list's
// shape and the Windows ANSI names by rule and exceptions.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "FontTestSupport.h"
#include "PdfAfmFont.h"
#include "PdfGlyphNames.h"

namespace {

// Checks the glyph list arrays: names are in strcmp order, no Unicode value appears twice, values
// run from 0x20 to 0xFB4B, more than 200 names begin with "afii", and exactly twelve names have
// two values.
TEST(GlyphList, IsTheSortedListWithTwelveNamesOfTwoValues) {
  EXPECT_EQ(g_aGlyphListNames[0], "A");
  EXPECT_EQ(g_aGlyphListNames[1], "AE");
  EXPECT_EQ(g_aGlyphListNames[2], "AEacute");
  EXPECT_EQ(g_aGlyphListNames[3], "AEsmall");
  EXPECT_EQ(g_aGlyphListNames[GLYPH_LIST_SIZE - 2], "zerosuperior");
  EXPECT_EQ(g_aGlyphListNames[GLYPH_LIST_SIZE - 1], "zeta");

  std::set<DWORD> values;
  std::map<std::string, std::vector<DWORD>> byName;
  DWORD lowest = 0xFFFFFFFF, highest = 0;
  int afii = 0;
  for (int i = 0; i < GLYPH_LIST_SIZE; ++i) {
    if (i > 0) {
      // EXPECT_LE rather than EXPECT_LT, because each name with two values appears twice in a row.
      EXPECT_LE(std::strcmp(g_aGlyphListNames[i - 1], g_aGlyphListNames[i]), 0) << i;
    }
    // Each Unicode value belongs to one name only; this is what lets GetGlyphName turn a value
    // back into a name.
    EXPECT_TRUE(values.insert(g_aGlyphListUnicodes[i]).second) << "value twice: " << g_aGlyphListUnicodes[i];
    byName[g_aGlyphListNames[i].GetString()].push_back(g_aGlyphListUnicodes[i]);
    lowest = std::min(lowest, g_aGlyphListUnicodes[i]);
    highest = std::max(highest, g_aGlyphListUnicodes[i]);
    if (g_aGlyphListNames[i].Left(4) == "afii") ++afii;
  }
  EXPECT_EQ(lowest, 0x20u);
  EXPECT_EQ(highest, 0xFB4Bu);
  EXPECT_GT(afii, 200);
  EXPECT_TRUE(values.count(0xF761));  // Asmall, private use area

  // Each value vector is in list order, because values are pushed as the array is walked, so the
  // map's order of values is part of what must match.
  const std::map<std::string, std::vector<DWORD>> twice = {
      {"Delta", {0x2206, 0x0394}},        {"Omega", {0x2126, 0x03A9}},    {"Scedilla", {0x015E, 0xF6C1}},
      {"Tcommaaccent", {0x0162, 0x021A}}, {"fraction", {0x2044, 0x2215}}, {"hyphen", {0x002D, 0x00AD}},
      {"macron", {0x00AF, 0x02C9}},       {"mu", {0x00B5, 0x03BC}},       {"periodcentered", {0x00B7, 0x2219}},
      {"scedilla", {0x015F, 0xF6C2}},     {"space", {0x0020, 0x00A0}},    {"tcommaaccent", {0x0163, 0x021B}}};
  std::map<std::string, std::vector<DWORD>> found;
  for (const auto& n : byName)
    if (n.second.size() > 1) found.insert(n);
  EXPECT_EQ(found, twice);
}

// Either value of a two-value name gives that name. Values not in the list, values above 0xFFFF
// and negative values give "".
TEST(GlyphList, ValueToNameAnswersForBothValuesOfAName) {
  EXPECT_EQ(CPdfAfmFont::GetGlyphName(0x00A0), "space");
  EXPECT_EQ(CPdfAfmFont::GetGlyphName(0x0020), "space");
  EXPECT_EQ(CPdfAfmFont::GetGlyphName(0x00AD), "hyphen");
  EXPECT_EQ(CPdfAfmFont::GetGlyphName(0x0394), "Delta");
  EXPECT_EQ(CPdfAfmFont::GetGlyphName(0x20AC), "Euro");
  EXPECT_EQ(CPdfAfmFont::GetGlyphName(0x0041), "A");
  EXPECT_EQ(CPdfAfmFont::GetGlyphName(0x0001), "");
  EXPECT_EQ(CPdfAfmFont::GetGlyphName(0x10000), "");
  EXPECT_EQ(CPdfAfmFont::GetGlyphName(-1), "");
}

// Codes 0 to 31 are named "W" plus two lowercase hex digits, except seven that are named after
// accents. Code 127 and the unused codes 128 to 159 take the same form. A few codes, including
// 128, which is the Euro sign in Windows-1252, have names of their own.
TEST(WinAnsiGlyphNames, ControlCodesAndExceptionsFollowTheRule) {
  const std::map<int, std::string> exceptions = {
      {4, "macron"},     {5, "breve"},      {6, "dotaccent"},     {8, "ring"},         {16, "hungarumlaut"},
      {17, "ogonek"},    {18, "caron"},     {127, "W7f"},         {128, "W80"},        {129, "W81"},
      {131, "W83"},      {141, "W8d"},      {142, "W8e"},         {143, "W8f"},        {144, "W90"},
      {157, "W9d"},      {158, "W9e"},      {136, "asciicircum"}, {152, "asciitilde"}, {149, "bullet1"},
      {160, "reqspace"}, {173, "syllable"}, {175, "overbar"}};
  for (int code = 0; code < 32; ++code) {
    if (exceptions.count(code)) continue;
    char expected[4];
    // For example, code 27 gives "W1b"; the four bytes hold W, two digits and the terminator.
    std::snprintf(expected, sizeof expected, "W%02x", code);
    EXPECT_EQ(g_aWinAnsiGlyphNames[code], expected) << code;
  }
  for (const auto& e : exceptions) EXPECT_EQ(g_aWinAnsiGlyphNames[e.first], e.second.c_str()) << e.first;

  // Every other printable code carries the glyph list's name of its
  // Windows-1252 character.
  for (int code = 32; code < 256; ++code) {
    if (exceptions.count(code)) continue;
    EXPECT_EQ(g_aWinAnsiGlyphNames[code], CPdfAfmFont::GetGlyphName(fonttest::Cp1252ToUnicodeValue(code))) << code;
  }
  // Spot checks where the rule gives names that differ from ASCII intuition, such as 39
  // "quotesingle" and 96 "grave".
  EXPECT_EQ(g_aWinAnsiGlyphNames[32], "space");
  EXPECT_EQ(g_aWinAnsiGlyphNames[39], "quotesingle");
  EXPECT_EQ(g_aWinAnsiGlyphNames[96], "grave");
  EXPECT_EQ(g_aWinAnsiGlyphNames[130], "quotesinglbase");
  EXPECT_EQ(g_aWinAnsiGlyphNames[159], "Ydieresis");
  EXPECT_EQ(g_aWinAnsiGlyphNames[180], "acute");
  EXPECT_EQ(g_aWinAnsiGlyphNames[181], "mu");
  EXPECT_EQ(g_aWinAnsiGlyphNames[183], "periodcentered");
  EXPECT_EQ(g_aWinAnsiGlyphNames[192], "Agrave");
  EXPECT_EQ(g_aWinAnsiGlyphNames[255], "ydieresis");
}

}  // namespace
