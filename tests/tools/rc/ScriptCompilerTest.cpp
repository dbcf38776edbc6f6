// ScriptCompilerTest.cpp - tests of zel-rc's compiler: the binary forms of
// the resources (byte for byte where the Windows format fixes them), the
// preprocessor, and the errors of bad scripts as the zel-rc program reports
// them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "OutputWriters.h"
#include "RunProgram.h"
#include "ScratchDir.h"
#include "ScriptCompiler.h"

using zelrc::CompileOutput;
using zelrc::ResName;
using Bytes = std::vector<std::uint8_t>;

namespace {

// ZEL_TEST_DATA_DIR is a macro supplied by the build, naming the folder of fixture scripts and
// files.
std::string DataPath(const std::string& name) { return std::string(ZEL_TEST_DATA_DIR) + "/" + name; }

// Compiles a fixture with default options; scripts that are meant to fail are run through the
// program instead, below.
CompileOutput Compile(const std::string& name) {
  return zelrc::ScriptCompiler(zelrc::CompileOptions{}).Compile(DataPath(name));
}

// Returns the first resource whose type and name both match, or nullptr so that callers can ASSERT
// on it before dereferencing.
const zelrc::Resource* Find(const CompileOutput& out, const ResName& type, const ResName& name) {
  for (const auto& r : out.resources)
    if (r.type == type && r.name == name) return &r;
  return nullptr;
}

// Binary mode, so the bytes match the compiler's file contents exactly, with no newline
// translation.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// UTF-16LE bytes of an ASCII text, with the terminator.
Bytes W(const char* s) {
  Bytes b;
  for (; *s; ++s) {
    b.push_back(static_cast<std::uint8_t>(*s));
    b.push_back(0);
  }
  b.push_back(0);
  b.push_back(0);
  return b;
}

// Joins the parts in the order given, so the expected templates below read top to bottom like the
// binary layout.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Little-endian: bytes {0x0C, 0x01} read as 0x010C, which is 268.
std::uint16_t Word(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

}  // namespace

TEST(ScriptCompiler, DialogExWithTwoControlsIsTheExtendedTemplate) {
  CompileOutput out = Compile("dialog.rc");
  const zelrc::Resource* r = Find(out, ResName::Id(5), ResName::Id(100));
  ASSERT_NE(r, nullptr);
  // The header runs 18 + 8 + 4 + 10 + 6 + 26 = 72 bytes, and the first item is 36 bytes long,
  // ending at 108; both boundaries fall on a DWORD, so no padding bytes appear between the items.
  const Bytes expected = Cat({
      {0x01, 0x00, 0xFF, 0xFF},  // dlgVer 1, signature 0xFFFF
      {0, 0, 0, 0},              // helpID
      {0x00, 0x00, 0x04, 0x00},  // exStyle WS_EX_APPWINDOW
      {0xC0, 0x00, 0xC8, 0x80},  // DS_SETFONT|DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
      {0x02, 0x00},              // two items
      {10, 0, 20, 0, 200, 0, 100, 0},
      {0, 0, 0, 0},                             // no menu, no class
      {'T', 0, 0xE9, 0, 's', 0, 't', 0, 0, 0},  // title, 1252 e-acute as U+00E9
      {8, 0, 0x90, 0x01, 0, 1},                 // 8 pt, weight 400, not italic, charset 1
      W("MS Shell Dlg"),                        // ends at 72, already aligned
      {0, 0, 0, 0, 0, 0, 0, 0},                 // item 1: helpID, exStyle
      {0x01, 0x00, 0x01, 0x50},                 // WS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
      {140, 0, 80, 0, 50, 0, 14, 0},            //
      {1, 0, 0, 0},                             // IDOK
      {0xFF, 0xFF, 0x80, 0x00},                 // class Button
      W("OK"),                                  //
      {0, 0},                                   // no creation data; ends at 108
      {0, 0, 0, 0},                             // item 2: helpID
      {0x00, 0x02, 0x00, 0x00},                 // WS_EX_CLIENTEDGE
      {0x80, 0x00, 0x80, 0x50},                 // ES_AUTOHSCROLL|WS_BORDER|WS_CHILD|WS_VISIBLE, NOT WS_TABSTOP
      {7, 0, 7, 0, 60, 0, 12, 0},               //
      {0xE9, 0x03, 0, 0},                       // IDC_VALUE 1001
      {0xFF, 0xFF, 0x81, 0x00},                 // class Edit
      {0, 0},                                   // empty title
      {0, 0},                                   // no creation data
  });
  // The whole vector is compared, so any extra or missing padding fails the test as well.
  EXPECT_EQ(r->data, expected);
}

TEST(ScriptCompiler, MenuWithPopupAndSeparatorIsTheMenuTemplate) {
  CompileOutput out = Compile("menu.rc");
  const zelrc::Resource* r = Find(out, ResName::Id(4), ResName::Id(200));
  ASSERT_NE(r, nullptr);
  // Each item is a flags word followed by the item ID and then its text; pop-ups have no ID, so
  // "&File" and "&Help" carry only flags and text, and a separator is flags 0, ID 0 and an empty
  // text.
  const Bytes expected = Cat({
      {0, 0, 0, 0},  // header: version 0, offset 0
      {0x10, 0x00},
      W("&File"),  // MF_POPUP
      {0x00, 0x00, 10, 0},
      W("&Open"),  //
      {0x00, 0x00, 0, 0},
      W(""),  // separator
      {0x81, 0x00, 11, 0},
      W("E&xit"),  // MF_GRAYED|MF_END: last of the pop-up
      {0x80, 0x40, 12, 0},
      W("&Help"),  // MF_HELP|MF_END: last of the menu
  });
  EXPECT_EQ(r->data, expected);
}

TEST(ScriptCompiler, StringsOfBlockSevenAreOneBlockOfSixteen) {
  CompileOutput out = Compile("strings.rc");
  // Only one resource is expected, so strings 97 and 110 must both land in the same sixteen-string
  // block.
  ASSERT_EQ(out.resources.size(), 1u);
  const zelrc::Resource* r = Find(out, ResName::Id(6), ResName::Id(7));
  ASSERT_NE(r, nullptr);
  // Block 7 holds IDs 96 to 111, that is (7 - 1) * 16 onward; each entry is a length word followed
  // by that many UTF-16 units with no terminator, and an absent string is a length of zero.
  Bytes expected = {0, 0, 2, 0, 'A', 0, 'b', 0};  // 96 absent, 97 "Ab"
  // IDs 98 to 109: twelve empty entries.
  for (int id = 98; id < 110; ++id) expected.insert(expected.end(), {0, 0});
  // Length 9 counts S, a, y, space, quote, h, i, quote and the newline.
  const Bytes quote = {9, 0, 'S', 0, 'a', 0, 'y', 0, ' ', 0, '"', 0, 'h', 0, 'i', 0, '"', 0, '\n', 0};
  expected.insert(expected.end(), quote.begin(), quote.end());  // 110: "" and \n decoded
  expected.insert(expected.end(), {0, 0});                      // 111 absent
  EXPECT_EQ(r->data, expected);
}

TEST(ScriptCompiler, VersionInfoHasTheFixedPartAndAlignedNodes) {
  CompileOutput out = Compile("version.rc");
  const zelrc::Resource* r = Find(out, ResName::Id(16), ResName::Id(1));
  ASSERT_NE(r, nullptr);
  const Bytes& d = r->data;
  // The outer node's wLength, checked in the head below as 268, must match the real size.
  ASSERT_EQ(d.size(), 268u);
  const Bytes head = Cat({
      {0x0C, 0x01, 52, 0, 0, 0},  // wLength 268, wValueLength 52, binary
      W("VS_VERSION_INFO"),       // 6 + 32 = 38
      {0, 0},                     // padding to 40
      {0xBD, 0x04, 0xEF, 0xFE},   // signature
      {0x00, 0x00, 0x01, 0x00},   // structure version 1.0
      {2, 0, 1, 0, 4, 0, 3, 0},   // file version 1.2.3.4
      {6, 0, 5, 0, 8, 0, 7, 0},   // product version 5.6.7.8
      {0x3F, 0, 0, 0},            // flags mask
      {1, 0, 0, 0},               // VS_FF_DEBUG
      {4, 0, 4, 0},               // VOS_NT_WINDOWS32
      {2, 0, 0, 0},               // VFT_DLL
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  });
  // 40 bytes of node header and key, plus the 52-byte fixed part, give 92.
  ASSERT_EQ(Bytes(d.begin(), d.begin() + 92), head);
  // StringFileInfo at 92, its table at 128, the string at 152 with its
  // value at 184; VarFileInfo at 200 with "Translation" at 232.
  EXPECT_EQ(Word(d, 92), 108);
  // A wType of 1 marks a text node.
  EXPECT_EQ(Word(d, 96), 1);
  // 128 + 72 = 200, so the table ends where its parent ends.
  EXPECT_EQ(Word(d, 128), 72);
  // 152 + 48 = 200: the single string fills the rest of the table.
  EXPECT_EQ(Word(d, 152), 48);
  EXPECT_EQ(Word(d, 154), 8);  // "1.2.3.4" and its terminator, in characters
  // Eight characters of 2 bytes each occupy 184 up to 200.
  EXPECT_EQ(Bytes(d.begin() + 184, d.begin() + 200), W("1.2.3.4"));
  // 200 + 68 = 268, the end of the resource.
  EXPECT_EQ(Word(d, 200), 68);
  EXPECT_EQ(Word(d, 232), 36);
  EXPECT_EQ(Word(d, 234), 4);  // bytes
  EXPECT_EQ(Word(d, 236), 0);  // binary
  // The last four bytes are the Translation value: a language word and a code-page word, both
  // little-endian.
  EXPECT_EQ(Bytes(d.begin() + 264, d.end()), (Bytes{0x09, 0x04, 0xB0, 0x04}));
}

TEST(ScriptCompiler, FilesRawDataCustomTypesAndImages) {
  CompileOutput out = Compile("files.rc");
  // The raw, named and custom resources below must all equal the payload file byte for byte.
  const Bytes payload = ReadFile(DataPath("payload.txt"));

  const zelrc::Resource* raw = Find(out, ResName::Id(10), ResName::Id(105));
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->data, payload);  // the file name came from a macro

