// PdfPfmFontTest.cpp - CPdfPfmFont: PFM files made by fontforge from the
// URW Type 1 fonts, converted and compared with the AFM files those fonts
// come with (read by fontTools); damaged PFM files; finding a PFM file by
// PostScript name through the registry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "FontTestSupport.h"
#include "PdfPfmFont.h"

using namespace fonttest;

namespace {

// The oracle's reading of an AFM file: widths by glyph name, kerning amounts by (left, right) name
// pair, and the raw block.
struct UrwAfm {
  std::map<std::string, int> byName;
  std::map<std::pair<std::string, std::string>, int> kerning;
  OracleBlock block;
};

// If the oracle does not return exactly one block, the maps stay empty; callers assert that they
// are filled.
UrwAfm ReadUrwAfm(const std::string& font) {
  UrwAfm afm;
  std::vector<OracleBlock> blocks = RunOracle("afm_oracle.py", {std::string(kUrwFolder) + font + ".afm"});
  if (blocks.size() != 1) return afm;
  afm.block = blocks[0];
  for (const auto& r : afm.block.repeated) {
    if (r[0] == "name") afm.byName[r[1]] = std::atoi(r[2].c_str());
    // "kern" rows are (kind, left name, right name, amount).
    if (r[0] == "kern") afm.kerning[std::make_pair(r[1], r[2])] = std::atoi(r[3].c_str());
  }
  return afm;
}

class PfmFontTest : public FontTest {
 protected:
  // Replaces the values of the registry key kType1Key with the given ones.
  void SetType1Key(const std::vector<REGISTRY_VALUE>& values) { ReplaceKey(kType1Key, values); }
  // Path of a PFM test file with the same base name as the font.
  static std::string Pfm(const std::string& name) { return DataPath(name + ".pfm"); }
  // The AFM text of a PFM file (empty, with a failure, when it is rejected).
  CString AfmText(const std::string& pfmPath) {
    CPdfPfmFont font;
    CString afm;
    EXPECT_TRUE(font.ConvertPfmToAfmText(pfmPath.c_str(), afm)) << pfmPath;
    return afm;
  }
  static std::vector<std::string> Lines(const CString& text) { return testutil::SplitLines(text.GetString()); }
  // Compares whole lines exactly, so trailing blanks matter.
  static bool HasLine(const CString& text, const std::string& line) {
    for (const std::string& l : Lines(text))
      if (l == line) return true;
    return false;
  }
};

// ---- fontforge PFM files against the fonts' own AFM files -----------------------------------

struct ConvertCase {
  const char* font;
  int flags;
  int italic;
};
// Names each case in test output by its font.
void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.font; }

class PfmConvertTest : public PfmFontTest, public ::testing::WithParamInterface<ConvertCase> {};

