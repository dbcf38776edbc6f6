// Printer_p.h - printers of the Qt backend: what a printer DC holds, the
// printer's settings as a DEVMODE, and the calls the GDI and dialog files
// share.
//
// Private to platform/qt. A printer is a CUPS queue known to the toolkit's
// print support. A job is drawn into a PDF file at the printer's resolution
// and page layout (one page layout per page, so ResetDC can turn single
// pages) and handed to CUPS by EndDoc; AbortDoc, or deleting the DC with a
// job open, throws the file away and prints nothing.
#pragma once

#include "GdiObjects_p.h"
#include "win/Print.h"

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <memory>
#include <string>

class QPdfWriter;
struct _http_s;  // libcups' connection (http_t)

namespace zel {

struct PrinterDevice {
  std::string queue;
  DEVMODE dm = {};     // the settings in force
  QPageLayout layout;  // paper, orientation and the printer's margins
  int dpi = 600;
  // The job.
  bool jobOpen = false;
  bool pageOpen = false;
  int pages = 0;
  std::string title;
  std::string output;  // DOCINFO's file, or empty: the queue
  // No queue: the print dialog's "print to file" entry was chosen. The job
  // is written as a PDF to this file, on the dialog's paper with its
  // margins (portrait, in points).
  std::string printToFile;
  QMarginsF fileMargins;
  // The window whose command prints (NULL: the active one); a job that
  // fails says so in a box it owns.
  HWND owner = nullptr;
  std::string tempPath;
  std::unique_ptr<QPdfWriter> writer;
  std::unique_ptr<QPainter> painter;
  ~PrinterDevice();
};

// What the print support answers for a queue and a paper in portrait: the
// page (name and size as the queue gives them), its printable margins in
// points, the resolutions the queue lists and the printer's own.
struct QueueAnswers {
  QPageSize page;
  QMarginsF margins;
  QList<int> resolutions;
  int resolution = 0;
};
// The page layout (paper, orientation of dm, margins turned with it) and
// resolution a printer DC uses, from the queue's answers: 600 dpi when the
// queue lists it, else its highest, else the printer's own, else 600; a
// print quality in dm wins.
void LayoutFromAnswers(const QueueAnswers& answers, const DEVMODE& dm, QPageLayout* pLayout, int* pDpi);
// The paper of a settings block (its paper code, else its size, else A4),
// and the block's paper fields for a paper. A size is a standard paper only
// when it is that paper to the whole point, else a paper of its own. The
// fields are shorts in tenths of a millimetre: a longer side (a roll) is
// held at 3,276.7 mm, and a block with a side at that limit stands for the
// queue's paper (the queue's default first, then the other papers it has)
// whose fields are the block's, so a job is laid out on the paper's real
// size.
QPageSize PageSizeOf(const DEVMODE& dm, const std::string& queue);
void SetPaper(DEVMODE* dm, const QPageSize& size);
// The queue names; the default one ("" when there is none).
std::string DefaultPrinterName();
bool PrinterExists(const std::string& queue);
// The printer's own settings (portrait, its default paper, one copy, its
// resolution); false for an unknown queue.
bool PrinterDefaults(const std::string& queue, DEVMODE* pdm);
// A printer DC for the queue with the settings (merged over the printer's
// defaults by dmFields); NULL for an unknown queue.
HDC CreatePrinterDC(const std::string& queue, const DEVMODE* pdm);
// A printer DC whose job is written as a PDF to the file (a program path),
// on the paper and orientation of dm with the margins of the layout (the
// print dialog's), at dm's print quality (else 600 dpi).
HDC CreateFilePrinterDC(const std::string& path, const QPageLayout& layout, const DEVMODE& dm);
// The owner of a box or dialog of a print: the given window's top-level
// window, else the window the user gave the command in (the active window,
// or the modal dialog running over it: GetLastActivePopup; without an
// active window the innermost running modal dialog); NULL when there is
// none.
HWND PrintOwner(HWND hGiven);
// GetDeviceCaps of a printer DC (the indexes a printer answers); false for
// another DC or index.
bool PrinterDeviceCaps(HDC hdc, int index, int* pValue);
// The queue named by DEVNAMES / DEVMODE blocks (either may be NULL).
std::string QueueOfBlocks(HGLOBAL hDevNames, HGLOBAL hDevMode);
// CommDlgExtendedError's value (FileDialog.cpp).
void SetCommDlgError(DWORD dwError);

// FALSE when the print scheduler accepts connections but does not answer
// within a few seconds (PrinterScheduler.cpp): asked on a worker thread
// while the windows keep painting, told once to the user ("The printer
// could not be reached.") and logged, the verdict kept for the calls of one
// print. Every printer call asks before the print support talks to the
// scheduler.
bool SchedulerAnswers();
// The verdict itself: the scheduler answers, refuses the connection (none
// is running), or is silent (as above). bAskAnew asks again even while a
// verdict is kept, unless the kept one is silence, which was told already.
enum class SchedulerVerdict { Answers, Refused, Silent };
SchedulerVerdict AskScheduler(bool bAskAnew);
// Where libcups looks for the scheduler (a socket path or a host name).
std::string SchedulerAddress();
// A connection to the scheduler whose connecting and every read and write
// are bounded in time; NULL when none can be made.
::_http_s* ConnectToScheduler();

}  // namespace zel
