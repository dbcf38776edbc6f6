// Tests of printing through a real CUPS queue: the default printer and its
// settings blocks, the print dialog's answer, the application's printer,
// printer device caps, jobs with pages turned by ResetDC, aborted and failed
// jobs (a refusing and a stopped queue), the dialog's print-to-file entry,
// the settings' output scale, and a roll longer than the paper fields
// hold. The printed file is judged by pdfinfo (pages, sizes) and pdftoppm
// (ink where the page was drawn on). A scheduler that cannot start fails the
// test.
#include "afx/Afxwin.h"
#include "win/Locale.h"
#include "win/PlatformLog.h"
#include "win/PlatformTexts.h"
#include "win/TestSeams.h"

#include "CupsServer.h"
#include "PdfRaster.h"
#include "RotatedBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The queue's A4 paper and printable area, in points, as its PPD gives them
// ("ImageableArea A4: 18 36 577 806"), at the PPD's 600 dpi.
constexpr double kA4W = 595, kA4H = 842;
constexpr double kLeft = 18, kBottom = 36, kRight = 577, kTop = 806;
constexpr int kDpi = 600;
int Px(double pt) { return static_cast<int>(std::lround(pt / 72.0 * kDpi)); }

// One scheduler for the whole program: the print libraries read its
// address once, at the first printer call.
using testutil::CupsEnvironment;
::testing::Environment* const g_cups = ::testing::AddGlobalTestEnvironment(new CupsEnvironment);

class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CupsEnvironment::s_started) << "the private CUPS scheduler did not start: " << s_server->error();
    TestSeams::SetPrintDialogHandler(nullptr);
    TestSeams::ClearPrintDialogs();
    // The jobs of earlier tests are done and their file gone.
    ASSERT_TRUE(s_server->WaitForNoJobs()) << "a job of an earlier test is still queued";
    std::remove(s_server->outputPath().c_str());
    m_nCompletedBefore = s_server->CompletedJobs();
  }
  void TearDown() override { TestSeams::SetPrintDialogHandler(nullptr); }

  static std::string PrintedFile() { return s_server->WaitForOutput(); }
  std::string Scratch(const char* name) const { return m_dir.file(name); }
  // The jobs the scheduler completed since the test began.
  int CompletedJobs() const { return s_server->CompletedJobs() - m_nCompletedBefore; }

  static inline testutil::CupsServer* const s_server = &CupsEnvironment::s_server;
  testutil::ScratchDir m_dir;
  int m_nCompletedBefore = 0;
};

std::string DevNamesDevice(HGLOBAL h) {
  const char* base = static_cast<const char*>(GlobalLock(h));
  std::string device = base + reinterpret_cast<const DEVNAMES*>(base)->wDeviceOffset;
  GlobalUnlock(h);
  return device;
}

DEVMODE DevModeOf(HGLOBAL h) {
  DEVMODE dm = {};
  std::memcpy(&dm, GlobalLock(h), sizeof(dm));
  GlobalUnlock(h);
  return dm;
}

HDC DefaultPrinterDC(short orientation = DMORIENT_PORTRAIT, short paper = 0) {
  PRINTDLG pd = {};
  pd.lStructSize = sizeof(pd);
  pd.Flags = PD_RETURNDEFAULT;
  if (!PrintDlg(&pd)) return nullptr;
  DEVMODE dm = DevModeOf(pd.hDevMode);
  dm.dmOrientation = orientation;
  if (paper != 0) dm.dmPaperSize = paper;
  HDC dc = CreateDC(nullptr, DevNamesDevice(pd.hDevNames).c_str(), nullptr, &dm);
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
  return dc;
}

TEST_F(Printing, ReturnDefaultNamesTheDefaultQueueAndGivesAPrinterDc) {
  PRINTDLG pd = {};
  pd.lStructSize = sizeof(pd);
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  ASSERT_TRUE(PrintDlg(&pd));
  ASSERT_NE(nullptr, pd.hDevMode);
  ASSERT_NE(nullptr, pd.hDevNames);
  EXPECT_EQ(testutil::CupsServer::kQueue, DevNamesDevice(pd.hDevNames));
  const DEVNAMES* dn = static_cast<const DEVNAMES*>(GlobalLock(pd.hDevNames));
  EXPECT_EQ(DN_DEFAULTPRN, dn->wDefault);
  GlobalUnlock(pd.hDevNames);
  DEVMODE dm = DevModeOf(pd.hDevMode);
  EXPECT_STREQ(testutil::CupsServer::kQueue, dm.dmDeviceName);
  EXPECT_EQ(DMORIENT_PORTRAIT, dm.dmOrientation);
  EXPECT_EQ(DMPAPER_A4, dm.dmPaperSize);
  EXPECT_EQ(1, dm.dmCopies);
  ASSERT_NE(nullptr, pd.hDC);
  EXPECT_EQ(DT_RASPRINTER, GetDeviceCaps(pd.hDC, TECHNOLOGY));
  EXPECT_TRUE(DeleteDC(pd.hDC));
  EXPECT_FALSE(DeleteDC(pd.hDC));  // released once
  // PD_RETURNDEFAULT wants a record without settings.
  EXPECT_FALSE(PrintDlg(&pd));
  EXPECT_EQ(static_cast<DWORD>(PDERR_RETDEFFAILURE), CommDlgExtendedError());
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
}

// A sheet and its printable area in points, portrait, as the PPD gives them.
struct CapsCase {
  short paper;
  short orientation;
  double sheetW, sheetH, left, bottom, right, top;
};
class PrinterCaps : public Printing, public ::testing::WithParamInterface<CapsCase> {};