  const zelrc::Resource* named = Find(out, ResName::Id(10), ResName::Name("NAMED"));
  ASSERT_NE(named, nullptr);  // names are stored upper-case
  // The numbers in the script are stored little-endian, 2 or 4 bytes according to their form,
  // after the two literal characters.
  EXPECT_EQ(named->data, (Bytes{'a', 'b', 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xE9, 0x00}));

  const zelrc::Resource* custom = Find(out, ResName::Name("TEMPLATE"), ResName::Id(7));
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->data, payload);

  const Bytes bmp = ReadFile(DataPath("tiny.bmp"));
  const zelrc::Resource* bitmap = Find(out, ResName::Id(2), ResName::Id(130));
  ASSERT_NE(bitmap, nullptr);
  // A bitmap resource drops the 14-byte BITMAPFILEHEADER and keeps everything from the info header
  // onward.
  EXPECT_EQ(bitmap->data, Bytes(bmp.begin() + 14, bmp.end()));  // without BITMAPFILEHEADER

  const Bytes ico = ReadFile(DataPath("tiny.ico"));
  const zelrc::Resource* icon1 = Find(out, ResName::Id(3), ResName::Id(1));
  const zelrc::Resource* icon2 = Find(out, ResName::Id(3), ResName::Id(2));
  const zelrc::Resource* group = Find(out, ResName::Id(14), ResName::Id(128));
  ASSERT_TRUE(icon1 && icon2 && group);
  // The .ico header is 6 bytes plus 16 per entry, so the first of the two images starts at 6 + 2 *
  // 16 = 38 and is 48 bytes long.
  EXPECT_EQ(icon1->data, Bytes(ico.begin() + 38, ico.begin() + 86));
  EXPECT_EQ(icon2->data, Bytes(ico.begin() + 86, ico.end()));
  // Each group entry is 14 bytes and ends with the icon's resource ID (1 or 2) where the file had
  // an offset.
  const Bytes expectedGroup = {
      0,  0,  1, 0, 2, 0,                            // GRPICONDIR
      16, 16, 0, 0, 1, 0, 32, 0, 48, 0, 0, 0, 1, 0,  // planes/bits from the image header
      32, 32, 0, 0, 1, 0, 32, 0, 48, 0, 0, 0, 2, 0,  //
  };
  EXPECT_EQ(group->data, expectedGroup);
}