// Converts the PFM file and compares the result with ParseAfm's reading of the font's own AFM
// file.
TEST_P(PfmConvertTest, WidthsMatchTheFontsAfm) {
  const ConvertCase& c = GetParam();
  CPdfAfmFont reference;
  ASSERT_TRUE(reference.ParseAfm((std::string(kUrwFolder) + c.font + ".afm").c_str()));
  CPdfPfmFont font;
  ASSERT_TRUE(font.ConvertPfmToAfm(Pfm(c.font).c_str()));

  EXPECT_EQ(font.m_strBaseFont, c.font);
  EXPECT_EQ(font.m_nSubtype, CPdfFont::SUBTYPE_TYPE1);
  EXPECT_EQ(font.m_nFlags, c.flags);
  EXPECT_EQ(font.m_nItalicAngle, c.italic);
  // Symbolic fonts get no glyph names, so every code is checked against the reference's record for
  // the same code.
  if (c.flags & CPdfFont::FLAG_SYMBOLIC) {
    // Without glyph names a code is looked up as its Unicode value: the
    // glyph the AFM file puts at that code, none for 128-159.
    for (int code = 32; code < 256; ++code) {
      int unicode = Cp1252ToUnicodeValue(code);
      int expected = reference.FindCharMetrics(unicode, "");
      EXPECT_EQ(font.GetCharWidth(code), expected) << c.font << " code " << code;
    }
    return;
  }
  // CapHeight is compared only for nonsymbolic fonts.
  EXPECT_EQ(font.m_nCapHeight, reference.m_nCapHeight);
  // Codes whose glyph the Windows name table names otherwise than the glyph
  // list does (W80 Euro, W83 florin, asciicircum for circumflex, W8e Zcaron,
  // bullet1, asciitilde for tilde, W9e zcaron, overbar for macron) have no
  // width in a font converted from a PFM file.
  const std::set<int> renamed = {128, 131, 136, 142, 149, 152, 158, 175};
  // Each renamed code must be empty after conversion and must have a width in the reference; every
  // other code must match exactly.
  for (int code = 32; code < 256; ++code) {
    if (renamed.count(code)) {
      EXPECT_EQ(font.GetCharWidth(code), 0) << c.font << " code " << code;
      EXPECT_NE(reference.GetCharWidth(code), 0) << c.font << " code " << code;
    } else {
      EXPECT_EQ(font.GetCharWidth(code), reference.GetCharWidth(code)) << c.font << " code " << code;
    }
  }
}

// Expected flags and italic angles: 1 | 32 for the monospaced font, -12 for the italic, 4 for the
// symbol font.
INSTANTIATE_TEST_SUITE_P(Urw, PfmConvertTest,
                         ::testing::Values(ConvertCase{"NimbusSans-Regular", 32, 0},
                                           ConvertCase{"NimbusSans-Bold", 32 | 0x40000, 0},
                                           ConvertCase{"NimbusMonoPS-Regular", 1 | 32, 0},
                                           ConvertCase{"NimbusRoman-Italic", 32, -12},
                                           ConvertCase{"StandardSymbolsPS", 4, 0}));

// The AFM text starts with ten header lines in a fixed order.
TEST_F(PfmFontTest, AfmTextOfNimbusSans) {
  UrwAfm urw = ReadUrwAfm("NimbusSans-Regular");
  ASSERT_FALSE(urw.byName.empty());
  CString afm = AfmText(Pfm("NimbusSans-Regular"));
  std::vector<std::string> lines = Lines(afm);
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[0], "StartFontMetrics 2.0");
  // The notice field is 60 bytes without a terminator here: all 60 are taken.
  EXPECT_EQ(lines[1], "Comment " + std::string("Copyright (URW)++,Copyright 2014 by (URW)++ Design & Development", 60));
  EXPECT_EQ(lines[2], "FontName NimbusSans-Regular");
  EXPECT_EQ(lines[3], "EncodingScheme AdobeStandardEncoding");
  EXPECT_EQ(lines[4], "FullName NimbusSans Regular");
  EXPECT_EQ(lines[5], "FamilyName Nimbus Sans");
  EXPECT_EQ(lines[6], "Weight Medium");
  EXPECT_EQ(lines[7], "ItalicAngle 0");
  EXPECT_EQ(lines[8], "IsFixedPitch false");
  // Only the start of the box is checked, up to its left value of -100.
  EXPECT_EQ(lines[9].compare(0, 14, "FontBBox -100 "), 0) << lines[9];
  EXPECT_TRUE(HasLine(afm, "CapHeight 729"));
  EXPECT_TRUE(HasLine(afm, "StartCharMetrics 224"));
  EXPECT_TRUE(HasLine(afm, "C 32 ; WX 278 ; N space ;"));
  // Codes are written in standard encoding, not Windows: Windows 39, "quotesingle", goes out as
  // 169.
  EXPECT_TRUE(HasLine(afm, "C 169 ; WX " + std::to_string(urw.byName["quotesingle"]) + " ; N quotesingle ;"));
  // 94 and 136 are both "asciicircum": 136 goes out under standard code 94,
  // 94 itself without a code.
  EXPECT_TRUE(HasLine(afm, "C 94 ; WX " + std::to_string(urw.byName["circumflex"]) + " ; N asciicircum ;"));
  EXPECT_TRUE(HasLine(afm, "C -1 ; WX " + std::to_string(urw.byName["asciicircum"]) + " ; N asciicircum ;"));
  // Glyphs without a standard code go out as C -1 under their Windows names: W80 carries the Euro
  // width and reqspace carries the space width.
  EXPECT_TRUE(HasLine(afm, "C -1 ; WX " + std::to_string(urw.byName["Euro"]) + " ; N W80 ;"));
  EXPECT_TRUE(HasLine(afm, "C -1 ; WX " + std::to_string(urw.byName["space"]) + " ; N reqspace ;"));
  EXPECT_EQ(lines.back(), "EndFontMetrics");
}

