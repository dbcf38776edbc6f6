// PdfAfmFontTest.cpp - CPdfAfmFont: the AFM files of fonts-urw-base35 read
// against fontTools' AFM parser, and the parser's rules on small texts.
#include <gtest/gtest.h>

#include "FontTestSupport.h"
#include "PdfAfmFont.h"

using namespace fonttest;

namespace {

// Fixture for the AFM tests: WriteAfm puts text into a file in the test's folder dir_, and Afm
// builds a minimal AFM text around given header and metrics lines.
class AfmFontTest : public FontTest {
 protected:
  // Writing again under the same name replaces the earlier file, which
  // SameNameTwiceKeepsTheLaterRecordByNameAndBothByCode relies on when it parses a second text.
  std::string WriteAfm(const std::string& text, const std::string& name = "test.afm") {
    std::string path = dir_.file(name);
    testutil::WriteFile(path, text);
    return path;
  }
  // The declared count of 3 is never matched to the metrics given. HeaderValues passes with no
  // metrics lines at all, so ParseAfm does not fail when the count differs from the number of
  // lines.
  static std::string Afm(const std::string& header, const std::string& metrics) {
    return "StartFontMetrics 2.0\n" + header + "StartCharMetrics 3\n" + metrics + "EndCharMetrics\nEndFontMetrics\n";
  }
};

// ---- real AFM files -----------------------------------------------------------------------

class UrwAfmTest : public AfmFontTest, public ::testing::WithParamInterface<const char*> {};

// Reads each AFM file with ParseAfm and with the fontTools oracle script, and compares every
// header value and each WinAnsi width.
TEST_P(UrwAfmTest, MatchesFontTools) {
  std::string path = std::string(kUrwFolder) + GetParam() + ".afm";
  std::vector<OracleBlock> oracle = RunOracle("afm_oracle.py", {path});
  // An oracle result without exactly one block means the script could not read the file, so
  // nothing else can be compared.
  ASSERT_EQ(oracle.size(), 1u) << "fontTools could not read " << path;
  const OracleBlock& o = oracle[0];
  std::map<std::string, int> byName;
  std::map<int, int> byCode;
  // Oracle rows are (kind, key, width): "name" rows give widths by glyph name, "code" rows give
  // widths by the code the AFM file assigns.
  for (const auto& r : o.repeated) {
    if (r[0] == "name") byName[r[1]] = std::atoi(r[2].c_str());
    if (r[0] == "code") byCode[std::atoi(r[1].c_str())] = std::atoi(r[2].c_str());
  }

  CPdfAfmFont font;
  ASSERT_TRUE(font.ParseAfm(path.c_str()));
  EXPECT_EQ(font.m_nSubtype, CPdfFont::SUBTYPE_TYPE1);
  EXPECT_EQ(font.m_strBaseFont, o.Get("fontname").c_str());
  EXPECT_EQ(font.m_strWeight, o.Get("weight").c_str());
  EXPECT_EQ(font.m_nItalicAngle, o.Int("italic"));
  ExpectFontBox(font, o);
  EXPECT_EQ(font.m_nCapHeight, o.Int("capheight"));
  EXPECT_EQ(font.m_nAscent, o.Int("ascent"));
  EXPECT_EQ(font.m_nDescent, o.Int("descent"));
  // The oracle reports no StemV or missing width, so these are the parser's fixed values;
  // DefaultsWithoutHeaderKeys gets the same 80 and 0.
  EXPECT_EQ(font.m_nStemV, 80);
  EXPECT_EQ(font.m_nMissingWidth, 0);
  EXPECT_EQ(font.m_nEncoding, CPdfFont::ENCODING_WINANSI);

  // Expected flags: 1 for fixed pitch, 4 (symbolic) or 32 (nonsymbolic), and 0x40000 when Weight
  // is exactly "Bold". For these fonts only AdobeStandardEncoding counts as nonsymbolic.
  bool symbolic = o.Get("encoding") != "AdobeStandardEncoding";
  int flags = (o.Int("fixed") ? 1 : 0) | (symbolic ? 4 : 32) | (o.Get("weight") == "Bold" ? 0x40000 : 0);
  EXPECT_EQ(font.m_nFlags, flags);

  // One width for each code from 32 to 255, stored at index code - 32.
  ASSERT_EQ(font.m_aWidths.GetSize(), 224);
  // Expected width: the Windows-1252 character's Unicode value gives a glyph name, which is looked
  // up by name first and then by code under that Unicode value, else 0. For example, code 0x80 is
  // U+20AC, named "Euro", and is found by name.
  for (int code = 32; code < 256; ++code) {
    int unicode = Cp1252ToUnicodeValue(code);
    std::string name = CPdfAfmFont::GetGlyphName(unicode).GetString();
    int expected = 0;
    if (byName.count(name))
      expected = byName[name];
    else if (byCode.count(unicode))
      expected = byCode[unicode];
    EXPECT_EQ(font.m_aWidths[code - 32], expected) << GetParam() << " code " << code << " " << name;
  }
}

// Covers regular, bold, fixed pitch, italic, bold italic and symbol fonts.
INSTANTIATE_TEST_SUITE_P(Urw, UrwAfmTest,
                         ::testing::Values("NimbusSans-Regular", "NimbusSans-Bold", "NimbusMonoPS-Regular",
                                           "NimbusRoman-Italic", "C059-BdIta", "StandardSymbolsPS"));

// Fixed values checked on one real file, independent of the oracle.
TEST_F(AfmFontTest, NimbusSansKnownWidthsAndFlags) {
  CPdfAfmFont font;
  ASSERT_TRUE(font.ParseAfm((std::string(kUrwFolder) + "NimbusSans-Bold.afm").c_str()));
  EXPECT_EQ(font.m_strBaseFont, "NimbusSans-Bold");
  // Bold with a standard encoding and no fixed pitch: 32 | 0x40000.
  EXPECT_EQ(font.m_nFlags, 32 | 0x40000);
  EXPECT_EQ(font.GetCharWidth(' '), 278);
  EXPECT_EQ(font.GetCharWidth(160), 278);   // no-break space is named "space" too
  EXPECT_EQ(font.GetCharWidth(0x80), 556);  // Euro
}

// ---- rules of the parser ---------------------------------------------------------------------

TEST_F(AfmFontTest, MissingFileOrNoCharMetricsIsFalse) {
  // Fails on a missing file, on a file without a StartCharMetrics section, and on a NULL path.
  CPdfAfmFont font;
  EXPECT_FALSE(font.ParseAfm(dir_.file("none.afm").c_str()));
  EXPECT_FALSE(font.ParseAfm(WriteAfm("StartFontMetrics 2.0\nFontName X\nEndFontMetrics\n").c_str()));
  EXPECT_FALSE(font.ParseAfm(NULL));
}

// With no header keys every value is a default: a missing EncodingScheme reads as "FontSpecific".
// The range stays 32 to 255 even when only one character is defined.
TEST_F(AfmFontTest, DefaultsWithoutHeaderKeys) {
  CPdfAfmFont font;
  ASSERT_TRUE(font.ParseAfm(WriteAfm(Afm("", "C 65 ; WX 500 ; N A ;\n")).c_str()));
  EXPECT_EQ(font.m_rcFontBox.left, -50);
  EXPECT_EQ(font.m_rcFontBox.bottom, -200);
  EXPECT_EQ(font.m_rcFontBox.right, 1000);
  EXPECT_EQ(font.m_rcFontBox.top, 900);
  EXPECT_EQ(font.m_nCapHeight, 700);
  EXPECT_EQ(font.m_nAscent, 800);
  EXPECT_EQ(font.m_nDescent, -200);
  EXPECT_EQ(font.m_nStemV, 80);
  EXPECT_EQ(font.m_strEncodingScheme, "FontSpecific");
  EXPECT_EQ(font.m_nFlags, 4);  // FontSpecific is symbolic
  EXPECT_EQ(font.m_nFirstChar, 32);
  EXPECT_EQ(font.m_nLastChar, 255);
  EXPECT_EQ(font.m_nMissingWidth, 0);
  EXPECT_EQ(font.GetCharWidth('A'), 500);
  // A code without a record gets the missing width, 0.
  EXPECT_EQ(font.GetCharWidth('B'), 0);
}

// The header lines for one case and the values ParseAfm must read from them.
struct HeaderCase {
  const char* header;
  int left, bottom, right, top, italic, stemv;
};

class AfmHeaderTest : public AfmFontTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(AfmHeaderTest, HeaderValues) {
  const HeaderCase& c = GetParam();
  CPdfAfmFont font;
  ASSERT_TRUE(font.ParseAfm(WriteAfm(Afm(c.header, "")).c_str()));
  EXPECT_EQ(font.m_rcFontBox.left, c.left);
  EXPECT_EQ(font.m_rcFontBox.bottom, c.bottom);
  EXPECT_EQ(font.m_rcFontBox.right, c.right);
  EXPECT_EQ(font.m_rcFontBox.top, c.top);
  EXPECT_EQ(font.m_nItalicAngle, c.italic);
  EXPECT_EQ(font.m_nStemV, c.stemv);
}

// Numbers are cut toward zero, so ItalicAngle -12.5 gives -12 rather than -13.
INSTANTIATE_TEST_SUITE_P(Keys, AfmHeaderTest,
                         ::testing::Values(HeaderCase{"FontBBox -166 -225 1000 931\n", -166, -225, 1000, 931, 0, 80},
                                           // fewer fields: those a blank ends, in turn; top takes the rest
                                           HeaderCase{"FontBBox 10 20\n", 10, -200, 1000, 20, 0, 80},
                                           HeaderCase{"FontBBox 7\n", -50, -200, 1000, 7, 0, 80},
                                           HeaderCase{"ItalicAngle -12.5\nStdVW 88\n", -50, -200, 1000, 900, -12, 88},
                                           // keys compare exactly: these are ignored
                                           HeaderCase{"fontbbox 1 2 3 4\nItalicangle -9\n", -50, -200, 1000, 900, 0,
                                                      80}));

struct FlagsCase {
  const char* header;
  int flags;
};

class AfmFlagsTest : public AfmFontTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(AfmFlagsTest, Flags) {
  CPdfAfmFont font;
  ASSERT_TRUE(font.ParseAfm(WriteAfm(Afm(GetParam().header, "")).c_str()));
  EXPECT_EQ(font.m_nFlags, GetParam().flags) << GetParam().header;
}

// StandardEncoding counts as nonsymbolic, like AdobeStandardEncoding. IsFixedPitch is accepted in
// capitals and with surrounding blanks, but Weight must be exactly "Bold". A FontName ending in
// exactly "-Caps" or "SC" adds 0x20000; "SCx" and "-caps" do not.
INSTANTIATE_TEST_SUITE_P(
    Rules, AfmFlagsTest,
    ::testing::Values(FlagsCase{"EncodingScheme AdobeStandardEncoding\n", 32},
                      FlagsCase{"EncodingScheme StandardEncoding\n", 32}, FlagsCase{"EncodingScheme FontSpecific\n", 4},
                      FlagsCase{"EncodingScheme StandardEncoding\nIsFixedPitch  TRUE \n", 33},
                      FlagsCase{"EncodingScheme StandardEncoding\nIsFixedPitch false\n", 32},
                      FlagsCase{"EncodingScheme StandardEncoding\nWeight Bold\n", 32 | 0x40000},
                      FlagsCase{"EncodingScheme StandardEncoding\nWeight bold\n", 32},
                      FlagsCase{"EncodingScheme StandardEncoding\nFontName Garamond-Caps\n", 32 | 0x20000},
                      FlagsCase{"EncodingScheme StandardEncoding\nFontName GaramondSC\n", 32 | 0x20000},
                      FlagsCase{"EncodingScheme StandardEncoding\nFontName GaramondSCx\n", 32},
                      FlagsCase{"EncodingScheme StandardEncoding\nFontName Garamond-caps\n", 32}));

// Two records both named "A": the name map keeps only the later one (width 600), while the code
// map keeps both 65 and 66.
TEST_F(AfmFontTest, SameNameTwiceKeepsTheLaterRecordByNameAndBothByCode) {
  CPdfAfmFont font;
  ASSERT_TRUE(font.ParseAfm(
      WriteAfm(Afm("EncodingScheme AdobeStandardEncoding\n", "C 65 ; WX 500 ; N A ;\nC 66 ; WX 600 ; N A ;\n"))
          .c_str()));
  EXPECT_EQ(font.m_mapNameToMetrics.GetCount(), 1);
  EXPECT_EQ(font.m_mapCodeToMetrics.GetCount(), 2);
  // With a name, FindCharMetrics answers by name; an empty name falls back to the code.
  EXPECT_EQ(font.FindCharMetrics(65, "A"), 600);
  EXPECT_EQ(font.FindCharMetrics(65, ""), 500);
  EXPECT_EQ(font.GetCharWidth('A'), 600);
  EXPECT_EQ(font.GetCharWidth('B'), 600);  // "B" unknown by name, code 66 found
  // Parsing again frees the records (the sanitizer build checks each is freed once).
  ASSERT_TRUE(font.ParseAfm(WriteAfm(Afm("", "C 67 ; WX 700 ; N C ;\n")).c_str()));
  EXPECT_EQ(font.m_mapNameToMetrics.GetCount(), 1);
  // After the second parse the old records are gone, so 'A' has no width.
  EXPECT_EQ(font.GetCharWidth('A'), 0);
  EXPECT_EQ(font.GetCharWidth('C'), 700);
}

// Keys in a metrics line may come in any order, and B gives the glyph box.
TEST_F(AfmFontTest, CharMetricsFieldsAndLookups) {
  CPdfAfmFont font;
  ASSERT_TRUE(font.ParseAfm(WriteAfm(Afm("",
                                         "C 32 ; WX 250 ; N space ; B 0 0 0 0 ;\n"
                                         "\n"
                                         " C 33 ; WX 999 ; N exclam ;\n"  // first word empty: skipped
                                         "C -1 ; N bullet1 ; WX 410 ; B 10 -20 300 400 ;\n"
                                         "C 8226 ; WX 350 ; N round ;\n"
                                         "C 36 ;  N dollar ;\n"  // no width: 250
                                         "C 37 ; WX 111 ; N .notdef ;\n"))
                                .c_str()));
  EXPECT_EQ(font.GetCharWidth(' '), 250);
  EXPECT_EQ(font.GetCharWidth(160), 250);  // U+00A0 is "space"
  // Code 33 has no width because its line, which begins with a blank, was skipped.
  EXPECT_EQ(font.GetCharWidth('!'), 0);
  EXPECT_EQ(font.GetCharWidth('$'), 250);
  // ".notdef" is not found by name, although its record answers by code 37.
  EXPECT_EQ(font.FindCharMetrics(37, ".notdef"), 0);
  EXPECT_EQ(font.FindCharMetrics(37, ""), 111);
  // 149 is U+2022 "bullet": the AFM names it differently, so only the code
  // map with the Unicode value answers.
  EXPECT_EQ(font.GetCharWidth(149), 350);
  // "bullet1" has code -1, so it is stored only in the name map.
  void* p = nullptr;
  ASSERT_TRUE(font.m_mapNameToMetrics.Lookup("bullet1", p));
  const AFMCHARMETRICS* m = static_cast<const AFMCHARMETRICS*>(p);
  EXPECT_EQ(m->nCode, -1);
  EXPECT_EQ(m->nWidth, 410);
  EXPECT_EQ(m->rcBox.left, 10);
  EXPECT_EQ(m->rcBox.bottom, -20);
  EXPECT_EQ(m->rcBox.right, 300);
  EXPECT_EQ(m->rcBox.top, 400);
}

// No StartFontMetrics line is needed, and reading stops at EndCharMetrics, so the later record for
// B is never read.
TEST_F(AfmFontTest, CharMetricsStopAtEndCharMetrics) {
  CPdfAfmFont font;
  ASSERT_TRUE(font.ParseAfm(WriteAfm("StartCharMetrics 2\nC 65 ; WX 500 ; N A ;\nEndCharMetrics\n"
                                     "C 66 ; WX 600 ; N B ;\n")
                                .c_str()));
  EXPECT_EQ(font.GetCharWidth('A'), 500);
  EXPECT_EQ(font.GetCharWidth('B'), 0);
}

}  // namespace