TEST(ScriptCompiler, PreprocessorConditionsMacrosCommentsAndEscapes) {
  CompileOutput out = Compile("preprocessor.rc");
  auto text = [&](std::uint16_t id) {
    const zelrc::Resource* r = Find(out, ResName::Id(10), ResName::Id(id));
    // An absent resource yields "<missing>", so the failure names it instead of dereferencing
    // null.
    return r ? std::string(r->data.begin(), r->data.end()) : std::string("<missing>");
  };
  EXPECT_EQ(text(1), "yes");
  EXPECT_EQ(text(2), "from a macro");
  EXPECT_EQ(text(3), std::string("t\tb") + "q\"q" + "b\\s" + "d\"q" + "/* kept */ // kept" + "AB");
  // 0x11223344 written as four little-endian bytes.
  EXPECT_EQ(text(4), std::string("\x44\x33\x22\x11", 4));  // L suffix: a DWORD, continued line
  // Exactly four resources, so no branch that the conditions excluded produced output.
  EXPECT_EQ(out.resources.size(), 4u);
}

TEST(ScriptCompiler, DependenciesNameTheScriptHeadersAndFiles) {
  CompileOutput out = Compile("files.rc");
  // The match is on the suffix only, so the dependency entries may be full paths.
  auto has = [&](const char* name) {
    for (const auto& d : out.dependencies)
      if (d.size() >= std::string(name).size() &&
          d.compare(d.size() - std::string(name).size(), std::string::npos, name) == 0)
        return true;
    return false;
  };
  for (const char* f : {"files.rc", "ids.h", "payload.txt", "tiny.bmp", "tiny.ico"}) EXPECT_TRUE(has(f)) << f;
}

