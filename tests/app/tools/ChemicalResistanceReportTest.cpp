// The chemical-resistance report: its variables (row counts, labels, small
// print, versions, the language it is made in), its template (one A4 page,
// every table as high as its rows), the PDF the dialog saves - judged by
// qpdf, pdfinfo, pdftotext and the rendered page (rating colours where
// pdftotext puts the words) - and the page it prints through a private CUPS
// queue as the default printer.
#include "ChemicalFixture.h"
#include "ChemicalResistanceDlg.h"
#include "ChemicalResistanceReport.h"
#include "CupsServer.h"
#include "DialogFixture.h"
#include "MemoryDatabase.h"
#include "PdfRaster.h"
#include "ResultData.h"
#include "ToolInput.h"
#include "resource.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <regex>
#include <string>

namespace {

using dialogtest::DialogFixture;
using namespace tooltest;

using testutil::CupsEnvironment;
::testing::Environment* const g_cups = ::testing::AddGlobalTestEnvironment(new CupsEnvironment);

// The rows each table of the report gets, whatever the line.
const std::map<std::string, int> kTableRows = {{"FluidTable", 1},     {"FluidLegendTable", 4},
                                               {"ElectrodeTable", 5}, {"LinerTable", 7},
                                               {"OringTable", 3},     {"ResistanceLegendTable", 5}};

class ChemicalReportTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    g_ChemicalResistance.Clear();
    g_ChemicalResistance.LoadCsv(kChemicalTable);
    TestSeams::ClearFileDialogs();
  }
  void TearDown() override {
    TestSeams::SetFileDialogHandler(nullptr);
    g_ChemicalResistance.Clear();
    g_ResultData.Reset();
    DialogFixture::TearDown();
  }
  // Fills a report for the first line of Acid X in a language.
  static void Fill(CChemicalResistanceReport& report, const char* language) {
    CChemicalResistanceFluid& fluid = g_ChemicalResistance.m_aFluids[0];
    CChemicalResistanceFluidPtrArray fluids;
    fluids.Add(&fluid);
    ASSERT_TRUE(report.LoadFromResource(IDR_CHEMICAL_RESISTANCE_REPORT, ""));
    report.FillVariables(fluids, fluid.m_aLines[0], language);
  }
  // Runs the dialog on Acid X, 10, 20 (or sat., 20) and clicks nButton.
  void OutputThroughTheDialog(int nButton, const char* concentration = "10") {
    OnModal([&](CWnd* pDlg) {
      ASSERT_TRUE(ChooseText(pDlg, IDC_FLUID, "Acid X", CBN_SELENDOK));
      ASSERT_TRUE(ChooseText(pDlg, IDC_CONCENTRATION, concentration, CBN_SELENDOK));
      TestSeams::Click(pDlg->GetDlgItem(nButton)->m_hWnd);
      TestSeams::ProcessEvents();
      pDlg->SendMessage(WM_CLOSE);
    });
    CChemicalResistanceDlg dlg;
    dlg.DoModal();
  }
  std::string ExportPdf(const char* language, const char* concentration = "10") {
    SetLanguage(language);
    const std::string path = dir_.file(std::string("chem-") + language + ".pdf");
    TestSeams::SetFileDialogHandler([path](const TestSeams::FileDialogRecord&, CString& chosen) {
      chosen = path.c_str();
      return TRUE;
    });
    OutputThroughTheDialog(IDC_PDF, concentration);
    return path;
  }
  static std::string Run(const std::vector<std::string>& argv, int* pStatus = nullptr) {
    std::string out;
    const int status = testutil::RunProgram(argv, &out);
    if (pStatus) *pStatus = status;
    return out;
  }
};