// Every KPX line has a nonzero amount, their number equals StartKernPairs, and more than 400 of
// them match the oracle's amounts by name pair.
TEST_F(PfmFontTest, KerningPairsMatchTheFontsAfm) {
  UrwAfm urw = ReadUrwAfm("NimbusSans-Regular");
  ASSERT_FALSE(urw.kerning.empty());
  CString afm = AfmText(Pfm("NimbusSans-Regular"));
  int declared = -1, pairs = 0, compared = 0;
  for (const std::string& l : Lines(afm)) {
    // 15 is the length of "StartKernPairs ".
    if (l.compare(0, 15, "StartKernPairs ") == 0) declared = std::atoi(l.c_str() + 15);
    if (l.compare(0, 4, "KPX ") != 0) continue;
    ++pairs;
    std::istringstream words(l.substr(4));
    std::string left, right;
    int amount = 0;
    words >> left >> right >> amount;
    EXPECT_NE(amount, 0) << l;
    auto it = urw.kerning.find(std::make_pair(left, right));
    if (it == urw.kerning.end()) continue;  // a Windows-only name (W.., bullet1, ...)
    EXPECT_EQ(amount, it->second) << l;
    ++compared;
  }
  EXPECT_EQ(declared, pairs);
  EXPECT_GT(compared, 400);
  EXPECT_TRUE(HasLine(afm, "EndKernPairs"));
  EXPECT_TRUE(HasLine(afm, "EndKernData"));
}

TEST_F(PfmFontTest, SymbolFontHasNoNamesAndIsFontSpecific) {
  CString afm = AfmText(Pfm("StandardSymbolsPS"));
  EXPECT_TRUE(HasLine(afm, "EncodingScheme FontSpecific"));
  EXPECT_TRUE(HasLine(afm, "C 32 ; WX 250 ;"));
  for (const std::string& l : Lines(afm)) {
    if (l.compare(0, 2, "C ") == 0) {
      EXPECT_EQ(l.find(" ; N "), std::string::npos) << l;
    }
  }
}

// Offset 131 holds the kerning table's offset. The table is a 16-bit count followed by 4-byte
// pairs, and the second word of each pair is the amount. With every amount set to 0, the whole
// kerning section is left out, while the metrics remain.
TEST_F(PfmFontTest, KerningTableOfZerosWritesNoKerning) {
  Bytes b = testutil::ReadFile(Pfm("NimbusSans-Regular"));
  size_t table = GetU32LE(b, 131);
  unsigned count = GetU16LE(b, table);
  for (unsigned i = 0; i < count; ++i) PutU16LE(b, table + 2 + 4 * i + 2, 0);
  std::string path = dir_.file("zero-kerning.pfm");
  testutil::WriteFile(path, b);
  CString afm = AfmText(path);
  EXPECT_NE(afm.Find("StartCharMetrics"), -1);
  EXPECT_EQ(afm.Find("StartKernData"), -1);
  EXPECT_EQ(afm.Find("KPX"), -1);
}

