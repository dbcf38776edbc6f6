// PdfTtfFontTest.cpp - CPdfTtfFont: installed DejaVu and Liberation fonts
// against fontTools, small fixtures for the edge cases, damaged files, and
// the face-to-file look-up through the registry.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "FontTestSupport.h"
#include "PdfTtfFont.h"

using namespace fonttest;

namespace {

class TtfFontTest : public FontTest {
 protected:
  void SetFontsKey(const std::vector<REGISTRY_VALUE>& values) { ReplaceKey(kFontsKey, values); }
  static std::string Fixture(const std::string& name) { return DataPath(name + ".ttf"); }
};

// ---- installed fonts against fontTools ----------------------------------------------------

class InstalledTtfTest : public TtfFontTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(InstalledTtfTest, LoadMatchesFontTools) {
  CPdfTtfFont font;
  CString file;
  ASSERT_TRUE(font.FindFontFile(GetParam(), file)) << GetParam() << " is not installed";
  ASSERT_TRUE(font.Load(GetParam()));
  std::vector<OracleBlock> oracle = RunOracle("ttf_oracle.py", {file.GetString()});
  ASSERT_EQ(oracle.size(), 1u) << "fontTools could not read " << file;
  const OracleBlock& o = oracle[0];

  CString base(GetParam());
  base.Remove(' ');
  EXPECT_EQ(font.m_strBaseFont, base);
  EXPECT_EQ(font.m_nSubtype, CPdfFont::SUBTYPE_TRUETYPE);
  EXPECT_EQ(font.m_nEncoding, CPdfFont::ENCODING_WINANSI);
  EXPECT_EQ(font.m_nMissingWidth, o.Int("missing"));
  EXPECT_EQ(font.m_nAscent, o.Int("ascent"));
  EXPECT_EQ(font.m_nDescent, o.Int("descent"));
  EXPECT_EQ(font.m_nCapHeight, o.Int("capheight"));
  ExpectFontBox(font, o);
  EXPECT_EQ(font.m_nItalicAngle, o.Int("italic"));
  EXPECT_EQ(font.m_nFlags, o.Int("flags"));
  EXPECT_EQ(font.m_nStemV, 80);
  EXPECT_EQ(font.m_nFirstChar, 32);
  EXPECT_EQ(font.m_nLastChar, 255);
  ASSERT_EQ(font.m_aWidths.GetSize(), 224);
  for (int i = 0; i < 224; ++i) EXPECT_EQ(font.m_aWidths[i], o.Int("widths", i)) << GetParam() << " code " << i + 32;
}

INSTANTIATE_TEST_SUITE_P(Faces, InstalledTtfTest,
                         ::testing::Values("Arial", "Arial Bold", "Courier New", "Times New Roman Bold Italic",
                                           "Liberation Sans Italic", "DejaVu Sans", "DejaVu Sans Mono",
                                           "DejaVu Serif Italic", "DejaVu Sans Condensed Bold"));

TEST_F(TtfFontTest, ArialIsMetricCompatible) {
  // Liberation Sans keeps Arial's advance widths: "A" 1366/2048 em, space 569/2048.
  CPdfTtfFont font;
  ASSERT_TRUE(font.Load("Arial"));
  EXPECT_EQ(font.GetCharWidth('A'), 666);
  EXPECT_EQ(font.GetCharWidth(' '), 277);
  EXPECT_EQ(font.m_strBaseFont, "Arial");
  CPdfTtfFont mono;
  ASSERT_TRUE(mono.Load("Courier New"));
  EXPECT_EQ(mono.GetCharWidth('i'), 600);
  EXPECT_EQ(mono.GetCharWidth('W'), 600);
  EXPECT_EQ(mono.m_nFlags & CPdfFont::FLAG_FIXEDPITCH, CPdfFont::FLAG_FIXEDPITCH);
  EXPECT_EQ(mono.m_strBaseFont, "CourierNew");
}

// ---- fixtures -----------------------------------------------------------------------------

TEST_F(TtfFontTest, Units2048ScaleWithIntegerDivision) {
  CPdfTtfFont font;
  ASSERT_TRUE(font.ReadFontFile(Fixture("units2048").c_str()));
  EXPECT_EQ(font.m_nUnitsPerEm, 2048);
  EXPECT_EQ(font.GetCharWidth('A'), 556);  // 1139 * 1000 / 2048
  EXPECT_EQ(font.GetCharWidth('B'), 666);  // 666.99 truncated
  EXPECT_EQ(font.GetCharWidth(' '), 277);
  EXPECT_EQ(font.GetCharWidth(0x80), 666);  // 1252 byte 0x80 is U+20AC, mapped to "B"
  EXPECT_EQ(font.GetCharWidth('Z'), 0);     // no glyph
  EXPECT_EQ(font.m_nMissingWidth, 574);     // xAvgCharWidth 1176
  EXPECT_EQ(font.m_nAscent, 905);
  EXPECT_EQ(font.m_nDescent, -211);
  EXPECT_EQ(font.m_nCapHeight, 687);
  EXPECT_EQ(font.m_rcFontBox.left, -24);  // -50 * 1000 / 2048, toward zero
  EXPECT_EQ(font.m_rcFontBox.bottom, -97);
  EXPECT_EQ(font.m_rcFontBox.right, 537);
  EXPECT_EQ(font.m_rcFontBox.top, 878);
  EXPECT_EQ(font.m_nFlags, 32);
  // The Unicode cmap wins over the Macintosh one (which maps 'A' to "C").
  EXPECT_FALSE(font.m_mapUnicode.IsEmpty());
  EXPECT_FALSE(font.m_mapCode.IsEmpty());
}

TEST_F(TtfFontTest, GlyphsBeyondNumberOfHMetricsTakeTheLastWidth) {
  CPdfTtfFont font;
  ASSERT_TRUE(font.ReadFontFile(Fixture("units2048").c_str()));
  ASSERT_EQ(font.m_nNumberOfHMetrics, 5);  // seven glyphs, the last three of one width
  EXPECT_EQ(font.GetAdvanceWidth(4), 722);
  EXPECT_EQ(font.GetAdvanceWidth(5), 722);
  EXPECT_EQ(font.GetAdvanceWidth(6), 722);
  EXPECT_EQ(font.GetAdvanceWidth(60000), 722);
  EXPECT_EQ(font.GetCharWidth('E'), 722);  // glyph 6
  CPdfTtfFont empty;
  EXPECT_EQ(empty.GetAdvanceWidth(0), 0);
}

TEST_F(TtfFontTest, SymbolFontMapsF0xxToSingleBytes) {
  CPdfTtfFont font;
  ASSERT_TRUE(font.ReadFontFile(Fixture("symbol").c_str()));
  EXPECT_TRUE(font.m_bSymbol);
  EXPECT_TRUE(font.m_mapUnicode.IsEmpty());
  TTFGLYPH g;
  EXPECT_TRUE(font.m_mapCode.Lookup(0x20, g));
  EXPECT_TRUE(font.m_mapCode.Lookup(0xFF, g));
  EXPECT_FALSE(font.m_mapCode.Lookup(0xF020, g));
  EXPECT_EQ(font.GetCharWidth(' '), 250);
  EXPECT_EQ(font.GetCharWidth('a'), 631);
  EXPECT_EQ(font.GetCharWidth('b'), 549);
  EXPECT_EQ(font.GetCharWidth(0xFF), 686);
  EXPECT_EQ(font.GetCharWidth('A'), 0);
  EXPECT_EQ(font.m_nFlags, 4 | 0x40000);  // symbolic, bold
  EXPECT_EQ(font.m_nDescent, -250);       // a positive sTypoDescender is made negative
}

TEST_F(TtfFontTest, MacintoshOnlyFormat6ByByteValue) {
  CPdfTtfFont font;
  ASSERT_TRUE(font.ReadFontFile(Fixture("maconly6").c_str()));
  EXPECT_TRUE(font.m_mapUnicode.IsEmpty());
  EXPECT_EQ(font.m_nNumberOfHMetrics, 1);
  EXPECT_EQ(font.GetCharWidth('A'), 600);
  EXPECT_EQ(font.GetCharWidth(0x80), 600);  // Macintosh code 0x80, taken by byte
  EXPECT_EQ(font.GetCharWidth(0x81), 0);    // past the format 6 range
  EXPECT_EQ(font.m_nItalicAngle, -12);
  EXPECT_EQ(font.m_nFlags, 1 | 32 | 64);  // fixed pitch, italic
}

TEST_F(TtfFontTest, WithoutPostTableTheCaretGivesTheAngle) {
  CPdfTtfFont upright;
  ASSERT_TRUE(upright.ReadFontFile(Fixture("nopost").c_str()));
  EXPECT_EQ(upright.m_nItalicAngle, 0);
  EXPECT_FALSE(upright.m_bFixedPitch);
  EXPECT_EQ(upright.m_nCapHeight, 700);       // OS/2 version 1: 0.7 em
  EXPECT_EQ(upright.GetCharWidth('A'), 700);  // Macintosh format 0
  EXPECT_EQ(upright.GetCharWidth(' '), 300);
  EXPECT_EQ(upright.GetCharWidth('B'), 500);  // .notdef
  CPdfTtfFont slanted;
  ASSERT_TRUE(slanted.ReadFontFile(Fixture("nopostslanted").c_str()));
  EXPECT_EQ(slanted.m_nItalicAngle, -12);  // -atan2(213, 1000) = -12.02 degrees
}

// ---- damaged and foreign files ---------------------------------------------------------

struct DamageCase {
  const char* name;
  std::function<void(Bytes&)> edit;
  const char* reason;  // the end of the log line; NULL: not TrueType, nothing logged
  const char* base = "units2048";
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class TtfDamageTest : public TtfFontTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(TtfDamageTest, IsRejected) {
  Bytes b = testutil::ReadFile(Fixture(GetParam().base));
  ASSERT_GT(b.size(), 100u);
  GetParam().edit(b);
  std::string path = dir_.file("damaged.ttf");
  testutil::WriteFile(path, b);
  CPdfTtfFont font;
  EXPECT_FALSE(font.ReadFontFile(path.c_str()));
  if (GetParam().reason)
    EXPECT_TRUE(LogHas("CPdfTtfFont|error|damaged font file '" + path + "': " + GetParam().reason));
  else
    EXPECT_FALSE(LogHas("damaged font file"));
}

void SetTableLength(Bytes& b, const char* tag, unsigned long length) { PutU32BE(b, TableRecord(b, tag) + 12, length); }

INSTANTIATE_TEST_SUITE_P(
    Cases, TtfDamageTest,
    ::testing::Values(
        DamageCase{"Truncated8", [](Bytes& b) { b.resize(8); }, "shorter than the offset table"},
        DamageCase{"TruncatedHalf", [](Bytes& b) { b.resize(b.size() / 2); }, "a table lies outside the file"},
        DamageCase{"NumTablesHuge", [](Bytes& b) { PutU16BE(b, 4, 0xFFFF); }, "table directory runs past the end"},
        DamageCase{"TableOffsetOutside", [](Bytes& b) { PutU32BE(b, TableRecord(b, "head") + 8, 0xFFFFFF00); },
                   "a table lies outside the file"},
        DamageCase{"TableLengthOutside", [](Bytes& b) { SetTableLength(b, "glyf", 0x7FFFFFFF); },
                   "a table lies outside the file"},
        DamageCase{"HeadShort", [](Bytes& b) { SetTableLength(b, "head", 20); }, "head table too short"},
        DamageCase{"UnitsPerEmZero", [](Bytes& b) { PutU16BE(b, TableOffset(b, "head") + 18, 0); }, "unitsPerEm is 0"},
        DamageCase{"HheaShort", [](Bytes& b) { SetTableLength(b, "hhea", 30); }, "hhea table too short"},
        DamageCase{"NumberOfHMetricsZero", [](Bytes& b) { PutU16BE(b, TableOffset(b, "hhea") + 34, 0); },
                   "numberOfHMetrics is 0"},
        DamageCase{"NumberOfHMetricsHuge", [](Bytes& b) { PutU16BE(b, TableOffset(b, "hhea") + 34, 0xFFFF); },
                   "hmtx table shorter than numberOfHMetrics"},
        DamageCase{"Os2Version0Short", [](Bytes& b) { SetTableLength(b, "OS/2", 68); }, "OS/2 table too short"},
        DamageCase{"Os2TooShortForVersion", [](Bytes& b) { SetTableLength(b, "OS/2", 80); },
                   "OS/2 table too short for its version"},
        DamageCase{"PostShort", [](Bytes& b) { SetTableLength(b, "post", 8); }, "post table too short"},
        DamageCase{"CmapRecordsHuge", [](Bytes& b) { PutU16BE(b, TableOffset(b, "cmap") + 2, 0xFFFF); },
                   "cmap encoding records run past the table"},
        DamageCase{"CmapSubtableOutside", [](Bytes& b) { PutU32BE(b, TableOffset(b, "cmap") + 4 + 4, 0x00FFFFFF); },
                   "cmap subtable outside the cmap table"},
        DamageCase{"Format4SegmentsHuge", [](Bytes& b) { PutU16BE(b, CmapSubtable(b, 3, 1) + 6, 0xFFFE); },
                   "cmap subtable of format 4 is damaged"},
        DamageCase{"Format4OverlappingSegments",
                   [](Bytes& b) {
                     size_t sub = CmapSubtable(b, 3, 1);
                     unsigned segs = GetU16BE(b, sub + 6) / 2;
                     for (unsigned i = 0; i + 1 < segs; ++i) {
                       PutU16BE(b, sub + 14 + 2 * i, 0xFFFE);        // endCode
                       PutU16BE(b, sub + 16 + 2 * segs + 2 * i, 0);  // startCode
                     }
                   },
                   "cmap subtable of format 4 is damaged"},
        DamageCase{"Format6EntriesHuge", [](Bytes& b) { PutU16BE(b, CmapSubtable(b, 1, 0) + 8, 0xFFFF); },
                   "cmap subtable of format 6 is damaged"},
        DamageCase{"Format0Short", [](Bytes& b) { SetTableLength(b, "cmap", 100); },
                   "cmap subtable of format 0 is damaged", "nopost"},
        DamageCase{"NotTrueType", [](Bytes& b) { b.replace(0, 4, "OTTO"); }, nullptr},
        DamageCase{"Collection", [](Bytes& b) { b.replace(0, 4, "ttcf"); }, nullptr},
        DamageCase{"RequiredTableMissing", [](Bytes& b) { b.replace(TableRecord(b, "hmtx"), 4, "xxxx"); }, nullptr}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(TtfFontTest, Format4WithAShortLengthFieldSkipsGlyphsOutsideIt) {
  // The fixture's codes A-D take their glyphs from the glyph index array,
  // each glyph of its own width. A length that ends the subtable after the
  // array's first two entries leaves C and D out instead of reading their
  // entries past the end; A, B and the space (no array) keep theirs.
  const std::string intact = Fixture("rangeoffset");
  std::vector<OracleBlock> oracle = RunOracle("ttf_oracle.py", {intact});
  ASSERT_EQ(oracle.size(), 1u) << "fontTools could not read " << intact;
  const auto fontToolsWidth = [&](int code) { return oracle[0].Int("widths", code - 32); };
  CPdfTtfFont whole;
  ASSERT_TRUE(whole.ReadFontFile(intact.c_str()));
  for (int code : {' ', 'A', 'B', 'C', 'D'}) {
    ASSERT_GT(fontToolsWidth(code), 0) << code;
    EXPECT_EQ(whole.GetCharWidth(code), fontToolsWidth(code)) << code;
  }

  Bytes b = testutil::ReadFile(intact);
  size_t sub = CmapSubtable(b, 3, 1);
  unsigned segs = GetU16BE(b, sub + 6) / 2;
  ASSERT_EQ(GetU16BE(b, sub + 2), 16 + 8 * segs + 8);  // four entries in the array
  PutU16BE(b, sub + 2, 16 + 8 * segs + 4);             // two of them left
  std::string path = dir_.file("short-length.ttf");
  testutil::WriteFile(path, b);
  CPdfTtfFont font;
  ASSERT_TRUE(font.ReadFontFile(path.c_str()));
  TTFGLYPH g;
  for (int code : {' ', 'A', 'B'}) {
    EXPECT_TRUE(font.m_mapUnicode.Lookup(code, g)) << code;
    EXPECT_EQ(font.GetCharWidth(code), fontToolsWidth(code)) << code;
  }
  for (int code : {'C', 'D'}) {
    EXPECT_FALSE(font.m_mapUnicode.Lookup(code, g)) << code << " read from beyond the subtable";
    EXPECT_EQ(font.GetCharWidth(code), 0) << code;
  }
}

TEST_F(TtfFontTest, FileErrorsAreLoggedWithTheSystemError) {
  CPdfTtfFont font;
  std::string missing = dir_.file("none.ttf");
  EXPECT_FALSE(font.ReadFontFile(missing.c_str()));
  EXPECT_TRUE(LogHas("CPdfTtfFont|error|failed to open file '" + missing + "'"));
  EXPECT_TRUE(LogHas("CPdfTtfFont|error|lastError [2] '"));

  std::string empty = dir_.file("empty.ttf");
  testutil::WriteFile(empty, "");
  EXPECT_FALSE(font.ReadFontFile(empty.c_str()));
  EXPECT_TRUE(LogHas("CPdfTtfFont|error|CreateFileMapping failed"));
  EXPECT_TRUE(LogHas("CPdfTtfFont|error|lastError [1006] '"));
}

// ---- the face-to-file look-up ----------------------------------------------------------------

TEST_F(TtfFontTest, FindFontFileCutsTheRegistrySuffix) {
  std::string longName(300, 'x');
  SetFontsKey({RegMakeStringValue("Arial Bold (TrueType)", "arialbd.ttf"), RegMakeStringValue("Symbol", "symbol.ttf"),
               RegMakeStringValue(longName + " (TrueType)", "long.ttf"),  // too long for the buffer: passed over
               RegMakeStringValue("(Odd) Face", "odd.ttf"), RegMakeStringValue("Face (A) (TrueType)", "facea.ttf"),
               RegMakeStringValue("  Spaced Face   (TrueType)", "spaced.ttf")});
  CPdfTtfFont font;
  CString file;
  EXPECT_TRUE(font.FindFontFile("Arial Bold", file));
  EXPECT_EQ(file, "arialbd.ttf");
  EXPECT_TRUE(font.FindFontFile("Symbol", file));
  EXPECT_EQ(file, "symbol.ttf");
  EXPECT_TRUE(font.FindFontFile("(Odd) Face", file));
  EXPECT_EQ(file, "odd.ttf");
  EXPECT_TRUE(font.FindFontFile("Face (A)", file));
  EXPECT_EQ(file, "facea.ttf");
  EXPECT_TRUE(font.FindFontFile("Spaced Face", file));
  EXPECT_FALSE(font.FindFontFile("Arial Bold (TrueType)", file));
  EXPECT_FALSE(font.FindFontFile("arial bold", file));  // exact match
  EXPECT_FALSE(font.FindFontFile("", file));
  EXPECT_TRUE(LogHas("CPdfTtfFont|trace|Windows Version=Windows 7"));
  EXPECT_EQ(g_mapTrueTypeFontFiles.GetCount(), 5);
}

TEST_F(TtfFontTest, FontsKeyThatCannotBeOpenedIsLogged) {
  RemoveKey(kFontsKey);
  CPdfTtfFont font;
  CString file;
  EXPECT_FALSE(font.FindFontFile("Arial", file));
  EXPECT_FALSE(font.Load("Arial"));
  EXPECT_TRUE(LogHas("CPdfTtfFont|error|RegOpenKeyEx failed subkey='" + std::string(kFontsKey) + "'"));
  EXPECT_TRUE(g_mapTrueTypeFontFiles.IsEmpty());
}

TEST_F(TtfFontTest, RelativeFileNamesAreTakenInTheFontsFolder) {
  std::string folder = FontsFolder();
  testutil::WriteFile(folder + "/fixture.ttf", testutil::ReadFile(Fixture("units2048")));
  SetFontsKey({RegMakeStringValue("Test Face (TrueType)", "fixture.ttf"),
               RegMakeStringValue("Absolute Face (TrueType)", Fixture("symbol"))});
  CPdfTtfFont font;
  ASSERT_TRUE(font.Load("Test Face"));
  EXPECT_EQ(font.m_strBaseFont, "TestFace");
  EXPECT_EQ(font.GetCharWidth('A'), 556);
  ASSERT_TRUE(font.Load("Absolute Face"));
  EXPECT_EQ(font.GetCharWidth('a'), 631);
  EXPECT_FALSE(font.Load("Other Face"));
  EXPECT_EQ(font.m_strBaseFont, "OtherFace");
  EXPECT_FALSE(LogHas("could not get fontPath"));
}

// Every export loaded each face from its file again (open, map, tables,
// glyph maps). An installed font file is read once and its metrics taken
// from memory while it keeps its size and modification time.
std::string g_countedPath;
int g_countedOpens = 0;
int CountOpens(LPCSTR operation, LPCSTR path) {
  if (std::string(operation) == "open" && g_countedPath == path) ++g_countedOpens;
  return 0;
}

void ExpectSameMetrics(const CPdfTtfFont& a, const CPdfTtfFont& b) {
  EXPECT_EQ(a.m_nUnitsPerEm, b.m_nUnitsPerEm);
  EXPECT_EQ(a.m_nXMin, b.m_nXMin);
  EXPECT_EQ(a.m_nYMin, b.m_nYMin);
  EXPECT_EQ(a.m_nXMax, b.m_nXMax);
  EXPECT_EQ(a.m_nYMax, b.m_nYMax);
  EXPECT_EQ(a.m_nMacStyle, b.m_nMacStyle);
  EXPECT_EQ(a.m_nCaretSlopeRise, b.m_nCaretSlopeRise);
  EXPECT_EQ(a.m_nCaretSlopeRun, b.m_nCaretSlopeRun);
  EXPECT_EQ(a.m_nNumberOfHMetrics, b.m_nNumberOfHMetrics);
  EXPECT_EQ(a.m_nOs2Version, b.m_nOs2Version);
  EXPECT_EQ(a.m_nAvgCharWidth, b.m_nAvgCharWidth);
  EXPECT_EQ(a.m_nTypoAscender, b.m_nTypoAscender);
  EXPECT_EQ(a.m_nTypoDescender, b.m_nTypoDescender);
  EXPECT_EQ(a.m_nCapHeightUnits, b.m_nCapHeightUnits);
  EXPECT_EQ(a.m_bFixedPitch, b.m_bFixedPitch);
  EXPECT_EQ(a.m_bSymbol, b.m_bSymbol);
  EXPECT_EQ(a.m_nFirstChar, b.m_nFirstChar);
  EXPECT_EQ(a.m_nLastChar, b.m_nLastChar);
  ASSERT_EQ(a.m_aWidths.GetSize(), b.m_aWidths.GetSize());
  for (INT_PTR i = 0; i < a.m_aWidths.GetSize(); ++i) EXPECT_EQ(a.m_aWidths[i], b.m_aWidths[i]);
  EXPECT_EQ(a.m_nEncoding, b.m_nEncoding);
  EXPECT_EQ(a.m_nFlags, b.m_nFlags);
  EXPECT_EQ(a.m_rcFontBox, b.m_rcFontBox);
  EXPECT_EQ(a.m_nStemV, b.m_nStemV);
  EXPECT_EQ(a.m_nItalicAngle, b.m_nItalicAngle);
  EXPECT_EQ(a.m_nCapHeight, b.m_nCapHeight);
  EXPECT_EQ(a.m_nAscent, b.m_nAscent);
  EXPECT_EQ(a.m_nDescent, b.m_nDescent);
  EXPECT_EQ(a.m_nMissingWidth, b.m_nMissingWidth);
}

TEST_F(TtfFontTest, AnInstalledFontFileIsReadOnceUntilItChanges) {
  const std::string path = FontsFolder() + "/cached.ttf";
  Bytes units2048 = testutil::ReadFile(Fixture("units2048"));
  testutil::WriteFile(path, units2048);
  SetFontsKey({RegMakeStringValue("Cached Face (TrueType)", "cached.ttf"),
               RegMakeStringValue("Same File (TrueType)", path.c_str())});
  g_countedPath = path;
  g_countedOpens = 0;
  PFN_FILE_FAULT_HOOK previous = CFile::SetFaultHook(CountOpens);

  CPdfTtfFont first, second, other;
  ASSERT_TRUE(first.Load("Cached Face"));
  ASSERT_TRUE(second.Load("Cached Face"));
  ASSERT_TRUE(other.Load("Same File"));
  EXPECT_EQ(g_countedOpens, 1);
  EXPECT_EQ(second.m_strBaseFont, "CachedFace");
  EXPECT_EQ(other.m_strBaseFont, "SameFile") << "the names are the face's own";
  EXPECT_EQ(second.GetCharWidth('A'), 556);
  CPdfTtfFont read;
  ASSERT_TRUE(read.ReadFontFile(path.c_str()));
  ExpectSameMetrics(second, read);

  // Another font of another size, then the first one with another unitsPerEm
  // (the same size) and a later modification time.
  testutil::WriteFile(path, testutil::ReadFile(Fixture("symbol")));
  CPdfTtfFont replaced;
  ASSERT_TRUE(replaced.Load("Cached Face"));
  EXPECT_EQ(replaced.GetCharWidth('a'), 631);
  PutU16BE(units2048, TableOffset(units2048, "head") + 18, 1024);
  testutil::WriteFile(path, units2048);
  namespace fs = std::filesystem;
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
  const int nOpens = g_countedOpens;
  CPdfTtfFont rescaled;
  ASSERT_TRUE(rescaled.Load("Cached Face"));
  EXPECT_EQ(g_countedOpens, nOpens + 1);
  EXPECT_EQ(rescaled.m_nUnitsPerEm, 1024);
  CFile::SetFaultHook(previous);
}

TEST_F(TtfFontTest, EnumFontRegistryValuesWalksTheRememberedKey) {
  SetFontsKey({RegMakeStringValue("One (TrueType)", "one.ttf"), RegMakeStringValue("Two (TrueType)", "two.ttf")});
  char name[259], data[259];
  EXPECT_EQ(CPdfTtfFont::EnumFontRegistryValues(HKEY_LOCAL_MACHINE, kFontsKey, name, data), ERROR_SUCCESS);
  EXPECT_STREQ(name, "One (TrueType)");
  EXPECT_STREQ(data, "one.ttf");
  EXPECT_EQ(CPdfTtfFont::EnumFontRegistryValues(NULL, "", name, data), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Two (TrueType)");
  EXPECT_EQ(CPdfTtfFont::EnumFontRegistryValues(NULL, "", name, data), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(CPdfTtfFont::EnumFontRegistryValues(NULL, NULL, NULL, NULL), ERROR_SUCCESS);
  EXPECT_EQ(CPdfTtfFont::EnumFontRegistryValues(NULL, "", name, data), ERROR_INVALID_HANDLE);
  EXPECT_EQ(CPdfTtfFont::EnumFontRegistryValues(HKEY_LOCAL_MACHINE, "Software\\NoSuchKey", name, data),
            ERROR_FILE_NOT_FOUND);
}

TEST(PdfTtfFontVersion, AnswersAsWindows7) {
  char name[64];
  int code = -1;
  ASSERT_TRUE(CPdfTtfFont::GetWindowsVersion(name, sizeof name, code));
  EXPECT_STREQ(name, "Windows 7");
  EXPECT_EQ(code, 106);
  char shortBuffer[8];
  ASSERT_TRUE(CPdfTtfFont::GetWindowsVersion(shortBuffer, sizeof shortBuffer, code));
  EXPECT_STREQ(shortBuffer, "Windows");
}

}  // namespace
