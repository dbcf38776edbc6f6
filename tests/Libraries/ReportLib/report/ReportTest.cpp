// Tests of the report document: variables and their expansion, array sizes,
// fonts, loading from files and resources, saving, building page instances.
#include "Report.h"
#include "ReportFont.h"
#include "ReportObject.h"
#include "ReportTestSupport.h"
#include "ReportText.h"
#include "ScratchDir.h"
#include "win/Resource.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "win/File.h"

using reporttest::LoadText;
using reporttest::OnePage;

// A template of one page with these elements, loaded and saved again in
// dir; the saved file's path, or an empty one when the load or save failed.
static std::string SavedTemplate(testutil::ScratchDir& dir, const std::string& elements) {
  const std::string path = dir.file("t.xml");
  testutil::WriteFile(path, OnePage(elements));
  CReport report;
  const std::string saved = dir.file("saved.xml");
  if (!report.LoadFromFile(path.c_str()) || !report.SaveToFile(saved.c_str())) return std::string();
  return saved;
}

struct ExpandCase {
  const char* text;
  const char* expected;
};

class ExpandVariablesTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandVariablesTest, ExpandsInOnePass) {
  CReport report;
  report.SetVariable("APP_NAME", "Sizer");
  report.SetVariable("CALC_PROG_VERSION", "2.1");
  report.SetVariable("TABLE_FLOW_UNI", "m3/h");
  report.SetVariable("ElectrodeTable.material.2", "Hastelloy");
  report.SetVariable("A", "1");
  report.SetVariable("B", "2");
  report.SetVariable("REC", "$A");
  EXPECT_STREQ(GetParam().expected, report.ExpandVariables(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpandVariablesTest,
                         ::testing::Values(ExpandCase{"$APP_NAME $CALC_PROG_VERSION", "Sizer 2.1"},
                                           ExpandCase{"cost $$5", "cost $5"}, ExpandCase{"ends in $", "ends in "},
                                           ExpandCase{"$NOT_SET here", " here"},
                                           ExpandCase{"[$TABLE_FLOW_UNI]", "[m3/h]"}, ExpandCase{"$A$B", "1$B"},
                                           ExpandCase{"$ElectrodeTable.material.2", "Hastelloy"},
                                           ExpandCase{"no references", "no references"},
                                           ExpandCase{"$REC", "$A"},  // not recursive
                                           ExpandCase{"", ""}));

TEST(ReportVariables, ArraySizesOnlyGrow) {
  CReport report;
  report.SetVariable("T.c.5", "x");
  report.SetVariable("T.c.2", "y");
  EXPECT_EQ(5, report.GetVariableArraySize("T.c"));
  report.SetVariable("T.c.5", "");
  EXPECT_EQ(5, report.GetVariableArraySize("T.c"));
  EXPECT_EQ("", report.GetVariable("T.c.5"));
  report.SetVariable("U.0", "x");
  report.SetVariable("U.a", "x");
  report.SetVariable(".7", "x");  // the dot must come after the first character
  EXPECT_EQ(0, report.GetVariableArraySize("U"));
  EXPECT_EQ(0, report.GetVariableArraySize(""));
  report.SetVariable("", "ignored");
  report.SetVariable(nullptr, "ignored");
}

struct FontCase {
  const char* size;
  int expectedSize;
  BOOL points;
};

class ReportFontSizeTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(ReportFontSizeTest, ReadsPointsOrReportUnits) {
  CReport report;
  std::string xml = "<report><font fontname='F' typeface='Arial' fontsize='" + std::string(GetParam().size) +
                    "' isbold='true' isitalic='no'/></report>";
  ASSERT_TRUE(LoadText(report, xml));
  CReportFont* f = report.FindFont("F");
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(GetParam().expectedSize, f->m_fontsize);
  EXPECT_EQ(GetParam().points, f->m_bSizeInPoints);
  EXPECT_TRUE(f->m_bBold);
  EXPECT_FALSE(f->m_bItalic);
  EXPECT_EQ(nullptr, report.FindFont("f"));  // names are case-sensitive
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportFontSizeTest,
                         ::testing::Values(FontCase{"12PT", 12, TRUE}, FontCase{"17pt", 17, TRUE},
                                           FontCase{"45", 45, FALSE}, FontCase{"pt", 0, TRUE},
                                           FontCase{"abc", 0, FALSE}));

TEST(ReportFont, SizeZeroMakesNoDeviceFont) {
  CReport report;
  ASSERT_TRUE(LoadText(report,
                       "<report><font fontname='Z' typeface='Arial' fontsize='pt'/>"
                       "<font fontname='P' typeface='Arial' fontsize='10pt'/>"
                       "<font fontname='U' typeface='Arial' fontsize='45'/></report>"));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SetMapMode(MM_LOMETRIC);
  CFont font;
  EXPECT_FALSE(report.CreateGdiFont(&dc, "Z", &font, 0, 1.0));
  EXPECT_FALSE(report.CreateGdiFont(&dc, "missing", &font, 0, 1.0));
  EXPECT_EQ(nullptr, font.GetSafeHandle());
  ASSERT_TRUE(report.CreateGdiFont(&dc, "P", &font, 0, 1.0));
  LOGFONT lf;
  font.GetLogFont(&lf);
  // 10 pt is 3.53 mm: a character height of about 35 units of 0.1 mm.
  EXPECT_NEAR(-35, lf.lfHeight, 1);
  ASSERT_TRUE(report.CreateGdiFont(&dc, "U", &font, 900, 2.0));
  font.GetLogFont(&lf);
  EXPECT_EQ(90, lf.lfHeight);  // report units: a cell height, scaled
  EXPECT_EQ(900, lf.lfEscapement);
}

// A font size at the ends of int, scaled or taken through the device's
// resolution, overflowed int (undefined; in practice a height of INT_MIN):
// the height is held to the coordinates' range.
TEST(ReportFont, SizesBeyondTheCoordinatesMakeAFontHeldToThem) {
  CReport report;
  ASSERT_TRUE(LoadText(report,
                       "<report><font fontname='P' typeface='Arial' fontsize='2147483647pt'/>"
                       "<font fontname='N' typeface='Arial' fontsize='-2147483648pt'/>"
                       "<font fontname='U' typeface='Arial' fontsize='2147483647'/>"
                       "<font fontname='V' typeface='Arial' fontsize='-2147483648'/></report>"));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SetMapMode(MM_LOMETRIC);
  CPoint held[2] = {CPoint(0, REPORT_MAX_COORDINATE), CPoint(0, 0)};
  dc.DPtoLP(held, 2);
  const struct {
    const char* font;
    int height;
  } kCases[] = {{"P", -std::abs(held[0].y - held[1].y)},
                {"N", -std::abs(held[0].y - held[1].y)},
                {"U", REPORT_MAX_COORDINATE},
                {"V", -REPORT_MAX_COORDINATE}};
  for (const auto& c : kCases) {
    CFont font;
    ASSERT_TRUE(report.CreateGdiFont(&dc, c.font, &font, 0, 2.0)) << c.font;
    LOGFONT lf;
    font.GetLogFont(&lf);
    EXPECT_EQ(c.height, lf.lfHeight) << c.font;
  }
}

TEST(ReportLoad, RootMustBeReport) {
  CReport report;
  report.SetVariable("KEEP", "1");
  EXPECT_FALSE(LoadText(report, "<notreport><page/></notreport>"));
  EXPECT_EQ("1", report.GetVariable("KEEP"));  // a failed load leaves the document as it was
  ASSERT_TRUE(LoadText(report, "<report><!-- nothing --></report>"));
  EXPECT_EQ("", report.GetVariable("KEEP"));  // loading clears the variables
  report.BuildPages();
  EXPECT_EQ(0, report.GetPageCount());
}

TEST(ReportLoad, FromFileSetsTheBaseDirectory) {
  testutil::ScratchDir dir;
  std::string path = dir.file("t.xml");
  testutil::WriteFile(path, OnePage("<text x='1000+50' y='1410-95' width='100' height='50'>hi</text>"));
  CReport report;
  EXPECT_FALSE(report.LoadFromFile(""));
  EXPECT_FALSE(report.LoadFromFile(dir.file("missing.xml").c_str()));
  ASSERT_TRUE(report.LoadFromFile(path.c_str()));
  EXPECT_EQ(CString((dir.path() + "/").c_str()), report.m_basedir);
  ASSERT_EQ(1, report.m_templates.GetSize());
  CReportItem* item = reporttest::FirstItem(report);
  ASSERT_NE(nullptr, item);
  EXPECT_EQ(1050, item->m_x);
  EXPECT_EQ(1315, item->m_y);
}

// A template 100,000 elements deep overflowed TinyXML's stack: templates go
// through the XML helpers' nesting (and size) limits, from files and from
// resources alike.
TEST(ReportLoad, DeepTemplatesAreRefused) {
  testutil::ScratchDir dir;
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<text>";
  const std::string path = dir.file("deep.xml");
  testutil::WriteFile(path, OnePage(deep));
  CReport report;
  EXPECT_FALSE(report.LoadFromFile(path.c_str()));
  EXPECT_EQ(0, report.m_templates.GetSize());
}

// Texts keep TinyXML's condensing of white space, as before the helpers.
TEST(ReportLoad, FromFileCondensesWhiteSpace) {
  testutil::ScratchDir dir;
  const std::string path = dir.file("t.xml");
  testutil::WriteFile(path, OnePage("<text x='0' y='0' width='100' height='50'>\r\n  two   words\r\n</text>"));
  CReport report;
  ASSERT_TRUE(report.LoadFromFile(path.c_str()));
  auto* text = static_cast<CReportText*>(reporttest::FirstItem(report));
  ASSERT_NE(nullptr, text);
  EXPECT_STREQ("two words", text->m_text);
}

// A reference to character 0 ends an element's text there; a text of white
// space alone before it read as that white space, which the saved template
// then wrote and its reading dropped (TinyXML keeps no text node of white
// space alone): the text read differently from the template's own save.
TEST(ReportSave, ATextOfWhiteSpaceBeforeACharacterZeroReadsAsItsSaveReads) {
  testutil::ScratchDir dir;
  const std::string saved = SavedTemplate(dir,
                                          "<text x='0' y='0' width='100' height='50'>&#x09; &#x00;$TITLE</text>"
                                          "<htmltext x='0' y='0' width='100' height='50'>&#x0A;&#0;b</htmltext>"
                                          "<text x='0' y='0' width='100' height='50'>&#x09;a&#x00;b</text>");
  ASSERT_FALSE(saved.empty());
  CReport back;
  ASSERT_TRUE(back.LoadFromFile(saved.c_str()));
  const std::string again = dir.file("again.xml");
  ASSERT_TRUE(back.SaveToFile(again.c_str()));
  EXPECT_EQ(testutil::ReadFile(saved), testutil::ReadFile(again));
  auto* text = static_cast<CReportText*>(reporttest::FirstItem(back));
  ASSERT_NE(nullptr, text);
  EXPECT_STREQ("", text->m_text);
  EXPECT_NE(std::string::npos, testutil::ReadFile(again).find(">&#x09;a</text>"));  // cut, not dropped
}

// An angle was saved as its tenths plus a half cut towards zero: a
// negative angle lost a tenth of a degree at every save (-16.1 degrees
// saved as -160, then as -159).
TEST(ReportSave, NegativeAnglesReadBackAsThemselves) {
  testutil::ScratchDir dir;
  const std::string saved = SavedTemplate(dir,
                                          "<rectangle x='0' y='0' width='100' height='50' angle='-161'/>"
                                          "<text x='0' y='100' width='100' height='50' angle='-905'>a</text>"
                                          "<text x='0' y='200' width='100' height='50' angle='905'>b</text>");
  ASSERT_FALSE(saved.empty());
  const std::string text = testutil::ReadFile(saved);
  for (const char* angle : {"angle=\"-161\"", "angle=\"-905\"", "angle=\"905\""})
    EXPECT_NE(std::string::npos, text.find(angle)) << angle << " in\n" << text;
}

TEST(ReportSave, TextsAreEscapedAndReadBack) {
  testutil::ScratchDir dir;
  CReport report;
  const char* awkward =
      "a < b & c > \"d\" 'e' \xB5m \xB0"
      "C \xE4";  // and Windows-1252 letters
  ASSERT_TRUE(LoadText(report, OnePage("<text width='10' height='10' fontname='Standard'>x</text>")));
  auto* text = static_cast<CReportText*>(reporttest::FirstItem(report));
  text->m_text = awkward;
  text->m_fontname = awkward;
  text->m_displaycondition = "A<2 AND B==\"x\"";
  std::string path = dir.file("out.xml");
  ASSERT_TRUE(report.SaveToFile(path.c_str()));
  EXPECT_FALSE(report.SaveToFile(""));

  CReport back;
  ASSERT_TRUE(back.LoadFromFile(path.c_str()));
  auto* again = static_cast<CReportText*>(reporttest::FirstItem(back));
  ASSERT_NE(nullptr, again);
  EXPECT_STREQ(awkward, again->m_text);
  EXPECT_STREQ(awkward, again->m_fontname);
  EXPECT_STREQ("A<2 AND B==\"x\"", again->m_displaycondition);
  ASSERT_NE(nullptr, back.FindFont("Standard"));
  EXPECT_TRUE(back.FindFont("Standard")->m_bSizeInPoints);
  std::string saved = testutil::ReadFile(path);
  EXPECT_NE(std::string::npos, saved.find("backgroundcolor=\"#FFFFFF\""));
  EXPECT_NE(std::string::npos, saved.find("fontsize=\"10pt\""));
}

// A report saved under a Windows-1252 name in a folder with an umlaut lies
// on disk under the UTF-8 name (TinyXML's own SaveFile wrote the 1252
// bytes as the name), with its declaration and escaped texts.
TEST(ReportSave, UnderANameWithUmlautsTheFileIsOnDiskUnderItsUtf8Name) {
  testutil::ScratchDir dir;
  ASSERT_EQ(0, mkdir(dir.file("B\xc3\xbcro").c_str(), 0755));
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<text width='10' height='10'>x</text>")));
  static_cast<CReportText*>(reporttest::FirstItem(report))->m_text =
      "Gr\xfc\xdf"
      "e & <mehr>";
  const std::string name = dir.path() +
                           "/B\xfcro/Gr\xfc\xdf"
                           "e.xml";
  ASSERT_TRUE(report.SaveToFile(name.c_str()));
  const std::string onDisk = dir.file(
      "B\xc3\xbcro/Gr\xc3\xbc\xc3\x9f"
      "e.xml");
  EXPECT_EQ(testutil::ListDir(dir.file("B\xc3\xbcro")), std::vector<std::string>{"Gr\xc3\xbc\xc3\x9f"
                                                                                 "e.xml"});
  const std::string saved = testutil::ReadFile(onDisk);
  EXPECT_EQ(0u, saved.find("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n<report")) << saved;
  EXPECT_NE(std::string::npos, saved.find(">Gr\xfc\xdf"
                                          "e &amp; &lt;mehr&gt;</text>"))
      << saved;
}

// The save goes through the platform's replace: a full disk leaves the old
// file as it was and says so (TinyXML's SaveFile reported success).
TEST(ReportSave, AFullDiskLeavesTheOldFileAndFails) {
  testutil::ScratchDir dir;
  const std::string path = dir.file("report.xml");
  testutil::WriteFile(path, "<old/>");
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("")));
  CFile::SetFaultHook([](LPCSTR operation, LPCSTR) { return std::string(operation) == "write" ? ENOSPC : 0; });
  const BOOL saved = report.SaveToFile(path.c_str());
  CFile::SetFaultHook(nullptr);
  EXPECT_FALSE(saved);
  EXPECT_EQ("<old/>", testutil::ReadFile(path));
  EXPECT_EQ(testutil::ListDir(dir.path()), std::vector<std::string>{"report.xml"});
}