TEST_F(ChemicalReportTest, VariablesGiveEveryTableItsRows) {
  for (const char* language : {"en", "de"}) {
    CChemicalResistanceReport report;
    Fill(report, language);
    for (const auto& t : kTableRows) {
      const char* column = t.first == "FluidTable"                       ? "name"
                           : t.first.find("Legend") != std::string::npos ? "abbrevation"
                                                                         : "material";
      EXPECT_EQ(t.second, report.GetVariableArraySize((t.first + "." + column).c_str())) << t.first;
    }
    EXPECT_STREQ(language, report.GetVariable("LANGUAGE"));
    EXPECT_STREQ("ZEL EMF", report.GetVariable("APP_NAME"));
    EXPECT_STREQ("Acid X", report.GetVariable("FluidTable.name.1"));
    EXPECT_STREQ("10", report.GetVariable("FluidTable.concentration.1"));
    EXPECT_STREQ("20", report.GetVariable("FluidTable.temperature.1"));
    EXPECT_STREQ("= ", CString(report.GetVariable("FluidLegendTable.description.2")).Left(2));
    EXPECT_STREQ("(M)", report.GetVariable("ResistanceLegendTable.abbrevation.5"));
    EXPECT_STREQ("A(M)", report.GetVariable("ElectrodeTable.resistance.5"));
    EXPECT_STREQ("B", report.GetVariable("OringTable.resistance.2"));
    const CString smallPrint = report.GetVariable("SMALLPRINT");
    EXPECT_GE(smallPrint.Find("ZELMAR"), 0);
    EXPECT_LT(smallPrint.Find("COMPANY"), 0);
    // No sizing has run: the versions are still those of the running
    // program and its database (the line read "program version  database
    // version" with both numbers missing).
    const std::regex version(R"(\d+\.\d+\.\d+\.\d+)");
    EXPECT_TRUE(std::regex_match(report.GetVariable("CALC_PROG_VERSION").GetString(), version))
        << report.GetVariable("CALC_PROG_VERSION");
    const CMemoryDatabase* pDb = CMemoryDatabase::GetInstance();
    CString strDb;
    strDb.Format("%d.%d.%d.%d", pDb->m_nMajor, pDb->m_nMedium, pDb->m_nMinor, pDb->m_nBuild);
    EXPECT_STREQ(strDb, report.GetVariable("CALC_DB_VERSION"));
    EXPECT_FALSE(report.GetVariable("TIMESTAMP").IsEmpty());
    const bool de = std::string(language) == "de";
    EXPECT_STREQ(de ? "ELEKTRODE" : "ELECTRODE", report.GetVariable("ELECTRODE_LBL"));
    EXPECT_STREQ(de ? "AUSKLEIDUNG" : "LINER", report.GetVariable("LINER_LBL"));
    EXPECT_STREQ(de ? "Edelstahl" : "Stainless steel", report.GetVariable("ElectrodeTable.material.1"));
  }
}

TEST_F(ChemicalReportTest, AReportInAnotherLanguageLeavesTheProgramsLanguage) {
  SetLanguage("en");
  CChemicalResistanceReport report;
  Fill(report, "de");
  EXPECT_STREQ("O-RING", report.GetVariable("ORING_LBL"));
  EXPECT_STREQ("Hartgummi", report.GetVariable("LinerTable.material.4"));
  EXPECT_STREQ("en", CWinAppEx::GetCurrentLanguage());
  // Results read from a data file of another version do not change the
  // versions of the table, which is the running program's.
  g_ResultData.m_strProgramVersion = "1.2.3.4";
  g_ResultData.m_strDbVersion = "5.6.7.8";
  CChemicalResistanceReport stamped;
  Fill(stamped, "en");
  EXPECT_STREQ(CResultData::CurrentProgramVersion(), stamped.GetVariable("CALC_PROG_VERSION"));
  EXPECT_STREQ(CResultData::CurrentDbVersion(), stamped.GetVariable("CALC_DB_VERSION"));
}

