// The report commands in the running program: the sizing report of a real
// case exported as PDF in both languages (judged by qpdf, pdftotext, pdfinfo
// and mutool, and set beside the page view's pictures), printed on the
// default printer of a private CUPS queue and from the printer dialog, and
// sent through the real xdg-email in its generic mode; the cases where
// nothing may happen, and failed writes that must stop the mail and leave
// no temporary file behind.
#include "ProgramHarness.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "CupsServer.h"
#include "MailClientHook.h"
#include "NumberFormat.h"
#include "PdfRaster.h"
#include "ReportView.h"
#include "ScratchDir.h"
#include "ZELMIDReport.h"

namespace program {

// The queue every print job of this binary goes to (started before the
// program, see ProgramMain.cpp).
testutil::CupsServer& Printer();

namespace {

// The files of a folder whose names begin with prefix.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

std::string RunTool(const std::vector<std::string>& argv, int* pStatus = nullptr) {
  std::string out;
  const int status = testutil::RunProgram(argv, &out);
  if (pStatus != nullptr) *pStatus = status;
  return out;
}

int PdfPages(const std::string& pdf) {
  const std::string info = RunTool({"pdfinfo", pdf});
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

class ReportOutputTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // Temporary files go to a folder of the test's own, to be counted.
    m_hook = std::make_unique<testutil::MailClientHook>();
    m_strTemp = m_hook->dir().path();
  }
  void TearDown() override {
    CFile::SetFaultHook(nullptr);
    m_hook.reset();
    ProgramTest::TearDown();
  }
  // Water at 20 degC, 2 bar, 10 m3/h sized on the results page; the third
  // listed meter selected by a click.
  void SizeAndSelect() {
    CPageFluid& fluid = Main().m_PageFluid;
    Enter(fluid, IDC_CUSTOMER_DETAILS,
          "Stadtwerke M\xfc"
          "hlheim & Co. <Nord>");
    Enter(fluid, IDC_TAG_NO, "FT-$TAG_NO-7");
    SizeWaterCaseAndSelect();
  }
  // The program's temporary files ("mid" + number + ".tmp") and those of
  // the PDF writer ("pdf...").
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> files = FilesStartingWith(m_strTemp, "mid");
    for (const std::string& f : FilesStartingWith(m_strTemp, "pdf")) files.push_back(f);
    return files;
  }

  std::unique_ptr<testutil::MailClientHook> m_hook;
  std::string m_strTemp;
  testutil::ScratchDir m_dir;
};

struct LanguageTexts {
  const char* lang;
  const char* temperature;
  std::vector<const char*> texts;
};

class PdfExportTest : public ReportOutputTest, public ::testing::WithParamInterface<LanguageTexts> {};