TEST(ReportAppend, MergesTemplatesFontsAndVariables) {
  CReport a, b;
  ASSERT_TRUE(LoadText(a, OnePage("")));
  ASSERT_TRUE(LoadText(b,
                       "<report><font fontname='Standard' typeface='Courier New' fontsize='9'/>"
                       "<font fontname='Other' typeface='Arial' fontsize='9'/><page/></report>"));
  a.SetVariable("X", "a");
  b.SetVariable("X", "b");
  b.SetVariable("Y", "b");
  ASSERT_TRUE(a.Append(&b, FALSE));
  EXPECT_EQ(2, a.m_templates.GetSize());
  EXPECT_EQ(&a, a.m_templates[1]->m_pOwner);
  EXPECT_EQ("Arial", a.FindFont("Standard")->m_typeface);
  EXPECT_NE(nullptr, a.FindFont("Other"));
  EXPECT_EQ("a", a.GetVariable("X"));
  EXPECT_EQ("b", a.GetVariable("Y"));
  EXPECT_EQ(2, a.GetPageCount());
  ASSERT_TRUE(a.Append(&b, TRUE));
  EXPECT_EQ("b", a.GetVariable("X"));
}

TEST(ReportPages, BuildNumbersInstancesAndRemovePageChecksTheIndex) {
  CReport report;
  ASSERT_TRUE(LoadText(report, "<report><page/><page orientation='landscape'/></report>"));
  report.BuildPages();
  ASSERT_EQ(2, report.GetPageCount());
  EXPECT_EQ(1, report.m_pages[0]->m_number);
  EXPECT_EQ(2, report.m_pages[1]->m_sortorder);
  EXPECT_EQ(CReportPage::LANDSCAPE, report.m_pages[1]->m_orientation);
  EXPECT_EQ(0, report.m_pages[0]->m_width);  // an absent width reads as 0, not the reset value
  report.RemovePage(5);
  report.RemovePage(-1);
  EXPECT_EQ(2, report.GetPageCount());
  report.RemovePage(0);
  EXPECT_EQ(1, report.GetPageCount());
  report.BuildPages();
  EXPECT_EQ(2, report.GetPageCount());
}