TEST_F(ChemicalReportTest, TheTemplateIsOneA4PageWithTablesSizedToTheirRows) {
  TiXmlDocument doc;
  ASSERT_TRUE(doc.LoadFile(ZEL_SOURCE_DIR "/resources/reports/ChemicalResistance.xml", TIXML_ENCODING_LEGACY));
  const TiXmlElement* page = doc.RootElement()->FirstChildElement("page");
  ASSERT_NE(nullptr, page);
  EXPECT_EQ(nullptr, page->NextSiblingElement("page"));
  EXPECT_STREQ("2100", page->Attribute("width"));
  EXPECT_STREQ("2970", page->Attribute("height"));
  std::map<std::string, int> seen;
  for (const TiXmlElement* t = page->FirstChildElement("table"); t; t = t->NextSiblingElement("table")) {
    int height = 0, rowHeight = 0;
    t->QueryIntAttribute("height", &height);
    t->QueryIntAttribute("rowheight", &rowHeight);
    ASSERT_GT(rowHeight, 0);
    EXPECT_EQ(0, height % rowHeight) << t->Attribute("name");
    seen[t->Attribute("name")] = height / rowHeight;
  }
  EXPECT_EQ(kTableRows, seen);

  CChemicalResistanceReport report;
  Fill(report, "en");
  report.BuildPages();
  EXPECT_EQ(1, report.GetPageCount());
}

TEST_F(ChemicalReportTest, ThePdfReadsInQpdfPdftotextAndMutool) {
  struct {
    const char* language;
    const char* title;
    const char* otherTitle;
    const char* material;
  } cases[] = {{"en", "Chemical resistance", "Chemische", "Hard rubber"},
               {"de", "Chemische Best\xc3\xa4ndigkeit", "Chemical resistance", "Hartgummi"}};
  for (const auto& c : cases) {
    const std::string pdf = ExportPdf(c.language);
    ASSERT_EQ(1u, TestSeams::FileDialogs().size());
    EXPECT_EQ("pdf", std::string(TestSeams::FileDialogs()[0].defExt));
    EXPECT_NE(0u, TestSeams::FileDialogs()[0].flags & OFN_OVERWRITEPROMPT);
    TestSeams::ClearFileDialogs();
    EXPECT_TRUE(TestSeams::MessageBoxes().empty());

    int status = -1;
    const std::string check = Run({"qpdf", "--check", pdf}, &status);
    EXPECT_EQ(0, status) << check;
    const std::string info = Run({"pdfinfo", pdf});
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +59[56](\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")))
        << info;

    const std::string text = Run({"pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"});
    for (const char* word : {c.title, "Acid X", c.material, "ZELMAR", "A(M)", "= "})
      EXPECT_NE(std::string::npos, text.find(word)) << c.language << ": " << word << "\n" << text;
    EXPECT_EQ(std::string::npos, text.find(c.otherTitle)) << "only the report's language";

    const std::string png = dir_.file(std::string("chem-") + c.language + ".png");
    Run({"mutool", "draw", "-q", "-r", "60", "-o", png, pdf, "1"}, &status);
    EXPECT_EQ(0, status);
    if (const char* pszDir = std::getenv("ZEL_PICTURE_DIR"))
      Run({"cp", png, std::string(pszDir) + "/chemical-resistance-report-" + c.language + ".png"});
  }
}

TEST_F(ChemicalReportTest, RowsRatedABlackOthersGrey) {
  // Acid X, 10, 20: Stainless steel A, Titanium B; the liner PTFE A, Hard
  // rubber B; the O-ring EPDM B.
  const std::string pdf = ExportPdf("en");
  const std::string boxes = dir_.file("boxes.html");
  Run({"pdftotext", "-bbox", pdf, boxes});
  const std::string html = testutil::ReadFile(boxes);
  const testutil::GreyPage page = testutil::RenderPdfPage(pdf, 1, 150, dir_.file("page"));
  ASSERT_GT(page.width, 0);
  auto darkest = [&](const std::string& word) {
    const std::regex box("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">" + word +
                         "</word>");
    std::smatch m;
    if (!std::regex_search(html, m, box)) return -1;
    const double mm = 25.4 / 72.0;
    return page.DarkestInMm(std::stod(m[1]) * mm, std::stod(m[2]) * mm, std::stod(m[3]) * mm, std::stod(m[4]) * mm);
  };
  for (const char* black : {"Stainless", "PTFE", "FKM"}) EXPECT_LT(darkest(black), 60) << black;
  for (const char* grey : {"Titanium", "Hard", "EPDM", "A\\(M\\)"}) {
    const int d = darkest(grey);
    EXPECT_GT(d, 90) << grey;
    EXPECT_LT(d, 200) << grey;
  }
}

TEST_F(ChemicalReportTest, ACancelledSaveDialogOrAnUnwritableFileExportNothing) {
  TestSeams::SetFileDialogHandler([](const TestSeams::FileDialogRecord&, CString&) { return FALSE; });
  OutputThroughTheDialog(IDC_PDF);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());

  TestSeams::SetFileDialogHandler([this](const TestSeams::FileDialogRecord&, CString& chosen) {
    chosen = dir_.file("no-such-folder/report.pdf").c_str();
    return TRUE;
  });
  OutputThroughTheDialog(IDC_PDF);
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
  // The system's reason on a second line.
  EXPECT_EQ(std::string("Could not export report to PDF!\n") + std::strerror(ENOENT) + ".",
            TestSeams::MessageBoxes()[0].text.GetString());
  EXPECT_STREQ("ZEL EMF: Error", TestSeams::MessageBoxes()[0].caption);
  EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), TestSeams::MessageBoxes()[0].type & MB_ICONMASK);
}