// After conversion no .afm file is left in the counted folder, and none named "_Temporary.afm" in
// the working directory.
TEST_F(PfmFontTest, TemporaryAfmFileIsRemoved) {
  CPdfPfmFont font;
  ASSERT_TRUE(font.ConvertPfmToAfm(Pfm("NimbusSans-Regular").c_str()));
  EXPECT_EQ(CountFiles("afm"), 0);
  EXPECT_NE(access("_Temporary.afm", F_OK), 0);
}

// The PostScript name is read at the offset stored at byte 139. A missing file, or a name without
// its terminator, gives "".
TEST_F(PfmFontTest, ReadersAndWriters) {
  EXPECT_EQ(CPdfPfmFont::ReadPostScriptName(Pfm("NimbusMonoPS-Regular").c_str()), "NimbusMonoPS-Regular");
  EXPECT_EQ(CPdfPfmFont::ReadPostScriptName(dir_.file("none.pfm").c_str()), "");
  Bytes b = testutil::ReadFile(Pfm("NimbusMonoPS-Regular"));
  // Keeps only four bytes of the name, so the file ends before any terminator.
  b.resize(GetU32LE(b, 139) + 4);  // the name cut before its terminator
  testutil::WriteFile(dir_.file("cut.pfm"), b);
  EXPECT_EQ(CPdfPfmFont::ReadPostScriptName(dir_.file("cut.pfm").c_str()), "");

  // Layout: "ab" with a terminator, the three bytes "cde", the word 0x1234 and the dword
  // 0x12345678 in little-endian order, then "xy" without a terminator.
  const BYTE data[] = {'a', 'b', 0, 'c', 'd', 'e', 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 'x', 'y'};
  PFMREADER r;
  r.pData = data;
  r.nSize = sizeof data;
  // A length of 0 reads up to a terminator and steps past it; a length of 3 takes exactly three
  // bytes.
  EXPECT_EQ(CPdfPfmFont::ReadString(r, 0), "ab");
  EXPECT_EQ(CPdfPfmFont::ReadString(r, 3), "cde");  // a full field without a terminator
  EXPECT_EQ(CPdfPfmFont::ReadWord(r), 0x1234);
  EXPECT_EQ(CPdfPfmFont::ReadDword(r), 0x12345678u);
  EXPECT_FALSE(r.bOverrun);
  // "xy" runs past the end, so the result is "" and bOverrun is set; after that ReadByte gives 0.
  EXPECT_EQ(CPdfPfmFont::ReadString(r, 0), "");  // runs to the end
  EXPECT_TRUE(r.bOverrun);
  EXPECT_EQ(CPdfPfmFont::ReadByte(r), 0);

  CString afm;
  // WriteAfmNumber appends a blank and the number. WriteAfmCharMetrics appends a whole line and
  // leaves out " N name ;" when the name is empty.
  CPdfPfmFont::WriteAfmNumber(afm, -5);
  CPdfPfmFont::WriteAfmCharMetrics(afm, 65, 500, "A");
  CPdfPfmFont::WriteAfmCharMetrics(afm, -1, 250, "");
  EXPECT_EQ(afm, " -5C 65 ; WX 500 ; N A ;\nC -1 ; WX 250 ;\n");
}

// ---- damaged PFM files -----------------------------------------------------------------------

struct PfmDamageCase {
  // One way to damage the file, named for the test output, with the end of the error line it must
  // log.
  const char* name;
  std::function<void(Bytes&)> edit;
  const char* reason;  // the end of the log line
};
void PrintTo(const PfmDamageCase& c, std::ostream* os) { *os << c.name; }

class PfmDamageTest : public PfmFontTest, public ::testing::WithParamInterface<PfmDamageCase> {};

TEST_P(PfmDamageTest, IsRejectedAndLeavesNoTemporaryFile) {
  Bytes b = testutil::ReadFile(Pfm("NimbusSans-Regular"));
  // The stored size at offset 2 equals the length of the undamaged file, so only the edit makes
  // the file bad.
  ASSERT_EQ(b.size(), GetU32LE(b, 2));
  GetParam().edit(b);
  std::string path = dir_.file("damaged.pfm");
  testutil::WriteFile(path, b);
  CPdfPfmFont font;
  EXPECT_FALSE(font.ConvertPfmToAfm(path.c_str()));
  EXPECT_TRUE(LogHas("CPdfPfmFont|error|damaged PFM file '" + path + "': " + GetParam().reason));
  EXPECT_EQ(CountFiles("afm"), 0);
}