TEST(ReportLoad, FromAResourceReadsABoundedCopy) {
  CReport report;
  ASSERT_TRUE(report.LoadFromResource(201, "/templates/"));
  EXPECT_EQ("/templates/", report.m_basedir);
  ASSERT_EQ(1, report.m_templates.GetSize());
  EXPECT_EQ(13, report.m_templates[0]->m_items.GetSize());
  EXPECT_NE(nullptr, report.FindFont("TableText"));
  ASSERT_TRUE(report.LoadFromResource(201, ""));
  EXPECT_FALSE(report.m_basedir.IsEmpty());  // the program's directory
  EXPECT_EQ('/', report.m_basedir[report.m_basedir.GetLength() - 1]);
  EXPECT_FALSE(report.LoadFromResource(202, ""));  // not a report
  EXPECT_FALSE(report.LoadFromResource(999, ""));  // no such resource
  EXPECT_EQ(1, report.m_templates.GetSize());      // failures leave the document as it was
}

// With a language module as the resource source, a template it carries is
// its own, and one it lacks is the program's (it was not found at all).
TEST(ReportLoad, FromAResourceOfTheLanguageModuleOrElseOfTheProgram) {
  HMODULE hModule = LoadLibrary(ZEL_LANGUAGE_MODULE);
  ASSERT_NE(nullptr, hModule);
  AfxSetResourceHandle(hModule);
  CReport report;
  EXPECT_TRUE(report.LoadFromResource(202, ""));  // the module's; the program's is no report
  EXPECT_TRUE(report.LoadFromResource(201, ""));  // the program's
  EXPECT_EQ(13, report.m_templates[0]->m_items.GetSize());
  EXPECT_FALSE(report.LoadFromResource(999, ""));
  AfxSetResourceHandle(AfxGetInstanceHandle());
  EXPECT_TRUE(FreeLibrary(hModule));
}
