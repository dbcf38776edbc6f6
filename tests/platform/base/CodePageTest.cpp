// Tests of the code-page conversions: the 1252 table where it differs from
// Latin-1, the length queries, buffer limits, and UTF-8 both ways.
#include "win/CodePage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace {

struct ByteRow {
  unsigned char byte;
  char16_t unit;
};

class Cp1252Table : public ::testing::TestWithParam<ByteRow> {};

TEST_P(Cp1252Table, ByteToUnicodeAndBack) {
  const ByteRow& r = GetParam();
  char in[2] = {static_cast<char>(r.byte), 0};
  WCHAR out[4] = {};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_USEGLYPHCHARS, in, 1, out, 4), 1);
  EXPECT_EQ(out[0], r.unit);
  char back[4] = {};
  BOOL usedDefault = TRUE;
  EXPECT_EQ(WideCharToMultiByte(1252, 0, out, 1, back, 4, nullptr, &usedDefault), 1);
  EXPECT_EQ(static_cast<unsigned char>(back[0]), r.byte);
  EXPECT_FALSE(usedDefault);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Cp1252Table,
                         ::testing::Values(ByteRow{0x80, 0x20AC},  // €
                                           ByteRow{0x9F, 0x0178},  // Ÿ
                                           ByteRow{0xE4, 0x00E4},  // ä
                                           ByteRow{0x8A, 0x0160}, ByteRow{0x96, 0x2013}, ByteRow{0x99, 0x2122},
                                           ByteRow{0x81, 0x0081}, ByteRow{0x8D, 0x008D}, ByteRow{0x8F, 0x008F},
                                           ByteRow{0x90, 0x0090}, ByteRow{0x9D, 0x009D},  // undefined bytes
                                           ByteRow{0x41, 0x0041}, ByteRow{0xFF, 0x00FF}));

TEST(MultiByteToWideChar, LengthQueryAndTerminator) {
  const char* text = "\x80 5";
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), 4);  // with the terminator
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, 3, nullptr, 0), 3);
  WCHAR out[4];
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, out, 4), 4);
  EXPECT_EQ(out[0], 0x20AC);
  EXPECT_EQ(out[3], 0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, out, 3), 0);  // too small
  EXPECT_EQ(MultiByteToWideChar(37, 0, text, -1, out, 4), 0);      // unsupported code page
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, out, 4), 0);
}

TEST(MultiByteToWideChar, Utf8WithSurrogatesAndInvalidBytes) {
  const char* text = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80";  // a ä € 😀
  WCHAR out[8] = {};
  ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0), 6);
  ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -1, out, 8), 6);
  EXPECT_EQ(out[1], 0x00E4);
  EXPECT_EQ(out[2], 0x20AC);
  EXPECT_EQ(out[3], 0xD83D);
  EXPECT_EQ(out[4], 0xDE00);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3(", 2, out, 8), 2);
  EXPECT_EQ(out[0], 0xFFFD);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xC3(", 2, out, 8), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xC0\x80", 2, out, 8), 0);  // overlong
}

TEST(WideCharToMultiByte, DefaultCharAndUtf8) {
  const WCHAR text[] = {u'A', 0x0100, 0x20AC, 0};
  char out[8] = {};
  BOOL used = FALSE;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr), 4);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, 8, "#", &used), 4);
  EXPECT_STREQ(out, "A#\x80");
  EXPECT_TRUE(used);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, 3, out, 8, nullptr, nullptr), 6);
  EXPECT_EQ(std::string(out, 6), "A\xC4\x80\xE2\x82\xAC");
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, 3, out, 5, nullptr, nullptr), 0);  // too small
}

TEST(Utf8Helpers, RoundTripEveryByte) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  std::string utf8 = Cp1252ToUtf8(all.c_str());
  EXPECT_EQ(Utf8ToCp1252(utf8.c_str()), all);
  EXPECT_EQ(Cp1252ToUtf8("\x80\xE4"), "\xE2\x82\xAC\xC3\xA4");
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC \xC4\x80 \xFF", '_'), "\x80 _ _");
  EXPECT_EQ(Cp1252ToUtf8(nullptr), "");
  EXPECT_EQ(Utf8ToCp1252(nullptr), "");
  EXPECT_EQ(GetACP(), 1252u);
}

// Every byte alone, at the start, amid and at the end of ASCII text, as
// iconv converts it from CP1252; the five bytes that CP1252 leaves undefined
// become the C1 controls of their number.
TEST(Utf8Helpers, EveryByteAmidAsciiAsIconvConvertsIt) {
  iconv_t cd = iconv_open("UTF-8", "CP1252");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int c = 1; c < 256; ++c) {
    const std::string byte(1, static_cast<char>(c));
    std::string expected;
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) {
      expected = {static_cast<char>(0xC2), static_cast<char>(c)};
    } else {
      char in[2] = {static_cast<char>(c), 0};
      char out[8] = {};
      char* pIn = in;
      char* pOut = out;
      size_t nIn = 1, nOut = sizeof out;
      ASSERT_NE(iconv(cd, &pIn, &nIn, &pOut, &nOut), static_cast<size_t>(-1)) << c;
      expected.assign(out, static_cast<size_t>(pOut - out));
    }
    for (const char* pszAround : {"", "ab", "plain text of some length "}) {
      const std::string around(pszAround);
      EXPECT_EQ(Cp1252ToUtf8((byte + around).c_str()), expected + around) << c;
      EXPECT_EQ(Cp1252ToUtf8((around + byte).c_str()), around + expected) << c;
      EXPECT_EQ(Cp1252ToUtf8((around + byte + around + byte).c_str()), around + expected + around + expected) << c;
    }
  }
  iconv_close(cd);
}

}  // namespace