TEST_P(PrinterCaps, DeviceCapsDescribeThePrintableAreaOfTheSheet) {
  const CapsCase& c = GetParam();
  HDC dc = DefaultPrinterDC(c.orientation, c.paper);
  ASSERT_NE(nullptr, dc);
  // Turned, the sheet's long side runs across and the margins turn with it.
  bool turned = c.orientation == DMORIENT_LANDSCAPE;
  int horzres = Px(turned ? c.top - c.bottom : c.right - c.left);
  int vertres = Px(turned ? c.right - c.left : c.top - c.bottom);
  EXPECT_EQ(kDpi, GetDeviceCaps(dc, LOGPIXELSX));
  EXPECT_EQ(kDpi, GetDeviceCaps(dc, LOGPIXELSY));
  EXPECT_NEAR(horzres, GetDeviceCaps(dc, HORZRES), 1);
  EXPECT_NEAR(vertres, GetDeviceCaps(dc, VERTRES), 1);
  EXPECT_NEAR(Px(turned ? c.sheetH : c.sheetW), GetDeviceCaps(dc, PHYSICALWIDTH), 1);
  EXPECT_NEAR(Px(turned ? c.sheetW : c.sheetH), GetDeviceCaps(dc, PHYSICALHEIGHT), 1);
  EXPECT_NEAR(Px(turned ? c.sheetH - c.top : c.left), GetDeviceCaps(dc, PHYSICALOFFSETX), 1);
  EXPECT_NEAR(Px(turned ? c.left : c.sheetH - c.top), GetDeviceCaps(dc, PHYSICALOFFSETY), 1);
  // Millimetres of the printable area, as the report fonts compute their dpi.
  EXPECT_NEAR(horzres * 25.4 / kDpi, GetDeviceCaps(dc, HORZSIZE), 1);
  EXPECT_NEAR(vertres * 25.4 / kDpi, GetDeviceCaps(dc, VERTSIZE), 1);
  // A memory DC made for the printer measures as the printer does.
  HDC mem = CreateCompatibleDC(dc);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(mem, HORZRES));
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), GetDeviceCaps(mem, VERTRES));
  EXPECT_EQ(kDpi, GetDeviceCaps(mem, LOGPIXELSY));
  EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), GetDeviceCaps(mem, VERTSIZE));
  EXPECT_EQ(DT_RASPRINTER, GetDeviceCaps(mem, TECHNOLOGY));
  DeleteDC(mem);
  DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(Papers, PrinterCaps,
                         ::testing::Values(CapsCase{0, DMORIENT_PORTRAIT, kA4W, kA4H, kLeft, kBottom, kRight, kTop},
                                           CapsCase{0, DMORIENT_LANDSCAPE, kA4W, kA4H, kLeft, kBottom, kRight, kTop},
                                           CapsCase{DMPAPER_A5, DMORIENT_PORTRAIT, 420, 595, 18, 36, 402, 559},
                                           CapsCase{DMPAPER_LETTER, DMORIENT_LANDSCAPE, 612, 792, 18, 36, 594, 756}));

// A paper of the settings' own size (the paper fields, in tenths of a
// millimetre) is the sheet of the DC and of the job, also when a standard
// paper is a millimetre or two away: the toolkit's fuzzy match took these
// for that paper and printed them on it.
struct OwnPaperCase {
  short width, length;  // the fields
  const char* near;     // the standard paper it was taken for
};
class OwnPaper : public Printing, public ::testing::WithParamInterface<OwnPaperCase> {};

