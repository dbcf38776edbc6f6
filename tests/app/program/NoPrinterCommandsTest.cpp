// The print commands in the running program when there is nothing to print
// on: the private queue removed (the print service answers and has no
// printer) or the print service stopped (nobody listens at its socket).
// File > Print, the toolbar's Print, File > Print settings and the
// chemical-resistance dialog's Print each show one box in the program's
// language over the window the command came from, log the reason and
// print nothing; with the queue back, the toolbar prints as before, also
// after a print had chosen the queue that was then removed. A queue that
// refuses jobs gets the same one box (with the print service's reason) from
// each command that prints; a stopped queue holds the jobs without a word.
#include "ProgramHarness.h"

#include <unistd.h>

#include <functional>

#include "CupsServer.h"
#include "PdfWords.h"

namespace program {

// The queue every print job of this binary goes to (started before the
// program, see ProgramMain.cpp).
testutil::CupsServer& Printer();

namespace {

enum class Takeaway { Queue, Service };

struct NoPrinterCase {
  const char* name;
  const char* language;
  Takeaway takeaway;
  const char* box;  // Windows-1252
  const char* caption;
  const char* reason;  // in the log
};

// A print command: given as the user gives it, it returns the window it
// came from, which owns its boxes.
struct PrintCommand {
  const char* name;
  const char* shot;  // in picture names
  int nPages;        // the pages it prints; 0: it only chooses the printer
  std::function<HWND()> give;
};
const PrintCommand kCommands[] = {
    {"File > Print", "file_print", 3,
     [] {
       Command(ID_FILE_PRINT_MENU);
       return Main().m_hWnd;
     }},
    {"toolbar Print", "toolbar_print", 3,
     [] {
       ClickToolBar(ID_FILE_PRINT_TOOLBAR);
       return Main().m_hWnd;
     }},
    {"File > Print settings", "print_settings", 0,
     [] {
       Command(ID_FILE_PRINT_SETUP);
       return Main().m_hWnd;
     }},
    {"chemical resistance Print", "chemical_print", 1,
     [] {
       HWND hDialog = nullptr;
       PrintChemicalReport(&hDialog);
       return hDialog;
     }},
};

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class NoPrinterFixture : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(Printer().running()) << Printer().error();
    ASSERT_TRUE(Printer().WaitForNoJobs());
    ::unlink(Printer().outputPath().c_str());
  }
  void TearDown() override {
    TestSeams::SetToolkitDialogHandler(nullptr);
    TestSeams::SetPrintDialogHandler(nullptr);
    Bring(Takeaway::Service);
    Bring(Takeaway::Queue);
    g_nestedDialog = nullptr;
    ProgramTest::TearDown();
  }
  static void Take(Takeaway what) {
    if (what == Takeaway::Queue) {
      ASSERT_TRUE(Printer().RemoveQueue()) << Printer().error();
    } else {
      Printer().Stop();
    }
  }
  // Brings back what was taken away (nothing when it is there).
  static void Bring(Takeaway what) {
    if (what == Takeaway::Service) {
      if (!Printer().running()) {
        EXPECT_TRUE(Printer().Start()) << Printer().error();
      }
    } else {
      // The queue, as the default.
      std::string defaultQueue;
      testutil::RunProgram({"lpstat", "-d"}, &defaultQueue);
      if (defaultQueue.find(testutil::CupsServer::kQueue) == std::string::npos) {
        Printer().RemoveQueue();
        EXPECT_TRUE(Printer().AddQueue()) << Printer().error();
      }
    }
  }
  // In the language, a meter of the water case selected on the results
  // page.
  void SizeAndSelect(const char* language) {
    if (std::string(language) == "de") SwitchLanguage(2);
    EnterWaterCase();
    ClickToolBar(101);
    ASSERT_GT(Main().m_PageResults.m_DeviceList.GetItemCount(), 2);
    ClickListRow(Main().m_PageResults.m_DeviceList, 2);
    ASSERT_GE(g_ResultData.m_nSelectedItem, 0);
  }
  // The boxes of one command: exactly one, with the text and caption.
  static void ExpectOneBox(const char* box, const char* caption) {
    ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
    EXPECT_EQ(CString(box), TestSeams::MessageBoxes()[0].text);
    EXPECT_EQ(CString(caption), TestSeams::MessageBoxes()[0].caption);
  }
};