TEST_P(PdfExportTest, TheSizingReportIsAValidThreePagePdfWithTheCaseAndItsGraphs) {
  const LanguageTexts& c = GetParam();
  if (std::string(c.lang) == "de") SwitchLanguage(2, 100);
  SizeAndSelect();
  const CResultItem& item = g_ResultData[g_ResultData.m_nSelectedItem];
  const std::string pdf = m_dir.file(std::string("sizing_") + c.lang + ".pdf");
  ChooseFile(pdf);
  Command(ID_FILE_PDF);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  ASSERT_EQ(1u, TestSeams::FileDialogs().size());
  const TestSeams::FileDialogRecord& dlg = TestSeams::FileDialogs()[0];
  EXPECT_EQ(0,
            dlg.filter.Find(std::string(c.lang) == "de" ? "PDF-Dokument (*.pdf)|*.pdf" : "PDF Document (*.pdf)|*.pdf"))
      << dlg.filter;
  EXPECT_NE(0u, dlg.flags & OFN_OVERWRITEPROMPT);
  EXPECT_TRUE(TempFiles().empty());

  int status = 0;
  const std::string check = RunTool({"qpdf", "--check", pdf}, &status);
  EXPECT_EQ(0, status) << check;
  EXPECT_EQ(3, PdfPages(pdf));
  const std::string text = RunTool({"pdftotext", "-layout", "-enc", "Latin1", pdf, "-"});
  std::vector<std::string> expected(c.texts.begin(), c.texts.end());
  expected.push_back(std::string(item.GetDeviceString(TRUE)));
  expected.push_back(c.temperature);
  expected.push_back("Stadtwerke M\xfchlheim & Co. <Nord>");
  expected.push_back("FT-$TAG_NO-7");
  // The graph labels: the units of the axes and the first value of the table.
  expected.push_back("[" + std::string(item.m_flowUnit.m_strName) + "]");
  expected.push_back("[%]");
  expected.push_back(std::string(FormatSignificant(item.m_arrPoints[0].m_dFlow, 6, TRUE)));
  for (const std::string& s : expected) EXPECT_NE(std::string::npos, text.find(s)) << s;

  // Every page renders without complaint; the pictures go beside the page
  // view's pictures of the same report.
  const std::string prefix = std::string(ZEL_SHOTS_DIR) + "/report_pdf_" + c.lang + "_page";
  const std::string draw = RunTool({"mutool", "draw", "-r", "60", "-o", prefix + "%d.png", pdf}, &status);
  EXPECT_EQ(0, status) << draw;
  // mutool's only remark may be that it was built without colour management.
  for (const std::string& line : testutil::SplitLines(draw)) {
    if (line.find("ICC support is not available") != std::string::npos) continue;
    EXPECT_EQ(std::string::npos, line.find("warning")) << line;
    EXPECT_EQ(std::string::npos, line.find("error")) << line;
  }
  for (int page = 1; page <= 3; ++page) {
    EXPECT_TRUE(testutil::FileExists(prefix + std::to_string(page) + ".png")) << page;
    const testutil::GreyPage grey = testutil::RenderPdfPage(pdf, page, 30, m_dir.file("grey"));
    EXPECT_GT(grey.InkPixels(0, 0, grey.width, grey.height), 500) << page;
  }

  CZELMIDReport report;
  ASSERT_TRUE(theApp.LoadReport(IDR_SIZING_REPORT, item, report));
  report.BuildPages();
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "report", WS_POPUP | WS_VISIBLE, 0, 0, 620, 880, nullptr, nullptr));
  CReportView view;
  ASSERT_TRUE(view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 620, 880), &host, 1));
  view.SetFitToWindow(TRUE);
  view.SetReport(&report);
  ASSERT_EQ(3, view.GetPageCount());
  for (int page = 1; page <= 3; ++page) {
    view.SetPage(page);
    Shot(view, std::string("report_view_") + c.lang + "_page" + std::to_string(page));
  }
  view.DestroyWindow();
  host.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PdfExportTest,
    ::testing::Values(LanguageTexts{"en",
                                    "20.0",
                                    {"ZELMAR EMF Sizing", "Customer data", "Page 1 of 3", "Page 2 of 3", "Page 3 of 3",
                                     "Measuring accuracy", "Pressure loss", "Flow velocity", "Reynolds number",
                                     "Nominal flow:"}},
                      LanguageTexts{"de",
                                    "20,0",
                                    {"ZELMAR EMF Sizing", "Kundendaten", "Seite 1 von 3", "Seite 2 von 3",
                                     "Seite 3 von 3", "Messgenauigkeit", "Druckverlust", "Str\xf6mungsgeschwindigkeit",
                                     "Reynolds-Zahl", "Nenndurchfluss:"}}));