TEST(ScriptCompiler, PackHasItsHeaderDirectoryAndAlignedData) {
  CompileOutput out = Compile("files.rc");
  const Bytes pack = zelrc::WritePack(out.resources);
  // Joins two little-endian words into a 32-bit value.
  auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(Word(pack, at) | (Word(pack, at + 2) << 16)); };
  EXPECT_EQ(std::string(pack.begin(), pack.begin() + 8), "ZELRPACK");
  EXPECT_EQ(u32(8), 1u);
  EXPECT_EQ(u32(12), out.resources.size());
  // The test reads the directory as starting at offset 32, directly after the header.
  EXPECT_EQ(u32(16), 32u);
  // The stored total size must equal the real pack size.
  EXPECT_EQ(u32(20), pack.size());
  for (std::size_t i = 0; i < out.resources.size(); ++i) {
    // Directory entries are 32 bytes each; the data offset sits at +24 and its size at +28.
    const std::size_t e = 32 + 32 * i;
    const zelrc::Resource& r = out.resources[i];
    // Each resource's data must start on a 4-byte boundary.
    EXPECT_EQ(u32(e + 24) % 4, 0u);
    // Checked before slicing, so a bad offset fails without reading beyond the pack.
    ASSERT_LE(u32(e + 24) + u32(e + 28), pack.size());
    EXPECT_EQ(Bytes(pack.begin() + u32(e + 24), pack.begin() + u32(e + 24) + u32(e + 28)), r.data);
    if (!r.name.isId) {
      // For a named resource, +16 and +20 give the offset and the length of its name text.
      EXPECT_EQ(std::string(pack.begin() + u32(e + 16), pack.begin() + u32(e + 16) + u32(e + 20)), r.name.name);
    }
  }
}