class NoPrinterCommandsTest : public NoPrinterFixture, public ::testing::WithParamInterface<NoPrinterCase> {};
// The tests run in each language ("en", "de").
class InEachLanguage : public NoPrinterFixture, public ::testing::WithParamInterface<const char*> {};
std::string LanguageName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

TEST_P(NoPrinterCommandsTest, EachPrintCommandSaysWhyInOneBoxAndPrintsNothing) {
  const NoPrinterCase& c = GetParam();
  SizeAndSelect(c.language);
  Take(c.takeaway);
  for (const PrintCommand& command : kCommands) {
    SCOPED_TRACE(command.name);
    const std::string before = TestLog();
    TestSeams::ClearMessageBoxes();
    TestSeams::ClearPrintDialogs();
    const HWND hFrom = command.give();
    ExpectOneBox(c.box, c.caption);
    ASSERT_FALSE(TestSeams::MessageBoxes().empty());
    EXPECT_NE(nullptr, hFrom);
    EXPECT_EQ(hFrom, TestSeams::MessageBoxes()[0].owner) << "the window the command came from owns the box";
    EXPECT_TRUE(TestSeams::PrintDialogs().empty()) << "no printer dialog without a printer";
    const std::string log = TestLog().substr(before.size());
    EXPECT_EQ(1u, Count(log, "Printing: ")) << log;
    EXPECT_EQ(1u, Count(log, c.reason)) << log;
    EXPECT_TRUE(Main().IsWindowVisible());
  }
  // Once the printer is back, no job of these commands comes out of it.
  Bring(c.takeaway);
  ASSERT_TRUE(Printer().WaitForNoJobs());
  EXPECT_FALSE(testutil::FileExists(Printer().outputPath()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoPrinterCommandsTest,
    ::testing::Values(NoPrinterCase{"QueueRemovedEn", "en", Takeaway::Queue, "No printer is available.", "Print",
                                    "Printing: no printer is available"},
                      NoPrinterCase{"QueueRemovedDe", "de", Takeaway::Queue,
                                    "Es ist kein Drucker verf\xfc"
                                    "gbar.",
                                    "Drucken", "Printing: no printer is available"},
                      NoPrinterCase{"ServiceStoppedEn", "en", Takeaway::Service, "The print service is not running.",
                                    "Print", "is not running (it refuses the connection)"},
                      NoPrinterCase{"ServiceStoppedDe", "de", Takeaway::Service, "Der Druckdienst l\xe4uft nicht.",
                                    "Drucken", "is not running (it refuses the connection)"}),
    [](const ::testing::TestParamInfo<NoPrinterCase>& info) { return std::string(info.param.name); });

// The print commands on a queue that refuses jobs, then takes them again,
// then is stopped but still takes them. Refused: one box over the window
// the command came from, in the program's language with the print
// service's reason on its second line, one line in the log, no job.
// Accepting: the job completes, no box. Stopped: the queue holds the job
// (it prints once the queue runs again), no box. A refused print said
// nothing and logged nothing.
class QueueStateCommandsTest : public InEachLanguage {
 protected:
  void TearDown() override {
    EXPECT_TRUE(Printer().Accept(true)) << Printer().error();
    EXPECT_TRUE(Printer().Enable(true)) << Printer().error();
    EXPECT_TRUE(Printer().WaitForNoJobs());
    NoPrinterFixture::TearDown();
  }
};

TEST_P(QueueStateCommandsTest, ARefusedPrintSaysWhyOverItsWindowAndAStoppedQueueHoldsTheJob) {
  const bool bGerman = std::string(GetParam()) == "de";
  SizeAndSelect(GetParam());
  enum class State { Refusing, Accepting, Stopped };
  for (const State state : {State::Refusing, State::Accepting, State::Stopped}) {
    SCOPED_TRACE(state == State::Refusing ? "refusing" : state == State::Accepting ? "accepting" : "stopped");
    ASSERT_TRUE(Printer().Accept(state != State::Refusing)) << Printer().error();
    ASSERT_TRUE(Printer().Enable(state != State::Stopped)) << Printer().error();
    int nHeld = 0;
    for (const PrintCommand& command : kCommands) {
      SCOPED_TRACE(command.name);
      const std::string before = TestLog();
      const int nCompletedBefore = Printer().CompletedJobs();
      ::unlink(Printer().outputPath().c_str());
      TestSeams::ClearMessageBoxes();
      // The dialogs show for real: File > Print's answered with Enter (it
      // starts on the queue), a box pictured, then closed with Enter.
      TestSeams::ToolkitDialogView shown{};
      int nShown = 0;
      TestSeams::SetToolkitDialogHandler([&](const TestSeams::ToolkitDialogView& view) {
        if (view.buttonTexts.empty()) return view.press(VK_RETURN, 0);
        if (++nShown > 1) return;
        shown = view;
        EXPECT_TRUE(view.grab(ShotPath(std::string("print_refused_") + GetParam() + "_" + command.shot).c_str()));
        view.press(VK_RETURN, 0);
      });
      const HWND hFrom = command.give();
      TestSeams::SetToolkitDialogHandler(nullptr);
      const std::string log = TestLog().substr(before.size());
      if (state != State::Refusing || command.nPages == 0) {
        EXPECT_TRUE(TestSeams::MessageBoxes().empty()) << TestSeams::MessageBoxes()[0].text.GetString();
        EXPECT_EQ(0u, Count(log, "Printing: ")) << log;
      }
      if (command.nPages == 0) continue;
      if (state == State::Refusing) {
        ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
        const TestSeams::MessageBoxRecord& box = TestSeams::MessageBoxes()[0];
        const std::string text = box.text.GetString();
        const std::string first = bGerman ? "Der Drucker hat den Druckauftrag nicht angenommen.\n"
                                          : "The printer did not accept the print job.\n";
        EXPECT_EQ(0u, text.find(first)) << text;
        // The print service's reason, in the language it was asked in.
        EXPECT_NE(std::string::npos, text.find(bGerman ? "akzeptiert keine Druckauftr\xe4ge" : "not accepting jobs"))
            << text;
        EXPECT_EQ(CString(bGerman ? "Drucken" : "Print"), box.caption);
        EXPECT_NE(nullptr, hFrom);
        EXPECT_EQ(hFrom, box.owner) << "the window the command came from owns the box";
        // Shown whole, centred over that window.
        EXPECT_EQ(1, nShown);
        EXPECT_EQ(box.text, shown.text);
        EXPECT_TRUE(CRect(shown.rcOwner).PtInRect(CRect(shown.rcDialog).CenterPoint()));
        EXPECT_EQ(1u, Count(log, "Printing: ")) << log;
        EXPECT_EQ(1u, Count(log, "Printing: the printer 'ZelPdf' did not accept the job (")) << log;
        EXPECT_EQ(0, Printer().QueuedJobs());
        EXPECT_EQ(nCompletedBefore, Printer().CompletedJobs());
      } else if (state == State::Accepting) {
        const std::string job = Printer().WaitForOutput();
        ASSERT_FALSE(job.empty()) << "the print came out";
        EXPECT_EQ(static_cast<size_t>(command.nPages), testutil::PdfPages(job).size());
        EXPECT_EQ(nCompletedBefore + 1, Printer().CompletedJobs());
      } else {
        EXPECT_EQ(++nHeld, Printer().QueuedJobs()) << "the stopped queue holds the job";
        EXPECT_EQ(nCompletedBefore, Printer().CompletedJobs());
      }
    }
    if (state == State::Stopped) {
      // Run again, the queue prints what it held.
      const int nCompletedBefore = Printer().CompletedJobs();
      ASSERT_TRUE(Printer().Enable(true)) << Printer().error();
      ASSERT_TRUE(Printer().WaitForNoJobs());
      EXPECT_EQ(nCompletedBefore + nHeld, Printer().CompletedJobs());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, QueueStateCommandsTest, ::testing::Values("en", "de"), LanguageName);

// The toolbar printed on the queue it had taken for the first print; once
// that queue was removed, the next print failed without a word. With the
// queue back it prints again.
using RemovedQueueTest = InEachLanguage;

TEST_P(RemovedQueueTest, TheToolbarSaysSoForAQueueRemovedAfterItsFirstPrintAndPrintsOnceItIsBack) {
  const bool bGerman = std::string(GetParam()) == "de";
  SizeAndSelect(GetParam());
  TestSeams::ClearMessageBoxes();
  ClickToolBar(ID_FILE_PRINT_TOOLBAR);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  ASSERT_FALSE(Printer().WaitForOutput().empty()) << "the first print came out";
  ::unlink(Printer().outputPath().c_str());

  Take(Takeaway::Queue);
  ClickToolBar(ID_FILE_PRINT_TOOLBAR);
  ExpectOneBox(bGerman ? "Es ist kein Drucker verf\xfcgbar." : "No printer is available.",
               bGerman ? "Drucken" : "Print");

  Bring(Takeaway::Queue);
  TestSeams::ClearMessageBoxes();
  ClickToolBar(ID_FILE_PRINT_TOOLBAR);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  const std::string job = Printer().WaitForOutput();
  ASSERT_FALSE(job.empty()) << "the print with the queue back came out";
  EXPECT_EQ(3u, testutil::PdfPages(job).size());
}

INSTANTIATE_TEST_SUITE_P(Languages, RemovedQueueTest, ::testing::Values("en", "de"), LanguageName);

// A queue that is not the default (none is): the printer dialog starts
// from it, and what it prints comes out. It said there was no printer.
using QueueWithoutDefaultTest = NoPrinterFixture;

TEST_F(QueueWithoutDefaultTest, ThePrinterDialogStartsFromTheQueueAndPrintsOnIt) {
  SizeAndSelect("en");
  Take(Takeaway::Queue);
  ASSERT_TRUE(Printer().AddQueue("A4", false)) << Printer().error();
  TestSeams::ClearMessageBoxes();
  TestSeams::SetPrintDialogHandler([](PRINTDLG&, DEVMODE&) { return TRUE; });
  Command(ID_FILE_PRINT_MENU);
  TestSeams::SetPrintDialogHandler(nullptr);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  ASSERT_EQ(1u, TestSeams::PrintDialogs().size());
  EXPECT_EQ(CString(testutil::CupsServer::kQueue), TestSeams::PrintDialogs()[0].printer);
  const std::string job = Printer().WaitForOutput();
  ASSERT_FALSE(job.empty()) << "the print came out";
  EXPECT_EQ(3u, testutil::PdfPages(job).size());
}

// File > Print's dialog offers the toolkit's "Print to File (PDF)" among
// the printers. Chosen with the keyboard and given a file name, Print
// writes every page of the report as a PDF to that file, with no box and
// no job on the queue. It wrote nothing and said nothing: the printer name
// stayed empty and the print failed with "printer not found".
using PrintToFileTest = InEachLanguage;

TEST_P(PrintToFileTest, TheDialogsFileEntryWritesEveryPageAsAPdfToTheNamedFile) {
  const bool bGerman = std::string(GetParam()) == "de";
  SizeAndSelect(GetParam());
  testutil::ScratchDir dir;
  const std::string path = dir.file("sizing-report.pdf");
  const int nCompletedBefore = Printer().CompletedJobs();
  TestSeams::ClearMessageBoxes();
  int nShown = 0;
  CString entry, typed;
  BOOL bClosed = FALSE;
  TestSeams::SetToolkitDialogHandler([&](const TestSeams::ToolkitDialogView& view) {
    if (++nShown > 1) return;
    // The printer list has the focus; its last entry writes a file, and
    // the file name comes two stops on.
    EXPECT_EQ(CString(testutil::CupsServer::kQueue), view.focusText());
    view.press(VK_END, 0);
    entry = view.focusText();
    view.press(VK_TAB, 0);
    view.press(VK_TAB, 0);
    view.press('A', MK_CONTROL);
    view.type(path.c_str());
    typed = view.focusText();
    EXPECT_TRUE(view.grab(ShotPath(std::string("print_to_file_dialog_") + GetParam()).c_str()));
    view.press(VK_RETURN, 0);
    bClosed = !view.isOpen();
  });
  Command(ID_FILE_PRINT_MENU);
  TestSeams::SetToolkitDialogHandler(nullptr);
  EXPECT_EQ(1, nShown);
  EXPECT_EQ(CString(bGerman ? "In PDF-Datei drucken" : "Print to File (PDF)"), entry);
  EXPECT_EQ(CString(path.c_str()), typed);
  EXPECT_TRUE(bClosed);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  std::string out;
  EXPECT_EQ(0, testutil::RunProgram({"qpdf", "--check", path}, &out)) << out;
  // Every page on the dialog's A4 paper, with the report's words on it.
  const std::vector<testutil::PdfPage> pages = testutil::PdfPages(path);
  EXPECT_EQ(3u, pages.size());
  for (const testutil::PdfPage& page : pages) {
    EXPECT_NEAR(595, page.width, 1);
    EXPECT_NEAR(842, page.height, 1);
  }
  const std::vector<std::vector<testutil::PdfWord>> words = testutil::ReadWords(path, dir.file("words"));
  ASSERT_EQ(3u, words.size());
  for (const std::vector<testutil::PdfWord>& page : words) EXPECT_GT(page.size(), 10u);
  EXPECT_EQ(0, Printer().QueuedJobs());
  EXPECT_EQ(nCompletedBefore, Printer().CompletedJobs());
}

INSTANTIATE_TEST_SUITE_P(Languages, PrintToFileTest, ::testing::Values("en", "de"), LanguageName);

// The box as the user sees it: the toolkit's own, over the main window at
// its default size and maximised, its text whole, one OK that Enter
// answers. Pictures go to the shots folder.
using NoPrinterBoxTest = InEachLanguage;

TEST_P(NoPrinterBoxTest, TheBoxShowsOverTheMainWindowAndEnterClosesIt) {
  const bool bGerman = std::string(GetParam()) == "de";
  SizeAndSelect(GetParam());
  const bool bWasZoomed = Main().IsZoomed();
  for (const Takeaway what : {Takeaway::Queue, Takeaway::Service}) {
    Take(what);
    for (const bool bMaximised : {bWasZoomed, !bWasZoomed}) {
      const std::string name = std::string("no_printer_box_") + GetParam() +
                               (what == Takeaway::Queue ? "_queue_removed" : "_service_stopped") +
                               (bMaximised ? "_maximised" : "_default");
      SCOPED_TRACE(name);
      Main().ShowWindow(bMaximised ? SW_MAXIMIZE : SW_RESTORE);
      TestSeams::ProcessEvents();
      int nShown = 0;
      TestSeams::ToolkitDialogView shown;
      BOOL bClosed = FALSE;
      TestSeams::SetToolkitDialogHandler([&](const TestSeams::ToolkitDialogView& view) {
        if (++nShown > 1) return;
        shown = view;
        EXPECT_TRUE(view.grab(ShotPath(name).c_str()));
        view.press(VK_RETURN, 0);
        bClosed = !view.isOpen();
      });
      ClickToolBar(ID_FILE_PRINT_TOOLBAR);
      TestSeams::SetToolkitDialogHandler(nullptr);
      EXPECT_EQ(1, nShown);
      EXPECT_TRUE(bClosed);
      const char* text = what == Takeaway::Queue
                             ? (bGerman ? "Es ist kein Drucker verf\xfcgbar." : "No printer is available.")
                             : (bGerman ? "Der Druckdienst l\xe4uft nicht." : "The print service is not running.");
      EXPECT_EQ(CString(text), shown.text);
      EXPECT_EQ(CString(bGerman ? "Drucken" : "Print"), shown.title);
      EXPECT_EQ(std::vector<CString>{"OK"}, shown.buttonTexts);
      // Centred over the main window, which it belongs to.
      const CRect rcDialog(shown.rcDialog);
      const CRect rcOwner(shown.rcOwner);
      EXPECT_TRUE(rcOwner.PtInRect(rcDialog.CenterPoint()))
          << rcDialog.left << "," << rcDialog.top << " " << rcOwner.left << "," << rcOwner.top;
    }
    Bring(what);
  }
  Main().ShowWindow(bWasZoomed ? SW_MAXIMIZE : SW_RESTORE);
  TestSeams::ProcessEvents();
}

INSTANTIATE_TEST_SUITE_P(Languages, NoPrinterBoxTest, ::testing::Values("en", "de"), LanguageName);

}  // namespace
}  // namespace program