TEST_F(ReportOutputTest, WithoutASelectedResultNoCommandDoesAnything) {
  SizeAndSelect();
  g_ResultData.m_nSelectedItem = -1;
  TestSeams::ClearFileDialogs();
  TestSeams::ClearPrintDialogs();
  for (UINT id : {UINT(ID_FILE_PRINT_MENU), UINT(ID_FILE_PRINT_TOOLBAR), UINT(ID_FILE_PDF), UINT(ID_FILE_EMAIL)})
    theApp.m_pMainDlg->SendMessage(WM_COMMAND, id, 0);
  TestSeams::ProcessEvents();
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  EXPECT_TRUE(TestSeams::FileDialogs().empty());
  EXPECT_TRUE(TestSeams::PrintDialogs().empty());
  EXPECT_TRUE(m_hook->Urls().empty());
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(ReportOutputTest, ACancelledSaveDialogExportsNothingAndLeavesNoTemporaryFile) {
  SizeAndSelect();
  Command(ID_FILE_PDF);
  EXPECT_EQ(1u, TestSeams::FileDialogs().size());
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  EXPECT_TRUE(TempFiles().empty());
}

// The folder of the program's temporary files in the running test, for
// the fault hooks.
std::string g_strTempFolder;

const char* BaseName(LPCSTR path) {
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

// Fails the nth opening (from 1) of a file whose name begins with the
// prefix. The program's temporary names are all "mid<number>.tmp": the
// report command makes its name (1) and opens the file (2); the mail
// command makes the data file's name (1) and the PDF's (2); the mail
// client's copies of the attachments are named after their titles.
struct OpenFault {
  const char* name;
  UINT command;
  const char* prefix;
  int nth;
  const char* box;
  const char* caption;
};
const OpenFault* g_openFault = nullptr;
int g_opensSeen = 0;
int FailNthOpen(LPCSTR operation, LPCSTR path) {
  if (std::strcmp(operation, "open") != 0 ||
      std::strncmp(BaseName(path), g_openFault->prefix, std::strlen(g_openFault->prefix)) != 0)
    return 0;
  return ++g_opensSeen == g_openFault->nth ? EACCES : 0;
}

class FailureBoxTest : public ReportOutputTest, public ::testing::WithParamInterface<OpenFault> {};

TEST_P(FailureBoxTest, AFailedFileCallEndsTheCommandWithItsBoxAndLeavesNothing) {
  SizeAndSelect();
  g_strTempFolder = m_strTemp;
  const std::string pdf = m_dir.file("never.pdf");
  if (GetParam().command == ID_FILE_PDF) ChooseFile(pdf);
  g_openFault = &GetParam();
  g_opensSeen = 0;
  CFile::SetFaultHook(FailNthOpen);
  Command(GetParam().command);
  CFile::SetFaultHook(nullptr);
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
  EXPECT_EQ(CString(GetParam().box), TestSeams::MessageBoxes()[0].text);
  EXPECT_EQ(CString(GetParam().caption), TestSeams::MessageBoxes()[0].caption);
  EXPECT_FALSE(testutil::FileExists(pdf));
  EXPECT_TRUE(m_hook->Urls().empty());
  EXPECT_TRUE(TempFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FailureBoxTest,
    ::testing::Values(
        OpenFault{"PdfReportName", ID_FILE_PDF, "mid", 1, "Could not create temporary file.\nAborting.", "Error"},
        OpenFault{"PdfReportFile", ID_FILE_PDF, "mid", 2, "Could not create report file!", "ZEL EMF: Error"},
        OpenFault{"MailDataFileName", ID_FILE_EMAIL, "mid", 1, "Could not create temporary file.\nAborting.", "Error"},
        OpenFault{"MailPdfName", ID_FILE_EMAIL, "mid", 2, "Could not create temporary file.\nAborting.", "Error"},
        OpenFault{"MailAttachmentCopy", ID_FILE_EMAIL, "ZEL EMF", 1,
                  "Errors occured during the sending of the email.\nCould not send the message.",
                  "ZEL EMF: Mail errors"}),
    [](const ::testing::TestParamInfo<OpenFault>& info) { return info.param.name; });

// The graph of a selected meter goes through a temporary file too.
TEST_F(ReportOutputTest, AGraphWithoutATemporaryFileSaysSo) {
  static const OpenFault fault{"Graph", 0, "mid", 1, "", ""};
  g_openFault = &fault;
  g_opensSeen = 0;
  CFile::SetFaultHook(FailNthOpen);
  CPageFluid& fluid = Main().m_PageFluid;
  Enter(fluid, IDC_TAG_NO, "FT-1");
  EnterWaterCase();
  ClickToolBar(101);
  ASSERT_GT(Main().m_PageResults.m_DeviceList.GetItemCount(), 2);
  TestSeams::ClearMessageBoxes();
  g_opensSeen = 0;
  ClickListRow(Main().m_PageResults.m_DeviceList, 2);
  CFile::SetFaultHook(nullptr);
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
  EXPECT_EQ(CString("Could not create temporary file.\nThe graph may not be displayed correctly."),
            TestSeams::MessageBoxes()[0].text);
  EXPECT_EQ(CString("Error"), TestSeams::MessageBoxes()[0].caption);
  EXPECT_TRUE(TempFiles().empty());
}

// The job the queue wrote, once it is complete.
std::string WaitForJob() {
  const std::string out = Printer().outputPath();
  for (int i = 0; i < 200; ++i) {
    std::string jobs;
    testutil::RunProgram({"lpstat", "-o"}, &jobs);
    if (jobs.empty() && testutil::FileExists(out) && PdfPages(out) > 0) return out;
    usleep(50000);
  }
  return out;
}

TEST_F(ReportOutputTest, PrintingOnTheDefaultQueueGivesThreePagesWithInk) {
  SizeAndSelect();
  ::unlink(Printer().outputPath().c_str());
  Command(ID_FILE_PRINT_TOOLBAR);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  EXPECT_TRUE(TempFiles().empty());
  const std::string job = WaitForJob();
  ASSERT_EQ(3, PdfPages(job)) << Printer().error();
  for (int page = 1; page <= 3; ++page) {
    const testutil::GreyPage grey = testutil::RenderPdfPage(job, page, 30, m_dir.file("job"));
    EXPECT_GT(grey.InkPixels(0, 0, grey.width, grey.height), 500) << page;
  }
}

TEST_F(ReportOutputTest, TheMenuPrintsThroughThePrinterDialogAndACancelPrintsNothing) {
  SizeAndSelect();
  ASSERT_TRUE(Printer().WaitForNoJobs());
  ::unlink(Printer().outputPath().c_str());
  const int nCompleted = Printer().CompletedJobs();
  TestSeams::SetPrintDialogHandler([](PRINTDLG&, DEVMODE&) { return FALSE; });
  Command(ID_FILE_PRINT_MENU);
  EXPECT_EQ(1u, TestSeams::PrintDialogs().size());
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  EXPECT_TRUE(TempFiles().empty());
  // A job would have been handed to the scheduler by now: once its list is
  // empty, none may have completed and none written its file.
  ASSERT_TRUE(Printer().WaitForNoJobs());
  EXPECT_EQ(nCompleted, Printer().CompletedJobs());
  EXPECT_FALSE(testutil::FileExists(Printer().outputPath()));

  TestSeams::SetPrintDialogHandler([](PRINTDLG&, DEVMODE&) { return TRUE; });
  Command(ID_FILE_PRINT_MENU);
  TestSeams::SetPrintDialogHandler(nullptr);
  EXPECT_EQ(3, PdfPages(WaitForJob()));
}

TEST_F(ReportOutputTest, EmailHandsTheDataFileAndTheReportToTheMailClient) {
  const std::string strMailText = std::string(theApp.GetAppDirectory()) + "email_en.txt";
  testutil::WriteFile(strMailText, testutil::ReadFile(ZEL_SOURCE_DIR "/resources/mail/email_en.txt"));
  struct Remove {
    std::string path;
    ~Remove() { ::unlink(path.c_str()); }
  } removeMailText{strMailText};
  SizeAndSelect();
  CPhysicalData sent = g_PhysicalData;
  const int nSensor = g_ResultData[g_ResultData.m_nSelectedItem].m_nSensorId;
  Command(ID_FILE_EMAIL);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  const std::vector<std::string> urls = m_hook->Urls();
  ASSERT_EQ(1u, urls.size());
  const testutil::MailtoUrl url = testutil::ParseMailto(urls[0]);
  EXPECT_EQ("Insert recipient here", url.to);
  EXPECT_EQ("ZEL EMF sizing report", url.One("subject"));
  // The text's lines, joined by line feeds, reach the client as the lines
  // of a mail (CR LF), with none after the last.
  EXPECT_EQ(0u, url.One("body").find("Hello,\r\n\r\nplease find attached the sizing report")) << url.One("body");
  EXPECT_EQ("Best regards", url.One("body").substr(url.One("body").size() - 12));
  const std::vector<std::string> attached = url.All("attach");
  ASSERT_EQ(2u, attached.size());
  EXPECT_EQ("ZEL EMF.xml", attached[0].substr(attached[0].rfind('/') + 1));
  EXPECT_EQ("ZEL EMF.pdf", attached[1].substr(attached[1].rfind('/') + 1));
  // The program's own temporary files are gone; the copies stay for the
  // mail client.
  EXPECT_TRUE(TempFiles().empty());
  int status = 0;
  const std::string check = RunTool({"qpdf", "--check", attached[1]}, &status);
  EXPECT_EQ(0, status) << check;
  EXPECT_EQ(3, PdfPages(attached[1]));
  // The data file reopens as the same case with the sent result.
  Answer({IDYES});
  Command(ID_FILE_NEW);
  ASSERT_TRUE(theApp.OpenDataFile(attached[0].c_str()));
  EXPECT_EQ(sent.m_flow.m_dValue, g_PhysicalData.m_flow.m_dValue);
  EXPECT_EQ(sent.m_temperature.m_dValue, g_PhysicalData.m_temperature.m_dValue);
  ASSERT_EQ(1, g_ResultData.GetSize());
  EXPECT_EQ(nSensor, g_ResultData[0].m_nSensorId);
}

// The e-mail command run with a temporary folder whose name has an umlaut
// (UTF-8 on disk, as the user's own folders are): the attachments are made
// there, and the mail client gets their paths as they are on disk.
TEST_F(ReportOutputTest, EmailFromATemporaryFolderWithAnUmlautAttachesFilesThatExist) {
  SizeAndSelect();
  const std::string folder = m_strTemp + "/Kunden M\xc3\xbcller";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  m_hook->Set("TMPDIR", folder.c_str());
  Command(ID_FILE_EMAIL);
  for (const TestSeams::MessageBoxRecord& box : TestSeams::MessageBoxes()) ADD_FAILURE() << box.text.GetString();
  const std::vector<std::string> urls = m_hook->Urls();
  ASSERT_EQ(1u, urls.size());
  const std::vector<std::string> attached = testutil::ParseMailto(urls[0]).All("attach");
  ASSERT_EQ(2u, attached.size());
  for (const std::string& path : attached) {
    EXPECT_EQ(0u, path.find(folder + "/")) << path;
    EXPECT_TRUE(testutil::FileExists(path)) << path;
  }
  EXPECT_EQ("ZEL EMF.xml", attached[0].substr(attached[0].rfind('/') + 1));
  EXPECT_EQ("ZEL EMF.pdf", attached[1].substr(attached[1].rfind('/') + 1));
  int status = 0;
  const std::string check = RunTool({"qpdf", "--check", attached[1]}, &status);
  EXPECT_EQ(0, status) << check;
  EXPECT_EQ(3, PdfPages(attached[1]));
  // The program's own temporary files are gone from there too.
  EXPECT_TRUE(FilesStartingWith(folder, "mid").empty());
}

TEST_F(ReportOutputTest, WithoutAMailTextTheSubjectIsTheProductAndTheBodyEmpty) {
  SizeAndSelect();
  Command(ID_FILE_EMAIL);
  const std::vector<std::string> urls = m_hook->Urls();
  ASSERT_EQ(1u, urls.size());
  const testutil::MailtoUrl url = testutil::ParseMailto(urls[0]);
  EXPECT_EQ("ZEL EMF", url.One("subject"));
  EXPECT_TRUE(url.All("body").empty());
  EXPECT_EQ(2u, url.All("attach").size());
}

// The e-mail command writes three files into the temporary folder, one
// after the other: the data file, the report file made from the template,
// and the PDF made from that report. A full disk there fails the data file;
// a disk that fills after the report file fails the PDF.
std::vector<std::string> g_arrWritten;  // the files written there, in order
int FailDataFileWrites(LPCSTR operation, LPCSTR path) {
  return std::strcmp(operation, "write") == 0 && IsInFolder(path, g_strTempFolder) ? ENOSPC : 0;
}
int FailPdfWrites(LPCSTR operation, LPCSTR path) {
  if (std::strcmp(operation, "write") != 0 || !IsInFolder(path, g_strTempFolder)) return 0;
  if (std::find(g_arrWritten.begin(), g_arrWritten.end(), path) == g_arrWritten.end()) g_arrWritten.push_back(path);
  return g_arrWritten.size() > 2 ? ENOSPC : 0;
}

struct FailedAttachment {
  const char* name;
  PFN_FILE_FAULT_HOOK hook;
  const char* box;
};

class FailedAttachmentTest : public ReportOutputTest, public ::testing::WithParamInterface<FailedAttachment> {};

TEST_P(FailedAttachmentTest, NoMailGoesOutAndNoTemporaryFileStays) {
  SizeAndSelect();
  g_strTempFolder = m_strTemp;
  g_arrWritten.clear();
  CFile::SetFaultHook(GetParam().hook);
  Command(ID_FILE_EMAIL);
  CFile::SetFaultHook(nullptr);
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
  // The box's text, and the system's reason on a second line.
  EXPECT_EQ(CString((std::string(GetParam().box) + "\n" + std::strerror(ENOSPC) + ".").c_str()),
            TestSeams::MessageBoxes()[0].text);
  EXPECT_TRUE(m_hook->Urls().empty());
  EXPECT_TRUE(TempFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Writes, FailedAttachmentTest,
                         ::testing::Values(FailedAttachment{"DataFile", FailDataFileWrites,
                                                            "Could not save data to file!"},
                                           FailedAttachment{"Pdf", FailPdfWrites, "Could not export report to PDF!"}),
                         [](const ::testing::TestParamInfo<FailedAttachment>& info) { return info.param.name; });

// Exporting into "Kunden Müller GmbH" failed with "Could not export report
// to PDF!".
TEST_F(ReportOutputTest, APdfIsExportedIntoAFolderWithUmlauts) {
  SizeAndSelect();
  const std::string folder = m_dir.file("Kunden M\xc3\xbcller GmbH");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  ChooseFile(
      m_dir.file("Kunden M\xfcller GmbH/Bericht \xbd Stra\xdf"
                 "e.pdf"));
  Command(ID_FILE_PDF);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  const std::string pdf = folder +
                          "/Bericht \xc2\xbd Stra\xc3\x9f"
                          "e.pdf";
  EXPECT_EQ(3, PdfPages(pdf));
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(ReportOutputTest, WithoutXdgEmailOnThePathThereIsNoClientAndNoFile) {
  SizeAndSelect();
  m_hook->Set("PATH", m_strTemp.c_str());
  Command(ID_FILE_EMAIL);
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
  EXPECT_EQ(CString("No email client was found.\nSending of emails is not possible."),
            TestSeams::MessageBoxes()[0].text);
  EXPECT_EQ(CString("ZEL EMF: Mail errors"), TestSeams::MessageBoxes()[0].caption);
  EXPECT_TRUE(TempFiles().empty());
}

}  // namespace
}  // namespace program

namespace program {
namespace {

// "Print settings" of the File menu opens the framework's printer set-up.
TEST_F(ProgramTest, PrintSettingsOpenThePrinterSetUp) {
  TestSeams::ClearPrintDialogs();
  TestSeams::SetPrintDialogHandler([](PRINTDLG&, DEVMODE&) { return FALSE; });
  Command(ID_FILE_PRINT_SETUP);
  TestSeams::SetPrintDialogHandler(nullptr);
  ASSERT_EQ(1u, TestSeams::PrintDialogs().size());
  EXPECT_TRUE(TestSeams::PrintDialogs()[0].bSetup);
}

// The toolkit's printer set-up, shown for real: titled as the command in
// the program's language, and closed by its own Escape (the main window
// behind it took the key).
class PrintSettingsKeysTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PrintSettingsKeysTest, TheSetUpIsNamedAsItsCommandAndClosesWithEscape) {
  const bool bGerman = std::string(GetParam()) == "de";
  if (bGerman) SwitchLanguage(2);
  int nShown = 0;
  CString title;
  BOOL bClosedByEscape = FALSE;
  TestSeams::SetToolkitDialogHandler([&](const TestSeams::ToolkitDialogView& view) {
    if (++nShown > 1) return;
    title = view.title;
    view.press(VK_ESCAPE, 0);
    bClosedByEscape = !view.isOpen();
  });
  Command(ID_FILE_PRINT_SETUP);
  TestSeams::SetToolkitDialogHandler(nullptr);
  EXPECT_EQ(1, nShown);
  EXPECT_EQ(CString(bGerman ? "Druck Einstellungen" : "Print settings"), title);
  EXPECT_TRUE(bClosedByEscape);
  EXPECT_TRUE(Main().IsWindowVisible());
}

INSTANTIATE_TEST_SUITE_P(Languages, PrintSettingsKeysTest, ::testing::Values("en", "de"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace program