// ---- the program's errors ---------------------------------------------------------

struct BadScript {
  const char* file;
  int line;
  const char* message;
};

// Shows a case as file:line in gtest's output instead of a raw byte dump.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.file << ":" << c.line; }

class ZelRcErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ZelRcErrors, ReportFileLineAndFailWithoutOutput) {
  const BadScript& c = GetParam();
  // A separate output path for each script, so the cases cannot see each other's files.
  const std::string out = std::string(ZEL_BINARY_DIR) + "/zel-rc-error-test-" + c.file + ".cpp";
  // Removes any earlier file, so the check at the end sees only what this run wrote.
  std::remove(out.c_str());
  std::string text;
  EXPECT_EQ(testutil::RunProgram({ZEL_RC_EXE, "-o", out, DataPath(c.file)}, &text), 1) << text;
  // The expected report has the form path:line: error: message.
  const std::string where = DataPath(c.file) + ":" + std::to_string(c.line) + ": error: ";
  EXPECT_NE(text.find(where + c.message), std::string::npos) << text;
  // The output must not exist at all, not even partly written.
  std::ifstream written(out);
  EXPECT_FALSE(written.good()) << "an output was written for a failed script";
}

INSTANTIATE_TEST_SUITE_P(BadScripts, ZelRcErrors,
                         ::testing::Values(BadScript{"bad_statement.rc", 3, "unknown statement 'WIBBLE'"},
                                           BadScript{"missing_file.rc", 2, "cannot open file 'nowhere.bin'"},
                                           BadScript{"unterminated.rc", 4, "unterminated string literal"},
                                           BadScript{"undefined_symbol.rc", 3, "undefined symbol 'IDC_NOPE'"}),
                         [](const ::testing::TestParamInfo<BadScript>& info) {
                           // The test name is the file name up to its first dot, for example
                           // "bad_statement".
                           std::string n = info.param.file;
                           return n.substr(0, n.find('.'));
                         });

// ---- scripts that used to crash or exhaust zel-rc, or made packs the loader rejects ----

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// Defines prefix0 as first and each later prefix i as body with every '@' replaced by prefix i-1;
// for example, Chain("1 ,", "D", 2, "@ @") defines D0 as "1 ,", D1 as "D0 D0" and D2 as "D1 D1".
std::string Chain(const std::string& first, const char* prefix, int n, const std::string& body) {
  std::string text = "#define " + std::string(prefix) + "0 " + first + "\n";
  for (int i = 1; i <= n; ++i) {
    std::string b = body;
    // The inserted name contains no '@', so the loop ends once each original '@' has been
    // replaced.
    for (size_t at; (at = b.find('@')) != std::string::npos;) b.replace(at, 1, prefix + std::to_string(i - 1));
    text += "#define " + std::string(prefix) + std::to_string(i) + " " + b + "\n";
  }
  return text;
}

struct HostileScript {
  const char* name;
  std::string text;
  const char* message;
};

class HostileScriptTest : public ::testing::TestWithParam<HostileScript> {};