TEST_P(OwnPaper, APaperNearAStandardOneIsPrintedAtItsOwnSize) {
  const OwnPaperCase& c = GetParam();
  PRINTDLG pd = {};
  pd.lStructSize = sizeof(pd);
  pd.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(PrintDlg(&pd));
  DEVMODE dm = DevModeOf(pd.hDevMode);
  const std::string queue = DevNamesDevice(pd.hDevNames);
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
  dm.dmPaperSize = 0;
  dm.dmPaperWidth = c.width;
  dm.dmPaperLength = c.length;
  dm.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
  const double width = c.width / 254.0 * 72, length = c.length / 254.0 * 72;  // points
  HDC dc = CreateDC(nullptr, queue.c_str(), nullptr, &dm);
  ASSERT_NE(nullptr, dc);
  EXPECT_NEAR(Px(width), GetDeviceCaps(dc, PHYSICALWIDTH), 5) << "not " << c.near;
  EXPECT_NEAR(Px(length), GetDeviceCaps(dc, PHYSICALHEIGHT), 5) << "not " << c.near;
  const std::string file = Scratch("own.pdf");
  DOCINFO di = {sizeof(DOCINFO), "ZEL EMF", file.c_str(), nullptr, 0};
  ASSERT_GT(StartDoc(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  // The toolkit keeps a paper in whole points.
  const std::vector<testutil::PdfPage> pages = testutil::PdfPages(file);
  ASSERT_EQ(1u, pages.size());
  EXPECT_NEAR(width, pages[0].width, 0.6) << "not " << c.near;
  EXPECT_NEAR(length, pages[0].height, 0.6) << "not " << c.near;
}

INSTANTIATE_TEST_SUITE_P(Papers, OwnPaper,
                         ::testing::Values(OwnPaperCase{2141, 2749, "Quarto (215.9 x 275.1 mm)"},
                                           OwnPaperCase{1725, 2354, "A5 Extra (174 x 235 mm)"},
                                           OwnPaperCase{2096, 3313, "A4 Plus (210 x 330 mm)"}));

// One job of three pages, the middle one turned by ResetDC; each page has a
// black 20 x 10 mm box 10 mm from the printable area's top-left corner. Into
// a file the job keeps its turned page; through the queue the printer feeds
// A4 portrait and turns the landscape page's content onto the sheet (its top
// edge along the sheet's left edge, running upwards).
struct JobCase {
  bool toFile;
};
class PrintJob : public Printing, public ::testing::WithParamInterface<JobCase> {};

TEST_P(PrintJob, ResetDcTurnsOnePageAndInkLandsWhereDrawn) {
  HDC dc = DefaultPrinterDC();
  ASSERT_NE(nullptr, dc);
  DEVMODE dm = {};
  dm.dmSize = sizeof(dm);
  dm.dmFields = DM_ORIENTATION;
  std::string file = Scratch("job.pdf");
  DOCINFO di = {sizeof(DOCINFO), "ZEL EMF", GetParam().toFile ? file.c_str() : nullptr, nullptr, 0};
  ASSERT_GT(StartDoc(dc, &di), 0);
  const short orientations[] = {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE, DMORIENT_PORTRAIT};
  for (short o : orientations) {
    dm.dmOrientation = o;
    ASSERT_EQ(dc, ResetDC(dc, &dm));
    ASSERT_GT(StartPage(dc), 0);
    EXPECT_EQ(nullptr, ResetDC(dc, &dm));  // not inside a page
    if (o == DMORIENT_LANDSCAPE) {
      EXPECT_GT(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    } else {
      EXPECT_LT(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    }
    SetMapMode(dc, MM_LOMETRIC);
    RECT box = {100, -100, 300, -200};
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);

  std::string pdf = GetParam().toFile ? file : PrintedFile();
  ASSERT_FALSE(pdf.empty()) << "no job arrived";
  std::vector<testutil::PdfPage> pages = testutil::PdfPages(pdf);
  ASSERT_EQ(3u, pages.size());
  const double mm = 25.4 / 72;
  for (size_t i = 0; i < pages.size(); ++i) {
    bool landscape = orientations[i] == DMORIENT_LANDSCAPE;
    bool turnedPage = landscape && GetParam().toFile;
    EXPECT_NEAR(turnedPage ? kA4H : kA4W, pages[i].width, 1) << "page " << i + 1;
    EXPECT_NEAR(turnedPage ? kA4W : kA4H, pages[i].height, 1) << "page " << i + 1;
    testutil::GreyPage g = testutil::RenderPdfPage(pdf, static_cast<int>(i) + 1, 72, Scratch("page"));
    ASSERT_GT(g.width, 0);
    // Rectangles in mm on the page as drawn (from its top-left corner); the
    // printable area starts at the margins.
    double left = (landscape ? kA4H - kTop : kLeft) * mm;
    double top = (landscape ? kLeft : kA4H - kTop) * mm;
    struct Area {
      double x0, y0, x1, y1;
      bool ink;
    };
    const Area areas[] = {{left + 12, top + 12, left + 28, top + 18, true},
                          {left + 32, top + 12, left + 60, top + 18, false},
                          {left + 12, top + 22, left + 28, top + 40, false}};
    for (const Area& a : areas) {
      Area s = a;
      if (landscape && !GetParam().toFile) s = {a.y0, kA4H * mm - a.x1, a.y1, kA4H * mm - a.x0, a.ink};
      int darkest = g.DarkestInMm(s.x0, s.y0, s.x1, s.y1);
      if (a.ink) {
        EXPECT_LT(darkest, 60) << "the box on page " << i + 1;
      } else {
        EXPECT_GT(darkest, 200) << "beside the box on page " << i + 1;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Destinations, PrintJob, ::testing::Values(JobCase{false}, JobCase{true}));

// The print dialog's "Print to File (PDF)" entry, chosen with a file name:
// the DC the dialog gives writes its job, every page as laid out, as a PDF
// to that file, and nothing goes to the queue. It printed nothing: the
// dialog gave back an empty printer name and failed with "printer not
// found". A name the program's paths cannot hold is refused with a box and
// the dialog shown again (a name with '?' for it would write another file).
TEST_F(Printing, TheDialogsPrintToFileEntryWritesEveryPageToTheNamedFile) {
  const std::string path = Scratch("Bericht.pdf");
  const std::string unusable = Scratch("Bericht \xe6\x97\xa5.pdf");  // UTF-8, not in 1252
  QString entry;
  std::vector<CString> boxes;
  int nDialogs = 0;
  TestSeams::ClearMessageBoxes();
  TestSeams::SetToolkitDialogHandler([&](const TestSeams::ToolkitDialogView& view) {
    if (!view.buttonTexts.empty()) {
      boxes.push_back(view.text);
      return view.press(VK_RETURN, 0);
    }
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(nullptr, dialog);
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_TRUE(printers != nullptr && file != nullptr);
    if (++nDialogs == 1) {
      entry = printers->itemText(printers->count() - 1);
      printers->setCurrentIndex(printers->count() - 1);
      file->setText(QString::fromStdString(unusable));
    } else {
      EXPECT_EQ(printers->count() - 1, printers->currentIndex()) << "shown again as it was";
      file->setText(QString::fromStdString(path));
    }
    file->setFocus();
    view.press(VK_RETURN, 0);
  });
  PRINTDLG pd = {};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE;
  pd.nFromPage = pd.nMinPage = 1;
  pd.nToPage = pd.nMaxPage = 2;
  const BOOL bChosen = PrintDlg(&pd);
  TestSeams::SetToolkitDialogHandler(nullptr);
  EXPECT_EQ(QStringLiteral("Print to File (PDF)"), entry);
  EXPECT_EQ(2, nDialogs);
  ASSERT_EQ(1u, boxes.size());
  EXPECT_NE(-1, boxes[0].Find("contains characters that cannot be used in file names here")) << boxes[0].GetString();
  ASSERT_TRUE(bChosen) << CommDlgExtendedError();
  EXPECT_TRUE(pd.Flags & PD_PRINTTOFILE);
  ASSERT_NE(nullptr, pd.hDC);
  EXPECT_EQ(testutil::CupsServer::kQueue, DevNamesDevice(pd.hDevNames)) << "the blocks keep the dialog's printer";
  DEVMODE dm = DevModeOf(pd.hDevMode);
  DOCINFO di = {sizeof(DOCINFO), "ZEL EMF", nullptr, nullptr, 0};
  ASSERT_GT(StartDoc(pd.hDC, &di), 0);
  for (short o : {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE}) {
    dm.dmOrientation = o;
    dm.dmFields |= DM_ORIENTATION;
    ASSERT_EQ(pd.hDC, ResetDC(pd.hDC, &dm));
    ASSERT_GT(StartPage(pd.hDC), 0);
    EXPECT_EQ(o == DMORIENT_LANDSCAPE, GetDeviceCaps(pd.hDC, HORZRES) > GetDeviceCaps(pd.hDC, VERTRES));
    SetMapMode(pd.hDC, MM_LOMETRIC);
    RECT box = {100, -100, 300, -200};
    FillRect(pd.hDC, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ASSERT_GT(EndPage(pd.hDC), 0);
  }
  ASSERT_GT(EndDoc(pd.hDC), 0);
  DeleteDC(pd.hDC);
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);

  std::string out;
  EXPECT_EQ(0, testutil::RunProgram({"qpdf", "--check", path}, &out)) << out;
  const std::vector<testutil::PdfPage> pages = testutil::PdfPages(path);
  ASSERT_EQ(2u, pages.size());
  EXPECT_NEAR(kA4W, pages[0].width, 1);
  EXPECT_NEAR(kA4H, pages[0].height, 1);
  EXPECT_NEAR(kA4H, pages[1].width, 1) << "the second page lies turned";
  EXPECT_NEAR(kA4W, pages[1].height, 1);
  for (int page = 1; page <= 2; ++page) {
    const testutil::GreyPage g = testutil::RenderPdfPage(path, page, 72, Scratch("page"));
    ASSERT_GT(g.width, 0);
    EXPECT_LT(g.DarkestInMm(0, 0, 60, 60), 60) << "the box near the corner of page " << page;
  }
  EXPECT_FALSE(testutil::FileExists(unusable));
  EXPECT_EQ(0, s_server->QueuedJobs());
  EXPECT_EQ(0, CompletedJobs());
}

// Print to file renamed the job from $TMPDIR over the target: the file came
// out 0600, a link was replaced by a plain file, and a target on another
// file system could not be reached at all.
TEST_F(Printing, PrintToFileKeepsTheModeAndTheLinkOfTheFile) {
  const std::string real = Scratch("real.pdf");
  testutil::WriteFile(real, "old");
  ASSERT_EQ(chmod(real.c_str(), 0644), 0);
  const std::string link = Scratch("link.pdf");
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  HDC dc = DefaultPrinterDC();
  ASSERT_NE(nullptr, dc);
  DOCINFO di = {sizeof(DOCINFO), "ZEL EMF", link.c_str(), nullptr, 0};
  ASSERT_GT(StartDoc(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  RECT box = {100, 100, 300, 200};
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(testutil::PdfPages(real).size(), 1u);

  // A name with umlauts is the file system's UTF-8 name, not the 1252 bytes.
  const std::string umlauts = Scratch("Bericht M\xfcller \xbd.pdf");
  dc = DefaultPrinterDC();
  ASSERT_NE(nullptr, dc);
  di.lpszOutput = umlauts.c_str();
  ASSERT_GT(StartDoc(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  EXPECT_EQ(testutil::PdfPages(Scratch("Bericht M\xc3\xbcller \xc2\xbd.pdf")).size(), 1u);
}

TEST_F(Printing, AnAbortedJobPrintsNothing) {
  HDC dc = DefaultPrinterDC();
  ASSERT_NE(nullptr, dc);
  DOCINFO di = {sizeof(DOCINFO), "aborted", nullptr, nullptr, 0};
  ASSERT_GT(StartDoc(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  RECT r = {0, 0, 100, 100};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_GT(AbortDoc(dc), 0);
  EXPECT_LE(EndDoc(dc), 0);  // no job any more
  // A job left open when its DC goes is thrown away too.
  ASSERT_GT(StartDoc(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(0, CompletedJobs());
  EXPECT_TRUE(s_server->WaitForOutput(1).empty());
}

struct MisuseCase {
  const char* name;
  int (*call)(HDC);
};
class JobOrder : public Printing, public ::testing::WithParamInterface<MisuseCase> {};

// Calls out of order fail and leave no job behind.
TEST_P(JobOrder, CallsOutOfOrderFail) {
  HDC dc = DefaultPrinterDC();
  ASSERT_NE(nullptr, dc);
  EXPECT_LE(GetParam().call(dc), 0) << GetParam().name;
  DeleteDC(dc);
  EXPECT_EQ(0, CompletedJobs());
}

INSTANTIATE_TEST_SUITE_P(Misuse, JobOrder,
                         ::testing::Values(MisuseCase{"StartPage without StartDoc",
                                                      [](HDC dc) { return StartPage(dc); }},
                                           MisuseCase{"EndPage without a page",
                                                      [](HDC dc) {
                                                        DOCINFO di = {sizeof(DOCINFO), "x", nullptr, nullptr, 0};
                                                        StartDoc(dc, &di);
                                                        int r = EndPage(dc);
                                                        AbortDoc(dc);
                                                        return r;
                                                      }},
                                           MisuseCase{"StartDoc twice",
                                                      [](HDC dc) {
                                                        DOCINFO di = {sizeof(DOCINFO), "x", nullptr, nullptr, 0};
                                                        StartDoc(dc, &di);
                                                        int r = StartDoc(dc, &di);
                                                        AbortDoc(dc);
                                                        return r;
                                                      }},
                                           MisuseCase{"StartPage twice",
                                                      [](HDC dc) {
                                                        DOCINFO di = {sizeof(DOCINFO), "x", nullptr, nullptr, 0};
                                                        StartDoc(dc, &di);
                                                        StartPage(dc);
                                                        int r = StartPage(dc);
                                                        AbortDoc(dc);
                                                        return r;
                                                      }},
                                           MisuseCase{"EndDoc without StartDoc", [](HDC dc) { return EndDoc(dc); }},
                                           MisuseCase{"StartDoc on a memory DC", [](HDC dc) {
                                                        HDC mem = CreateCompatibleDC(dc);
                                                        DOCINFO di = {sizeof(DOCINFO), "x", nullptr, nullptr, 0};
                                                        int r = StartDoc(mem, &di);
                                                        DeleteDC(mem);
                                                        return r;
                                                      }}));

TEST_F(Printing, UnknownPrinterGivesNoDc) {
  EXPECT_EQ(nullptr, CreateDC(nullptr, "NoSuchQueue", nullptr, nullptr));
  EXPECT_EQ(nullptr, CreateDC(nullptr, nullptr, nullptr, nullptr));
}

// The dialog's answer reaches the record: range, copies, orientation; a
// cancel is FALSE with no error.
TEST_F(Printing, PrintDialogTakesTheAnswerIntoTheRecord) {
  CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIESANDCOLLATE);
  dlg.m_pd.nMinPage = 1;
  dlg.m_pd.nMaxPage = 3;
  TestSeams::SetPrintDialogHandler([](PRINTDLG& pd, DEVMODE& dm) {
    pd.Flags |= PD_PAGENUMS;
    pd.nFromPage = 2;
    pd.nToPage = 3;
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    dm.dmCopies = 2;
    return TRUE;
  });
  ASSERT_EQ(IDOK, dlg.DoModal());
  ASSERT_EQ(1u, TestSeams::PrintDialogs().size());
  EXPECT_FALSE(TestSeams::PrintDialogs()[0].bSetup);
  EXPECT_EQ(3, TestSeams::PrintDialogs()[0].nMaxPage);
  EXPECT_STREQ(testutil::CupsServer::kQueue, TestSeams::PrintDialogs()[0].printer);
  EXPECT_TRUE(dlg.PrintRange());
  EXPECT_EQ(2, dlg.GetFromPage());
  EXPECT_EQ(3, dlg.GetToPage());
  EXPECT_EQ(2, dlg.GetCopies());
  EXPECT_STREQ(testutil::CupsServer::kQueue, dlg.GetDeviceName());
  ASSERT_NE(nullptr, dlg.GetDevMode());
  EXPECT_EQ(DMORIENT_LANDSCAPE, dlg.GetDevMode()->dmOrientation);
  // PD_RETURNDC: a landscape printer DC of the choice, the caller's to delete.
  HDC dc = dlg.GetPrinterDC();
  ASSERT_NE(nullptr, dc);
  EXPECT_GT(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
  EXPECT_TRUE(DeleteDC(dc));

  TestSeams::SetPrintDialogHandler([](PRINTDLG&, DEVMODE&) { return FALSE; });
  CPrintDialog cancelled(FALSE);
  EXPECT_EQ(IDCANCEL, cancelled.DoModal());
  EXPECT_EQ(0u, CommDlgExtendedError());
  EXPECT_EQ(nullptr, cancelled.GetPrinterDC());
}

TEST_F(Printing, WithoutAnAnswerTheOffscreenDialogIsCancelled) {
  PRINTDLG pd = {};
  pd.lStructSize = sizeof(pd);
  pd.Flags = PD_RETURNDC;
  EXPECT_FALSE(PrintDlg(&pd));
  EXPECT_EQ(nullptr, pd.hDC);
  EXPECT_EQ(1u, TestSeams::PrintDialogs().size());
}

// The printer set-up keeps its choice for the rest of the run: the
// application's printer DC is landscape afterwards, and a record given the
// application's defaults shares its blocks.
// "Print settings" opened the print dialog itself, titled "Print", whose
// "Print" button only closed it. The set-up reads as printer settings, in
// the interface language, titled with the platform's text (as the program
// hands it over), not "Printer Properties", the title of the dialog its
// Properties button opens; the print dialog stays the print dialog.
struct ToolkitPrintCase {
  const char* language;
  BOOL setup;
  const char* setupTitle;  // handed over as the program does (NULL: none)
  const char* title;       // Windows-1252
  const char* accept;
};

// (One suite with the other print tests: the print libraries read the
// scheduler's address once per process.)
TEST_F(Printing, TheToolkitsDialogsReadAsWhatTheyDo) {
  const ToolkitPrintCase cases[] = {{"en\0", TRUE, nullptr, "Print settings", "OK"},
                                    {"de\0", TRUE, "Druck Einstellungen", "Druck Einstellungen", "OK"},
                                    {"en\0", FALSE, nullptr, "Print", "&Print"},
                                    {"de\0", FALSE, "Druck Einstellungen", "Drucken", "&Drucken"}};
  for (const ToolkitPrintCase& c : cases) {
    ASSERT_TRUE(SetThreadPreferredUILanguages(MUI_LANGUAGE_NAME, c.language, nullptr));
    AfxSetPlatformText(AFX_PLATFORM_TEXT_PRINT_SETUP_TITLE, c.setupTitle);
    TestSeams::ToolkitDialogView seen{};
    int shown = 0;
    TestSeams::SetToolkitDialogHandler([&](const TestSeams::ToolkitDialogView& view) {
      ++shown;
      seen = view;
      if (const char* dir = std::getenv("ZEL_PICTURE_DIR"))
        view.grab((std::string(dir) + "/print-dialog-" + c.language + (c.setup ? "-setup" : "") + ".png").c_str());
    });
    PRINTDLG pd = {};
    pd.lStructSize = sizeof pd;
    pd.Flags = c.setup ? PD_PRINTSETUP : (PD_RETURNDC | PD_NOSELECTION);
    EXPECT_FALSE(PrintDlg(&pd)) << "cancelled";
    TestSeams::SetToolkitDialogHandler(nullptr);
    SetThreadPreferredUILanguages(MUI_LANGUAGE_NAME, "en\0", nullptr);
    AfxSetPlatformText(AFX_PLATFORM_TEXT_PRINT_SETUP_TITLE, nullptr);
    ASSERT_EQ(1, shown) << c.language << c.setup;
    EXPECT_STREQ(c.title, seen.title) << c.language << c.setup;
    EXPECT_STREQ(c.accept, seen.acceptText) << c.language << c.setup;
    if (pd.hDevMode != nullptr) GlobalFree(pd.hDevMode);
    if (pd.hDevNames != nullptr) GlobalFree(pd.hDevNames);
  }
}

// The printer set-up's Properties dialog draws its page preview with a
// quarter of the default font's point size; the default font was set in
// pixels (no point size), so the toolkit warned
// "QFont::setPointSizeF: Point size <= 0 (-0.250000)" on stderr.
TEST_F(Printing, ThePrinterPropertiesDrawWithoutAFontWarning) {
  static std::vector<std::string> s_warnings;
  s_warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& m) { s_warnings.push_back(m.toStdString()); });
  bool bProperties = false;
  TestSeams::SetToolkitDialogHandler([&](const TestSeams::ToolkitDialogView&) {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(nullptr, dialog);
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      if (!button->isVisible() || button->text().remove(QLatin1Char('&')) != QLatin1String("Properties")) continue;
      bProperties = true;
      // The properties dialog runs its own loop: painted, then closed.
      QTimer::singleShot(0, [] {
        QWidget* properties = QApplication::activeModalWidget();
        if (properties != nullptr) {
          properties->repaint();
          properties->grab();
          properties->close();
        }
      });
      button->click();
      break;
    }
  });
  PRINTDLG pd = {};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_PRINTSETUP;
  EXPECT_FALSE(PrintDlg(&pd)) << "cancelled";
  TestSeams::SetToolkitDialogHandler(nullptr);
  qInstallMessageHandler(previous);
  EXPECT_TRUE(bProperties) << "the set-up has a Properties button";
  for (const std::string& w : s_warnings) EXPECT_EQ(std::string::npos, w.find("Point size")) << w;
  if (pd.hDevMode != nullptr) GlobalFree(pd.hDevMode);
  if (pd.hDevNames != nullptr) GlobalFree(pd.hDevNames);
}

class SetupApp : public CWinApp {
 public:
  using CWinApp::OnFilePrintSetup;
};

TEST_F(Printing, PrinterSetupIsKeptForTheRun) {
  SetupApp theApp;
  SetupApp* app = &theApp;
  ASSERT_EQ(app, AfxGetApp());
  CDC before;
  ASSERT_TRUE(app->CreatePrinterDC(before));
  EXPECT_LT(before.GetDeviceCaps(HORZRES), before.GetDeviceCaps(VERTRES));
  before.DeleteDC();

  TestSeams::SetPrintDialogHandler([](PRINTDLG& pd, DEVMODE& dm) {
    EXPECT_TRUE(pd.Flags & PD_PRINTSETUP);
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    return TRUE;
  });
  app->OnFilePrintSetup();
  ASSERT_EQ(1u, TestSeams::PrintDialogs().size());
  ASSERT_TRUE(TestSeams::PrintDialogs().back().bSetup);

  CDC after;
  ASSERT_TRUE(app->CreatePrinterDC(after));
  EXPECT_GT(after.GetDeviceCaps(HORZRES), after.GetDeviceCaps(VERTRES));
  PRINTDLG pd = {};
  ASSERT_TRUE(app->GetPrinterDeviceDefaults(&pd));
  EXPECT_EQ(app->m_hDevMode, pd.hDevMode);
  EXPECT_EQ(DMORIENT_LANDSCAPE, DevModeOf(pd.hDevMode).dmOrientation);

  // A cancelled set-up changes nothing.
  TestSeams::SetPrintDialogHandler([](PRINTDLG&, DEVMODE& dm) {
    dm.dmOrientation = DMORIENT_PORTRAIT;
    return FALSE;
  });
  CPrintDialog again(TRUE);
  EXPECT_EQ(IDCANCEL, app->DoPrintDialog(&again));
  EXPECT_EQ(DMORIENT_LANDSCAPE, DevModeOf(app->m_hDevMode).dmOrientation);
}

// On paper at 600 dpi: a pen of width 0 is one printer pixel, a pen of
// width 1 in MM_LOMETRIC 0.1 mm, width 5 0.5 mm; and the rotated box's text
// turns with its clip as on the screen. Judged at 1200 dpi (pixels of
// 0.021 mm).
TEST_F(Printing, PenWidthsAndTurnedTextOnPaper) {
  HDC dc = DefaultPrinterDC();
  ASSERT_NE(nullptr, dc);
  std::string file = Scratch("pens.pdf");
  DOCINFO di = {sizeof(DOCINFO), "pens", file.c_str(), nullptr, 0};
  ASSERT_GT(StartDoc(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  rotated::Draw(dc);
  SetMapMode(dc, MM_LOMETRIC);
  const int widths[] = {0, 1, 5};
  for (int i = 0; i < 3; ++i) {
    HPEN pen = CreatePen(PS_SOLID, widths[i], RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    int x = 1200 + i * 200;  // vertical lines 20 mm apart, from y 10 mm to 50 mm
    MoveToEx(dc, x, -100, nullptr);
    LineTo(dc, x, -500);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);

  const int dpi = 1200;
  testutil::GreyPage g = testutil::RenderPdfPage(file, 1, dpi, Scratch("pens"));
  ASSERT_GT(g.width, 0);
  auto px = [&](double mm) { return static_cast<int>(std::lround(mm / 25.4 * dpi)); };
  double left = kLeft / 72 * 25.4, top = (kA4H - kTop) / 72 * 25.4;
  const double expectedMm[] = {25.4 / kDpi, 0.1, 0.5};
  for (int i = 0; i < 3; ++i) {
    int y = px(top + 30);
    int x0 = px(left + 120 + i * 20 - 2), x1 = px(left + 120 + i * 20 + 2);
    int ink = g.InkPixels(x0, y, x1, y + 1);
    double mm = ink * 25.4 / dpi;
    EXPECT_NEAR(expectedMm[i], mm, 0.03) << "pen width " << widths[i];
  }
  auto inkIn = [&](const rotated::Area& a) {
    return g.InkPixels(px(left + a.x0), px(top + a.y0), px(left + a.x1), px(top + a.y1));
  };
  EXPECT_GT(inkIn(rotated::kAlongTurnedBox), 1000);
  EXPECT_EQ(0, inkIn(rotated::kUnturnedBox));
}

TEST_F(Printing, PrintDialogDefaultsMakeAPrinterDc) {
  CPrintDialog dlg(FALSE, PD_ALLPAGES);
  ASSERT_TRUE(dlg.GetDefaults());
  EXPECT_STREQ(testutil::CupsServer::kQueue, dlg.GetDeviceName());
  EXPECT_STREQ("CUPS", dlg.GetDriverName());
  // The print dialog's record asks for a DC (PD_RETURNDC): the caller's.
  ASSERT_NE(nullptr, dlg.GetPrinterDC());
  EXPECT_TRUE(DeleteDC(dlg.GetPrinterDC()));
  HDC dc = dlg.CreatePrinterDC();
  ASSERT_NE(nullptr, dc);
  EXPECT_EQ(dc, dlg.GetPrinterDC());
  CDC* pDC = CDC::FromHandle(dc);
  EXPECT_TRUE(pDC->IsPrinting());
  EXPECT_TRUE(DeleteDC(dc));
}

// A job on a queue that refuses jobs fails at EndDoc and says so: one box
// with the print service's reason and one report line. A stopped queue
// that still takes jobs holds the job: that print worked, and says
// nothing. Before, the refused job failed without a word.
struct QueueStateCase {
  const char* name;
  bool bAccepting;
  bool bEnabled;
};
class QueueState : public Printing, public ::testing::WithParamInterface<QueueStateCase> {
 protected:
  void SetUp() override {
    Printing::SetUp();
    TestSeams::ClearMessageBoxes();
    s_lines.clear();
    m_pfnPrevious = AfxSetPlatformLogHandler([](LPCSTR line) { s_lines.push_back(line); });
  }
  void TearDown() override {
    AfxSetPlatformLogHandler(m_pfnPrevious);
    EXPECT_TRUE(s_server->Accept(true)) << s_server->error();
    EXPECT_TRUE(s_server->Enable(true)) << s_server->error();
    Printing::TearDown();
  }
  static inline std::vector<std::string> s_lines;
  AFX_PLATFORM_LOG_HANDLER m_pfnPrevious = nullptr;
};

TEST_P(QueueState, ARefusedJobSaysWhyOnceAndAHeldOneSaysNothing) {
  const QueueStateCase& c = GetParam();
  ASSERT_TRUE(s_server->Accept(c.bAccepting)) << s_server->error();
  ASSERT_TRUE(s_server->Enable(c.bEnabled)) << s_server->error();
  HDC dc = DefaultPrinterDC();
  ASSERT_NE(nullptr, dc);
  DOCINFO di = {sizeof(DOCINFO), "queue state", nullptr, nullptr, 0};
  ASSERT_GT(StartDoc(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  const int nEnd = EndDoc(dc);
  EXPECT_TRUE(DeleteDC(dc));
  if (!c.bAccepting) {
    EXPECT_LE(nEnd, 0);
    ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
    const TestSeams::MessageBoxRecord& box = TestSeams::MessageBoxes()[0];
    const std::string text = box.text.GetString();
    EXPECT_EQ(0u, text.find("The printer did not accept the print job.\n")) << text;
    EXPECT_NE(std::string::npos, text.find("not accepting jobs")) << "the service's reason: " << text;
    EXPECT_EQ(CString("Print"), box.caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), box.type & MB_ICONMASK);
    ASSERT_EQ(1u, s_lines.size());
    EXPECT_EQ(0u, s_lines[0].find("Printing: the printer 'ZelPdf' did not accept the job (")) << s_lines[0];
    EXPECT_EQ(0, s_server->QueuedJobs());
    EXPECT_EQ(0, CompletedJobs());
    return;
  }
  EXPECT_GT(nEnd, 0);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  EXPECT_TRUE(s_lines.empty());
  if (!c.bEnabled) {
    EXPECT_EQ(1, s_server->QueuedJobs()) << "the stopped queue holds the job";
    EXPECT_EQ(0, CompletedJobs());
    ASSERT_TRUE(s_server->Enable(true)) << s_server->error();
  }
  EXPECT_FALSE(PrintedFile().empty());
  EXPECT_EQ(1, CompletedJobs());
}

INSTANTIATE_TEST_SUITE_P(
    States, QueueState,
    ::testing::Values(QueueStateCase{"Refusing", false, true}, QueueStateCase{"RefusingAndStopped", false, false},
                      QueueStateCase{"Accepting", true, true}, QueueStateCase{"Stopped", true, false}),
    [](const ::testing::TestParamInfo<QueueStateCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A queue of its own beside the default one, taken out again at the end.
class ExtraQueue {
 public:
  ExtraQueue(const std::string& name, const std::string& ppd, const std::string& pageSize, bool asDefault)
      : m_name(name) {
    std::string out;
    m_ok = testutil::RunProgram(
               {"lpadmin", "-p", name, "-E", "-v", "file:///dev/null", "-P", ppd, "-o", "PageSize=" + pageSize},
               &out) == 0 &&
           (!asDefault || testutil::RunProgram({"lpadmin", "-d", name}, &out) == 0);
    m_error = out;
  }
  ~ExtraQueue() {
    testutil::RunProgram({"lpadmin", "-d", testutil::CupsServer::kQueue});
    testutil::RunProgram({"lpadmin", "-x", m_name});
  }
  bool ok() const { return m_ok; }
  const std::string& error() const { return m_error; }

 private:
  std::string m_name;
  bool m_ok = false;
  std::string m_error;
};

// The generic PDF printer's PPD with a roll of 6 x 600 inches (152.4 x
// 15,240 mm) as a paper of its own.
std::string RollPpd() {
  std::string ppd = testutil::ReadFile(testutil::CupsServer::kPpd);
  const std::pair<const char*, const char*> kLines[] = {
      {"*PageSize Letter/", "*PageSize Roll/Roll 6 x 600 in: \"\"\n"},
      {"*PageRegion Letter/", "*PageRegion Roll/Roll 6 x 600 in: \"\"\n"},
      {"*ImageableArea Letter/", "*ImageableArea Roll/Roll 6 x 600 in: \"18 36 414 43164\"\n"},
      {"*PaperDimension Letter/", "*PaperDimension Roll/Roll 6 x 600 in: \"432 43200\"\n"}};
  for (const auto& [before, line] : kLines) {
    const size_t at = ppd.find(before);
    if (at != std::string::npos) ppd.insert(at, line);
  }
  return ppd;
}

}  // namespace

// The device mode's paper fields are shorts in tenths of a millimetre: a
// roll of 15,240 mm overflowed the length (undefined; in practice 2,132.8
// mm). The length is held at the field's limit, and the DC and the job are
// laid out on the queue's real paper.
TEST_F(Printing, ARollLongerThanThePaperLengthFieldIsPrintedAtItsRealLength) {
  const std::string ppd = Scratch("roll.ppd");
  testutil::WriteFile(ppd, RollPpd());
  ExtraQueue roll("ZelRoll", ppd, "Roll", true);
  ASSERT_TRUE(roll.ok()) << roll.error();

  PRINTDLG pd = {};
  pd.lStructSize = sizeof(pd);
  pd.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(PrintDlg(&pd));
  ASSERT_EQ("ZelRoll", DevNamesDevice(pd.hDevNames));
  DEVMODE dm = DevModeOf(pd.hDevMode);
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
  EXPECT_EQ(1524, dm.dmPaperWidth);
  EXPECT_EQ(SHRT_MAX, dm.dmPaperLength);

  HDC dc = CreateDC(nullptr, "ZelRoll", nullptr, &dm);
  ASSERT_NE(nullptr, dc);
  EXPECT_NEAR(Px(432), GetDeviceCaps(dc, PHYSICALWIDTH), 1);
  EXPECT_NEAR(Px(43200), GetDeviceCaps(dc, PHYSICALHEIGHT), 1);
  EXPECT_NEAR(Px(43164 - 36), GetDeviceCaps(dc, VERTRES), 1);
  // A box 10 mm above the end of the printable length.
  const std::string file = Scratch("roll.pdf");
  DOCINFO di = {sizeof(DOCINFO), "ZEL EMF", file.c_str(), nullptr, 0};
  ASSERT_GT(StartDoc(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  const int bottom = GetDeviceCaps(dc, VERTRES) - Px(10 / 25.4 * 72);
  RECT box = {Px(36), bottom - Px(36), Px(108), bottom};
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);

  const std::vector<testutil::PdfPage> pages = testutil::PdfPages(file);
  ASSERT_EQ(1u, pages.size());
  EXPECT_NEAR(432, pages[0].width, 1);
  EXPECT_NEAR(43200, pages[0].height, 1);
  testutil::GreyPage g = testutil::RenderPdfPage(file, 1, 10, Scratch("roll"));
  ASSERT_GT(g.width, 0);
  const double mm = 25.4 / 72;
  const double boxBottom = (43200 - 36) * mm - 10;  // from the sheet's top
  EXPECT_LT(g.DarkestInMm(20 * mm, boxBottom - 8, 90 * mm, boxBottom - 4), 60) << "the box near the roll's end";
  EXPECT_GT(g.DarkestInMm(20 * mm, boxBottom + 4, 90 * mm, boxBottom + 8), 200) << "below it";
}

// The settings' scale shrinks what is drawn from the printable area's
// corner, while the DC shows the caller a page as much larger: a page laid
// out for the DC prints whole, smaller, as it was laid out.
TEST_F(Printing, TheOutputScaleShrinksThePageFromThePrintableCorner) {
  HDC dc = DefaultPrinterDC();
  ASSERT_NE(nullptr, dc);
  const int horzres = GetDeviceCaps(dc, HORZRES);
  const int vertres = GetDeviceCaps(dc, VERTRES);
  DEVMODE dm = {};
  dm.dmSize = sizeof(dm);
  dm.dmFields = DM_SCALE;
  dm.dmScale = 50;
  ASSERT_EQ(dc, ResetDC(dc, &dm));
  EXPECT_NEAR(2 * horzres, GetDeviceCaps(dc, HORZRES), 2);
  EXPECT_NEAR(2 * vertres, GetDeviceCaps(dc, VERTRES), 2);
  EXPECT_EQ(kDpi, GetDeviceCaps(dc, LOGPIXELSY));
  const std::string file = Scratch("half.pdf");
  DOCINFO di = {sizeof(DOCINFO), "ZEL EMF", file.c_str(), nullptr, 0};
  ASSERT_GT(StartDoc(dc, &di), 0);
  ASSERT_GT(StartPage(dc), 0);
  SetMapMode(dc, MM_LOMETRIC);
  // 20 x 10 mm, 10 mm from the corner; and one at the far corner of the
  // page the DC shows, 20 mm inside it.
  RECT box = {100, -100, 300, -200};
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  POINT farCorner = {GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
  DPtoLP(dc, &farCorner, 1);
  RECT far = {farCorner.x - 400, farCorner.y + 400, farCorner.x - 200, farCorner.y + 200};
  FillRect(dc, &far, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  testutil::GreyPage g = testutil::RenderPdfPage(file, 1, 150, Scratch("half"));
  ASSERT_GT(g.width, 0);
  const double mm = 25.4 / 72;
  const double left = kLeft * mm, top = (kA4H - kTop) * mm;
  const double right = kRight * mm, bottom = (kA4H - kBottom) * mm;
  EXPECT_LT(g.DarkestInMm(left + 6, top + 6, left + 14, top + 9), 60) << "the box at half its place and size";
  EXPECT_GT(g.DarkestInMm(left + 17, top + 6, left + 28, top + 18), 200) << "where it stood unscaled";
  EXPECT_LT(g.DarkestInMm(right - 19, bottom - 19, right - 11, bottom - 11), 60) << "the far box, inside the sheet";
}