TEST_F(ChemicalReportTest, PrintGoesToTheDefaultPrinterAsOneA4Page) {
  testutil::CupsServer* server = &CupsEnvironment::s_server;
  ASSERT_TRUE(CupsEnvironment::s_started) << "the private CUPS scheduler did not start: " << server->error();
  std::remove(server->outputPath().c_str());
  const int nBefore = server->CompletedJobs();
  OutputThroughTheDialog(IDC_PRINT);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  const std::string pdf = server->WaitForOutput();
  ASSERT_FALSE(pdf.empty()) << "no job came out of the queue";
  EXPECT_EQ(nBefore + 1, server->CompletedJobs());
  const std::string info = Run({"pdfinfo", pdf});
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +59[56](\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")))
      << info;
  // Ink where the template draws (the queue's printable area starts 18 pt
  // from the left and 36 pt from the top of the sheet): the title, the
  // rating tables, the small print box; the footer within the sheet.
  const double dx = 18 / 72.0 * 25.4, dy = 36 / 72.0 * 25.4;
  const testutil::GreyPage page = testutil::RenderPdfPage(pdf, 1, 100, dir_.file("printed"));
  ASSERT_GT(page.width, 0);
  EXPECT_LT(page.DarkestInMm(15 + dx, 15 + dy, 120 + dx, 26 + dy), 100) << "title";
  EXPECT_GT(page.DarkestInMm(15 + dx, 4 + dy, 195 + dx, 14 + dy), 200) << "nothing above the title";
  EXPECT_LT(page.DarkestInMm(15 + dx, 85 + dy, 195 + dx, 118 + dy), 100) << "rating tables";
  EXPECT_LT(page.DarkestInMm(15 + dx, 231 + dy, 195 + dx, 252 + dy), 100) << "small print";
  EXPECT_LT(page.DarkestInMm(15 + dx, 261 + dy, 80 + dx, 266 + dy), 100) << "time stamp";
  EXPECT_GT(page.DarkestInMm(15 + dx, 268 + dy, 195 + dx, 296 - dy + 12), 200) << "nothing below the footer";
  // A printer with 12.7 mm margins on every side prints 184.6 x 271.6 mm
  // from where the page begins: nothing of the page lies beyond.
  EXPECT_GT(page.DarkestInMm(dx + 184.6, 0, 210, 297), 200) << "ink right of a 12.7 mm margin";
  EXPECT_GT(page.DarkestInMm(0, dy + 271.6, 210, 297), 200) << "ink below a 12.7 mm margin";
  EXPECT_LT(page.DarkestInMm(dx + 170, 85 + dy, dx + 184.6, 118 + dy), 100) << "the right rating table";
  if (const char* pszDir = std::getenv("ZEL_PICTURE_DIR"))
    Run({"pdftoppm", "-png", "-r", "60", "-singlefile", pdf, std::string(pszDir) + "/chemical-resistance-printed"});
}

}  // namespace