// Keeps the stored size equal to the file's length after a change of length.
void FixSize(Bytes& b) { PutU32LE(b, 2, b.size()); }
// Makes the last byte part of an unterminated text.
void EndWithText(Bytes& b) { b.back() = 'X'; }

// The edits show where each field lies: size at 2, first and last character at bytes 95 and 96,
// face name offset at 105, extension size at 117, and the offsets of the extended metrics (119),
// width table (123), kerning table (131) and driver information (139).
INSTANTIATE_TEST_SUITE_P(
    Cases, PfmDamageTest,
    ::testing::Values(
        PfmDamageCase{"StoredSizeDiffers", [](Bytes& b) { PutU32LE(b, 2, b.size() + 1); }, "stored size differs"},
        PfmDamageCase{"ShorterThanHeader",
                      [](Bytes& b) {
                        // FixSize keeps the size check passing, so the failure comes from the
                        // header length check.
                        b.resize(100);
                        FixSize(b);
                      },
                      "shorter than the PFM header"},
        PfmDamageCase{"ExtensionSizeNot30", [](Bytes& b) { PutU16LE(b, 117, 29); }, "extension size is not 30"},
        PfmDamageCase{"DriverInfoAt74", [](Bytes& b) { PutU32LE(b, 139, 74); },
                      "driver information offset out of range"},
        PfmDamageCase{"DriverInfoPastEnd", [](Bytes& b) { PutU32LE(b, 139, b.size()); },
                      "driver information offset out of range"},
        PfmDamageCase{"LastBeforeFirst",
                      [](Bytes& b) {
                        // First character 200, last character 100.
                        b[95] = static_cast<char>(200);
                        b[96] = 100;
                      },
                      "last character before the first"},
        PfmDamageCase{"PostScriptNameUnterminated",
                      [](Bytes& b) {
                        // The name now starts at the last byte, an 'X' with no terminator after
                        // it.
                        EndWithText(b);
                        PutU32LE(b, 139, b.size() - 1);
                      },
                      "PostScript name runs past the end"},
        PfmDamageCase{"FaceNameUnterminated",
                      [](Bytes& b) {
                        EndWithText(b);
                        PutU32LE(b, 105, b.size() - 1);
                      },
                      "face name runs past the end"},
        PfmDamageCase{"ExtendedMetricsOutside", [](Bytes& b) { PutU32LE(b, 119, b.size() - 10); },
                      "extended metrics outside the file"},
        PfmDamageCase{"ExtendedMetricsMissing", [](Bytes& b) { PutU32LE(b, 119, 0); },
                      "extended metrics outside the file"},
        PfmDamageCase{"WidthTableOutside", [](Bytes& b) { PutU32LE(b, 123, b.size() - 100); },
                      "width table outside the file"},
        PfmDamageCase{"WidthTableMissing", [](Bytes& b) { PutU32LE(b, 123, 0); }, "width table outside the file"},
        PfmDamageCase{"KerningTableOutside", [](Bytes& b) { PutU32LE(b, 131, b.size() - 1); },
                      "kerning table outside the file"},
        PfmDamageCase{"KerningCountNegative", [](Bytes& b) { PutU16LE(b, GetU32LE(b, 131), 0x8000); },
                      "negative kerning pair count"},
        PfmDamageCase{"KerningCountTooLarge", [](Bytes& b) { PutU16LE(b, GetU32LE(b, 131), 0x7FFF); },
                      "kerning pairs outside the file"}),
    [](const ::testing::TestParamInfo<PfmDamageCase>& info) { return std::string(info.param.name); });