// The compiler itself is called, not the program, so the error has to arrive as a CompileError
// whose text holds the expected message.
TEST_P(HostileScriptTest, FailsWithAClearError) {
  const HostileScript& c = GetParam();
  testutil::ScratchDir dir;
  const std::string path = dir.file("hostile.rc");
  testutil::WriteFile(path, c.text);
  try {
    zelrc::ScriptCompiler(zelrc::CompileOptions{}).Compile(path);
    // Reached only when Compile returns normally, which counts as a failure for these scripts.
    ADD_FAILURE() << c.name << " compiled";
  } catch (const zelrc::CompileError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
  }
}

// D14 expands to 2^14 copies of "1 ," = 32768 tokens, under the 65536 limit per macro, but 40 uses
// total 1310720, over the 1048576 limit for the script; D40 would reach 2^41 tokens. NestedPopups
// and NestedVersionBlocks need one END more than their BEGINs, to close the outer statement.
INSTANTIATE_TEST_SUITE_P(
    Scripts, HostileScriptTest,
    ::testing::Values(
        HostileScript{"Parentheses", "1 RCDATA BEGIN " + Repeat("(", 100000) + "1" + Repeat(")", 100000) + " END\n",
                      "expression nested more than 256 deep"},
        HostileScript{"UnaryOperators", "1 RCDATA BEGIN " + Repeat("- ", 100000) + "1 END\n",
                      "expression nested more than 256 deep"},
        HostileScript{"MacroChain", Chain("1", "M", 100000, "@") + "1 RCDATA BEGIN M100000 END\n",
                      "nested more than 256 macros deep"},
        HostileScript{"DoublingMacro", Chain("1 ,", "D", 40, "@ @") + "1 RCDATA BEGIN D40 END\n",
                      "a macro expands to more than 65536 tokens"},
        HostileScript{"ManyLargeExpansions",
                      Chain("1 ,", "D", 14, "@ @") + "1 RCDATA BEGIN\n" + Repeat("D14\n", 40) + "END\n",
                      "the script expands to more than 1048576 tokens"},
        HostileScript{"NestedPopups",
                      "1 MENU BEGIN " + Repeat("POPUP \"p\" BEGIN ", 100000) + Repeat("END ", 100001) + "\n",
                      "pop-up menus nested more than 256 deep"},
        HostileScript{"NestedVersionBlocks",
                      "1 VERSIONINFO BEGIN " + Repeat("BLOCK \"b\" BEGIN ", 100000) + Repeat("END ", 100001) + "\n",
                      "version blocks nested more than 256 deep"},
        HostileScript{"LongName", "\"" + std::string(257, 'N') + "\" RCDATA BEGIN 1 END\n",
                      "resource name longer than 256 bytes"},
        HostileScript{"LongTypeName", "1 " + std::string(257, 'T') + " BEGIN 1 END\n",
                      "resource type longer than 256 bytes"},
        HostileScript{"NameWithZeroByte", "\"A\\0B\" RCDATA BEGIN 1 END\n", "resource name with a zero byte"},
        HostileScript{"EmptyName", "\"\" RCDATA BEGIN 1 END\n", "empty resource name"},
        HostileScript{"NameZero", "0 RCDATA BEGIN 1 END\n", "resource name 0 cannot be looked up"},
        HostileScript{"TypeZero", "1 0 BEGIN 1 END\n", "resource type 0 cannot be looked up"}),
    [](const ::testing::TestParamInfo<HostileScript>& info) { return std::string(info.param.name); });

// The longest name the loader takes still compiles.
TEST(ScriptCompiler, NameOfTheLongestLengthCompiles) {
  testutil::ScratchDir dir;
  const std::string path = dir.file("long.rc");
  // 256 bytes, one fewer than the LongName case above, which fails.
  testutil::WriteFile(path, "\"" + std::string(256, 'N') + "\" RCDATA BEGIN 1 END\n");
  CompileOutput out = zelrc::ScriptCompiler(zelrc::CompileOptions{}).Compile(path);
  // The name is already upper-case, so it is found exactly as written.
  EXPECT_NE(Find(out, ResName::Id(10), ResName::Name(std::string(256, 'N'))), nullptr);
}

}  // namespace