// A file that does not exist fails quietly: no "damaged" message is logged.
TEST_F(PfmFontTest, MissingFileIsFalseWithoutMessage) {
  CPdfPfmFont font;
  EXPECT_FALSE(font.ConvertPfmToAfm(dir_.file("none.pfm").c_str()));
  EXPECT_FALSE(LogHas("damaged"));
}

// ---- finding the PFM file ----------------------------------------------------------------------

TEST_F(PfmFontTest, FindPfmFileByPostScriptName) {
  // Each registry value is a multi-string: "T", the PFM path and optionally a PFB file.
  // FindPfmFile matches the PostScript name read from each PFM file, not the value name, and
  // resolves a relative path in the fonts folder, whatever the case of the extension. Entries with
  // an overlong path, no PFM file or a missing file are passed over.
  std::string folder = FontsFolder();
  testutil::WriteFile(folder + "/NimbusMonoPS-Regular.PFM", testutil::ReadFile(Pfm("NimbusMonoPS-Regular")));
  std::string longPath = "/" + std::string(300, 'p') + ".pfm";
  SetType1Key({RegMakeMultiStringValue("Nimbus Sans Regular", {"T", Pfm("NimbusSans-Regular"), "NimbusSans.pfb"}),
               RegMakeMultiStringValue("Too Long", {"T", longPath}),  // passed over, not the end
               RegMakeMultiStringValue("Nimbus Mono", {"T", "NimbusMonoPS-Regular.PFM"}),
               RegMakeMultiStringValue("No Metrics", {"T", "font.pfb"}),
               RegMakeMultiStringValue("Missing", {"T", "/nonexistent/missing.pfm"})});
  CPdfPfmFont font;
  CString path;
  ASSERT_TRUE(font.FindPfmFile("NimbusSans-Regular", path));
  EXPECT_EQ(path, Pfm("NimbusSans-Regular").c_str());
  ASSERT_TRUE(font.FindPfmFile("NimbusMonoPS-Regular", path));
  EXPECT_EQ(path, (folder + "/NimbusMonoPS-Regular.PFM").c_str());
  EXPECT_FALSE(font.FindPfmFile("Nimbus Sans Regular", path));  // the menu name finds nothing
  EXPECT_FALSE(font.FindPfmFile("Nimbus Sans", path));
  EXPECT_FALSE(font.FindPfmFile("", path));
  // Only the two readable PFM files end up in the map.
  EXPECT_EQ(g_mapType1FontFiles.GetCount(), 2);

  // Load finds the font by its PostScript name; the monospaced 'i' is 600 wide.
  ASSERT_TRUE(font.Load("NimbusMonoPS-Regular"));
  EXPECT_EQ(font.GetCharWidth('i'), 600);
  EXPECT_FALSE(font.Load("NimbusSans"));
}

// With the PFM file placed in the type1 subfolder, the key gets a value named by its PostScript
// name, holding "T" and the full path as a double-terminated multi-string, and Load can use it.
TEST_F(PfmFontTest, InstalledPfmFilesInTheFontsFolderAreListed) {
  std::string folder = FontsFolder() + "/type1";
  mkdir(folder.c_str(), 0700);
  testutil::WriteFile(folder + "/NimbusRoman-Italic.pfm", testutil::ReadFile(Pfm("NimbusRoman-Italic")));
  HKEY key = NULL;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kType1Key, 0, KEY_READ, &key), ERROR_SUCCESS);
  BYTE data[600];
  DWORD size = sizeof data, type = 0;
  ASSERT_EQ(RegQueryValueEx(key, "NimbusRoman-Italic", NULL, &type, data, &size), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_MULTI_SZ));
  std::string expected = std::string("T") + '\0' + folder + "/NimbusRoman-Italic.pfm" + '\0' + '\0';
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), expected);

  CPdfPfmFont font;
  ASSERT_TRUE(font.Load("NimbusRoman-Italic"));
  EXPECT_EQ(font.m_nItalicAngle, -12);
}

}  // namespace
