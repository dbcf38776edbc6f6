// Printer.cpp - printers, printer DCs and print jobs of the Qt backend:
// ResetDC, StartDoc, StartPage, EndPage, EndDoc, AbortDoc, the settings
// blocks, and the device caps of a printer.
//
// In platform/qt. Printers and their defaults (paper, resolution, margins)
// come from the toolkit's print support (CUPS); a job is drawn into a PDF
// file at the printer's resolution, one page layout per page, and EndDoc
// hands the file to the queue through libcups (the print support has no way
// to abort a job it has begun, and a failed or aborted job must print
// nothing; CupsLibrary.cpp loads it at the first printer call). A job the
// queue refuses, or one that cannot be written to its file, fails and says
// why in one box and one log line. A DC of the print dialog's "print to
// file" entry has no queue: its job goes to the dialog's file as the PDF
// itself, laid out on the dialog's paper and margins. Device
// pixel (0, 0) is the top-left corner of the printable area, as on Windows.
// The settings' scale (dmScale, in percent) is the driver's: the DC shows
// the caller a page 100 / dmScale times the printable area at the same
// resolution, and the page's painter draws it scaled by dmScale / 100 from
// that corner, so what the caller laid out is printed smaller (or larger)
// as it is, never laid out again.
#include "Printer_p.h"

#include "CupsLibrary_p.h"

#include "win/CodePage.h"
#include "win/Collections.h"
#include "win/File.h"
#include "win/Kernel.h"
#include "win/PlatformLog.h"
#include "win/PlatformTexts.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zel {

namespace {

struct PaperCode {
  short code;
  QPageSize::PageSizeId id;
};
const PaperCode kPapers[] = {
    {DMPAPER_LETTER, QPageSize::Letter}, {DMPAPER_LEGAL, QPageSize::Legal}, {DMPAPER_A3, QPageSize::A3},
    {DMPAPER_A4, QPageSize::A4},         {DMPAPER_A5, QPageSize::A5},
};

}  // namespace

void LayoutFromAnswers(const QueueAnswers& answers, const DEVMODE& dm, QPageLayout* pLayout, int* pDpi) {
  // The print support reports the printer's highest resolution; print at
  // 600 dpi when the printer offers it (as drivers do by default), else at
  // the highest it has.
  int dpi = 0;
  for (int r : answers.resolutions) {
    if (r == 600 || (dpi != 600 && r > dpi)) dpi = r;
  }
  if (dpi <= 0) dpi = answers.resolution > 0 ? answers.resolution : 600;
  if ((dm.dmFields & DM_PRINTQUALITY) && dm.dmPrintQuality > 0) dpi = dm.dmPrintQuality;
  // The print support keeps a turned page's margins where they were; the
  // printable area turns with the sheet (a quarter turn anticlockwise: the
  // portrait top edge becomes the left one).
  const QMarginsF& m = answers.margins;
  if (dm.dmOrientation == DMORIENT_LANDSCAPE) {
    *pLayout = QPageLayout(answers.page, QPageLayout::Landscape, QMarginsF(m.top(), m.right(), m.bottom(), m.left()),
                           QPageLayout::Point);
  } else {
    *pLayout = QPageLayout(answers.page, QPageLayout::Portrait, m, QPageLayout::Point);
  }
  *pDpi = dpi;
}

namespace {
// A side in the settings' short paper field: tenths of a millimetre, held
// to the field's range (a roll of 15,240 mm stands as 3,276.7 mm).
short PaperField(double mm) {
  const double tenths = std::floor(mm * 10.0 + 0.5);
  if (!(tenths > 0.0)) return 0;
  return tenths >= SHRT_MAX ? SHRT_MAX : static_cast<short>(tenths);
}
}  // namespace

QPageSize PageSizeOf(const DEVMODE& dm, const std::string& queue) {
  for (const PaperCode& p : kPapers) {
    if (p.code == dm.dmPaperSize) return QPageSize(p.id);
  }
  if (dm.dmPaperWidth <= 0 || dm.dmPaperLength <= 0) return QPageSize(QPageSize::A4);
  // A side at the field's limit may be longer: the queue's paper whose
  // fields these are (its default first) is the real one.
  if ((dm.dmPaperWidth == SHRT_MAX || dm.dmPaperLength == SHRT_MAX) && !queue.empty()) {
    EnsureGuiApplication();
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(queue));
    QList<QPageSize> papers = info.supportedPageSizes();
    papers.prepend(info.defaultPageSize());
    for (const QPageSize& paper : papers) {
      const QSizeF mm = paper.isValid() ? paper.size(QPageSize::Millimeter) : QSizeF();
      if (mm.isValid() && PaperField(mm.width()) == dm.dmPaperWidth && PaperField(mm.height()) == dm.dmPaperLength)
        return paper;
    }
  }
  // Matched exactly: the toolkit's default, fuzzy match takes a paper of
  // 214.1 x 274.9 mm for Quarto (215.9 x 275.1 mm) and prints it so.
  return QPageSize(QSizeF(dm.dmPaperWidth / 10.0, dm.dmPaperLength / 10.0), QPageSize::Millimeter, QString(),
                   QPageSize::ExactMatch);
}

void SetPaper(DEVMODE* dm, const QPageSize& size) {
  dm->dmPaperSize = 0;
  for (const PaperCode& p : kPapers) {
    if (p.id == size.id()) dm->dmPaperSize = p.code;
  }
  QSizeF mm = size.size(QPageSize::Millimeter);
  dm->dmPaperWidth = PaperField(mm.width());
  dm->dmPaperLength = PaperField(mm.height());
  dm->dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
}

namespace {

// The printer's layout (margins included) for the paper and orientation of
// dm, and its resolution, from what the print support answers for them.
void LayoutFor(const std::string& queue, const DEVMODE& dm, QPageLayout* pLayout, int* pDpi) {
  EnsureGuiApplication();
  QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(queue));
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setPageSize(PageSizeOf(dm, queue));
  printer.setPageOrientation(QPageLayout::Portrait);
  QueueAnswers answers;
  const QPageLayout portrait = printer.pageLayout();
  answers.page = portrait.pageSize();
  answers.margins = portrait.margins(QPageLayout::Point);
  answers.resolutions = info.supportedResolutions();
  answers.resolution = printer.resolution();
  LayoutFromAnswers(answers, dm, pLayout, pDpi);
}

// The same for a job written to a file: the paper of dm with the margins
// the print dialog gave it, at 600 dpi unless dm names a print quality.
void FileLayoutFor(const QMarginsF& margins, const DEVMODE& dm, QPageLayout* pLayout, int* pDpi) {
  QueueAnswers answers;
  answers.page = PageSizeOf(dm, std::string());
  answers.margins = margins;
  answers.resolution = 600;
  LayoutFromAnswers(answers, dm, pLayout, pDpi);
}

// The printable area in device pixels. Margins that leave less than a pixel
// between them round to an area of -1 pixels at coarse resolutions: none is
// left.
QRect PrintableRect(const PrinterDevice& pr) {
  QRect paint = pr.layout.paintRectPixels(pr.dpi);
  paint.setWidth(std::max(0, paint.width()));
  paint.setHeight(std::max(0, paint.height()));
  return paint;
}

// The settings' scale as a factor (1 without one).
double OutputScale(const PrinterDevice& pr) { return pr.dm.dmScale > 0 ? pr.dm.dmScale / 100.0 : 1.0; }

// Pixels of the sheet as the caller's page counts them at the output scale.
int ApparentPixels(const PrinterDevice& pr, int nPixels) {
  return pr.dm.dmScale > 0 ? MulDiv(nPixels, 100, pr.dm.dmScale) : nPixels;
}

void ApplySettings(HDC hdc, const DEVMODE& dm) {
  PrinterDevice* pr = hdc->printer.get();
  DEVMODE merged = pr->dm;
  if (dm.dmFields & DM_ORIENTATION) merged.dmOrientation = dm.dmOrientation;
  if (dm.dmFields & DM_PAPERSIZE) merged.dmPaperSize = dm.dmPaperSize;
  if (dm.dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH)) {
    if (dm.dmFields & DM_PAPERWIDTH) merged.dmPaperWidth = dm.dmPaperWidth;
    if (dm.dmFields & DM_PAPERLENGTH) merged.dmPaperLength = dm.dmPaperLength;
    if (!(dm.dmFields & DM_PAPERSIZE)) merged.dmPaperSize = 0;
  }
  if ((dm.dmFields & DM_COPIES) && dm.dmCopies > 0) merged.dmCopies = dm.dmCopies;
  if ((dm.dmFields & DM_PRINTQUALITY) && dm.dmPrintQuality > 0) {
    merged.dmPrintQuality = dm.dmPrintQuality;
    merged.dmYResolution = dm.dmPrintQuality;
  }
  if (dm.dmFields & DM_COLLATE) merged.dmCollate = dm.dmCollate;
  if ((dm.dmFields & DM_SCALE) && dm.dmScale > 0) merged.dmScale = dm.dmScale;
  if (pr->queue.empty()) {
    FileLayoutFor(pr->fileMargins, merged, &pr->layout, &pr->dpi);
  } else {
    LayoutFor(pr->queue, merged, &pr->layout, &pr->dpi);
  }
  SetPaper(&merged, pr->layout.pageSize());
  pr->dm = merged;
  hdc->dpiX = hdc->dpiY = pr->dpi;
  const QSize paint = PrintableRect(*pr).size();
  hdc->deviceSize = QSize(ApparentPixels(*pr, paint.width()), ApparentPixels(*pr, paint.height()));
}

int s_jobNumber = 0;

// A job that did not reach its printer or file: one line in the log, and
// one box over the window whose command printed, with the reason.
void TellJobFailed(const PrinterDevice& pr, const std::string& reason) {
  const bool file = !pr.output.empty();
  if (file) {
    AfxPlatformLog("Printing: the job could not be written to '%s' (%s)", pr.output.c_str(), reason.c_str());
  } else {
    AfxPlatformLog("Printing: the printer '%s' did not accept the job (%s)", pr.queue.c_str(), reason.c_str());
  }
  std::string text = AfxGetPlatformText(file ? AFX_PLATFORM_TEXT_JOB_NOT_WRITTEN : AFX_PLATFORM_TEXT_JOB_NOT_ACCEPTED);
  if (!reason.empty()) text += "\n" + reason;
  ::MessageBox(PrintOwner(pr.owner), text.c_str(), AfxGetPlatformText(AFX_PLATFORM_TEXT_PRINTER_CAPTION),
               MB_OK | MB_ICONERROR);
}

// The system's text for an error code, without its line end.
std::string ErrorText(DWORD dwError) {
  char text[512] = "";
  FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, dwError, 0, text, sizeof text, nullptr);
  std::string s = text;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Print to file: the drawn job replaces the output file's contents (which
// keeps its mode, owner and links; a failure leaves the old file whole).
bool CopyJobToOutput(const std::string& job, const std::string& output, std::string* pWhy) {
  std::string bytes;
  if (ReadFileContents(job.c_str(), static_cast<SIZE_T>(-1), &bytes) &&
      ReplaceFileContents(output.c_str(), bytes.data(), bytes.size()))
    return true;
  *pWhy = ErrorText(GetLastError());
  return false;
}

// The drawn job to the queue, on a connection of its own (a scheduler that
// stops answering fails the job within the time limit). False with the
// print service's reason when the queue did not take it; a service that
// does not answer at all has been told already (SchedulerAnswers), and
// *pTold says so.
bool QueueJob(const PrinterDevice& pr, std::string* pWhy, bool* pTold) {
  if (!SchedulerAnswers()) {
    *pTold = true;
    return false;
  }
  http_t* http = ConnectToScheduler();
  if (http == nullptr) {
    *pWhy = std::strerror(errno);
    return false;
  }
  const CupsCalls* cups = Cups();
  char copies[16];
  std::snprintf(copies, sizeof(copies), "%d", pr.dm.dmCopies > 0 ? pr.dm.dmCopies : 1);
  cups_option_t* options = nullptr;
  int n = cups->cupsAddOption("copies", copies, 0, &options);
  // The paper the job was laid out for, so that the queue does not feed
  // its own default paper instead.
  const QPageSize paper = pr.layout.pageSize();
  const std::string media = paper.id() != QPageSize::Custom ? paper.key().toStdString() : std::string();
  if (!media.empty()) n = cups->cupsAddOption("media", media.c_str(), n, &options);
  const int job = cups->cupsPrintFile2(http, pr.queue.c_str(), Cp1252ToUtf8(pr.tempPath.c_str()).c_str(),
                                       pr.title.c_str(), n, options);
  // The service's words, in the text the user reads.
  if (job <= 0) *pWhy = Utf8ToCp1252(cups->cupsLastErrorString());
  cups->cupsFreeOptions(n, options);
  cups->httpClose(http);
  return job > 0;
}

}  // namespace

PrinterDevice::~PrinterDevice() {
  if (painter && painter->isActive()) painter->end();
  painter.reset();
  writer.reset();
  if (!tempPath.empty()) DeleteFile(tempPath.c_str());
}

void PrinterDeleter::operator()(PrinterDevice* p) const { delete p; }

std::string DefaultPrinterName() {
  if (!SchedulerAnswers()) return std::string();
  EnsureGuiApplication();
  return QPrinterInfo::defaultPrinterName().toStdString();
}

bool PrinterExists(const std::string& queue) {
  if (queue.empty() || !SchedulerAnswers()) return false;
  EnsureGuiApplication();
  return QPrinterInfo::availablePrinterNames().contains(QString::fromStdString(queue));
}

bool PrinterDefaults(const std::string& queue, DEVMODE* pdm) {
  if (!PrinterExists(queue)) return false;
  QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(queue));
  DEVMODE dm = {};
  std::snprintf(dm.dmDeviceName, sizeof(dm.dmDeviceName), "%s", queue.c_str());
  dm.dmSpecVersion = 0x0401;
  dm.dmSize = sizeof(DEVMODE);
  dm.dmFields = DM_ORIENTATION | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION | DM_COLLATE;
  dm.dmOrientation = DMORIENT_PORTRAIT;
  dm.dmCopies = 1;
  dm.dmScale = 100;
  dm.dmColor = DMCOLOR_COLOR;
  dm.dmCollate = DMCOLLATE_TRUE;
  SetPaper(&dm, info.defaultPageSize().isValid() ? info.defaultPageSize() : QPageSize(QPageSize::A4));
  QPageLayout layout;
  int dpi = 600;
  LayoutFor(queue, dm, &layout, &dpi);
  dm.dmPrintQuality = static_cast<short>(dpi);
  dm.dmYResolution = static_cast<short>(dpi);
  *pdm = dm;
  return true;
}

HDC CreatePrinterDC(const std::string& queue, const DEVMODE* pdm) {
  DEVMODE defaults;
  if (!PrinterDefaults(queue, &defaults)) return nullptr;
  HDC h = NewDC(HDC__::kDevice);
  h->printing = true;
  h->printer.reset(new PrinterDevice);
  h->printer->queue = queue;
  h->printer->dm = defaults;
  ApplySettings(h, pdm != nullptr ? *pdm : defaults);
  return h;
}

HDC CreateFilePrinterDC(const std::string& path, const QPageLayout& layout, const DEVMODE& dm) {
  if (path.empty()) return nullptr;
  HDC h = NewDC(HDC__::kDevice);
  h->printing = true;
  h->printer.reset(new PrinterDevice);
  PrinterDevice& pr = *h->printer;
  pr.printToFile = path;
  // The print support keeps a turned page's margins on the turned sheet;
  // the printer DC takes them as they lie in portrait.
  const QMarginsF m = layout.margins(QPageLayout::Point);
  pr.fileMargins =
      layout.orientation() == QPageLayout::Landscape ? QMarginsF(m.bottom(), m.left(), m.top(), m.right()) : m;
  pr.dm = dm;
  pr.dm.dmDeviceName[0] = '\0';
  ApplySettings(h, pr.dm);
  return h;
}

HWND PrintOwner(HWND hGiven) {
  HWND hOwner = TopLevelOf(hGiven);
  if (IsLive(hOwner)) return hOwner;
  // No window is active while none of the program's has the focus (its
  // last dialog has just closed, say): then the innermost modal dialog,
  // the only one the user can give a command in.
  hOwner = ::GetLastActivePopup(::GetActiveWindow());
  if (!IsLive(hOwner)) hOwner = InnermostModalDialog();
  return IsLive(hOwner) ? hOwner : nullptr;
}

bool PrinterDeviceCaps(HDC hdc, int index, int* pValue) {
  if (!IsLiveDC(hdc) || !hdc->printer) return false;
  const PrinterDevice& pr = *hdc->printer;
  const QRect paint = PrintableRect(pr);
  const QRect full = pr.layout.fullRectPixels(pr.dpi);
  // The sizes as the caller's page counts them at the output scale.
  const auto apparent = [&pr](int nPixels) { return ApparentPixels(pr, nPixels); };
  switch (index) {
    case TECHNOLOGY: *pValue = DT_RASPRINTER; return true;
    case HORZRES: *pValue = apparent(paint.width()); return true;
    case VERTRES: *pValue = apparent(paint.height()); return true;
    case HORZSIZE: *pValue = MulDiv(apparent(paint.width()), 254, pr.dpi * 10); return true;
    case VERTSIZE: *pValue = MulDiv(apparent(paint.height()), 254, pr.dpi * 10); return true;
    case LOGPIXELSX:
    case LOGPIXELSY: *pValue = pr.dpi; return true;
    case PHYSICALWIDTH: *pValue = apparent(full.width()); return true;
    case PHYSICALHEIGHT: *pValue = apparent(full.height()); return true;
    case PHYSICALOFFSETX: *pValue = apparent(paint.left() - full.left()); return true;
    case PHYSICALOFFSETY: *pValue = apparent(paint.top() - full.top()); return true;
    default: return false;
  }
}

std::string QueueOfBlocks(HGLOBAL hDevNames, HGLOBAL hDevMode) {
  std::string queue;
  if (hDevNames != nullptr && GlobalSize(hDevNames) > sizeof(DEVNAMES)) {
    const char* base = static_cast<const char*>(GlobalLock(hDevNames));
    size_t size = GlobalSize(hDevNames);
    const DEVNAMES* dn = reinterpret_cast<const DEVNAMES*>(base);
    if (dn->wDeviceOffset < size)
      queue.assign(base + dn->wDeviceOffset, strnlen(base + dn->wDeviceOffset, size - dn->wDeviceOffset));
    GlobalUnlock(hDevNames);
  }
  if (queue.empty() && hDevMode != nullptr && GlobalSize(hDevMode) >= sizeof(DEVMODE)) {
    const DEVMODE* dm = static_cast<const DEVMODE*>(GlobalLock(hDevMode));
    queue.assign(dm->dmDeviceName, strnlen(dm->dmDeviceName, sizeof(dm->dmDeviceName)));
    GlobalUnlock(hDevMode);
  }
  return queue;
}

}  // namespace zel

using namespace zel;

namespace {
PrinterDevice* PrinterOf(HDC hdc) { return IsLiveDC(hdc) ? hdc->printer.get() : nullptr; }
}  // namespace

HDC ResetDC(HDC hdc, const DEVMODE* lpdm) {
  PrinterDevice* pr = PrinterOf(hdc);
  if (pr == nullptr || pr->pageOpen) return nullptr;
  if (lpdm != nullptr) {
    ApplySettings(hdc, *lpdm);
    if (pr->writer) pr->writer->setPageLayout(pr->layout);
  }
  return hdc;
}

int StartDoc(HDC hdc, const DOCINFO* lpdi) {
  PrinterDevice* pr = PrinterOf(hdc);
  if (pr == nullptr || pr->jobOpen) return SP_ERROR;
  pr->title = lpdi != nullptr && lpdi->lpszDocName != nullptr ? lpdi->lpszDocName : "";
  pr->output = lpdi != nullptr && lpdi->lpszOutput != nullptr ? lpdi->lpszOutput : pr->printToFile;
  char folder[MAX_PATH * 4];
  char name[MAX_PATH * 4 + 16];
  const DWORD n = GetTempPath(sizeof folder, folder);
  if (n == 0 || n >= sizeof folder || GetTempFileName(folder, "zpr", 0, name) == 0) return SP_ERROR;
  pr->tempPath = name;
  pr->jobOpen = true;
  pr->pages = 0;
  return ++s_jobNumber;
}

int StartPage(HDC hdc) {
  PrinterDevice* pr = PrinterOf(hdc);
  if (pr == nullptr || !pr->jobOpen || pr->pageOpen) return SP_ERROR;
  if (!pr->writer) {
    pr->writer = std::make_unique<QPdfWriter>(ToQt(pr->tempPath));
    pr->writer->setResolution(pr->dpi);
    pr->writer->setPageLayout(pr->layout);
    pr->writer->setTitle(ToQt(pr->title));
    pr->writer->setCreator(QStringLiteral("ZEL EMF"));
    pr->painter = std::make_unique<QPainter>();
    if (!pr->painter->begin(pr->writer.get())) {
      pr->painter.reset();
      pr->writer.reset();
      return SP_ERROR;
    }
  } else if (!pr->writer->newPage()) {
    return SP_ERROR;
  }
  // Everything drawn on the page goes through the output scale, from the
  // printable area's corner (the painter's origin).
  pr->painter->resetTransform();
  const double scale = OutputScale(*pr);
  if (scale != 1.0) pr->painter->scale(scale, scale);
  hdc->painter = pr->painter.get();
  pr->pageOpen = true;
  ++pr->pages;
  return 1;
}

int EndPage(HDC hdc) {
  PrinterDevice* pr = PrinterOf(hdc);
  if (pr == nullptr || !pr->pageOpen) return SP_ERROR;
  pr->pageOpen = false;
  hdc->painter = nullptr;
  return 1;
}

int EndDoc(HDC hdc) {
  PrinterDevice* pr = PrinterOf(hdc);
  if (pr == nullptr || !pr->jobOpen) return SP_ERROR;
  if (pr->pageOpen) EndPage(hdc);
  pr->jobOpen = false;
  hdc->painter = nullptr;
  bool ok = true;
  if (pr->painter) ok = pr->painter->end();
  pr->painter.reset();
  pr->writer.reset();
  if (ok && pr->pages > 0) {
    std::string why;
    bool told = false;
    ok = !pr->output.empty() ? CopyJobToOutput(pr->tempPath, pr->output, &why) : QueueJob(*pr, &why, &told);
    if (!ok && !told) TellJobFailed(*pr, why);
  }
  DeleteFile(pr->tempPath.c_str());
  pr->tempPath.clear();
  return ok ? 1 : SP_ERROR;
}

int AbortDoc(HDC hdc) {
  PrinterDevice* pr = PrinterOf(hdc);
  if (pr == nullptr || !pr->jobOpen) return SP_ERROR;
  pr->jobOpen = false;
  pr->pageOpen = false;
  hdc->painter = nullptr;
  if (pr->painter && pr->painter->isActive()) pr->painter->end();
  pr->painter.reset();
  pr->writer.reset();
  DeleteFile(pr->tempPath.c_str());
  pr->tempPath.clear();
  return 1;
}

HGLOBAL CreateDevNamesBlock(LPCSTR lpszDevice, BOOL bDefault) {
  // Room for any queue name CUPS allows (127 characters), so a block can be
  // rewritten in place when the printer changes.
  const char kDriver[] = "CUPS";
  const size_t kNameRoom = 128;
  std::string device = lpszDevice != nullptr ? lpszDevice : "";
  if (device.size() >= kNameRoom) return nullptr;
  SIZE_T size = sizeof(DEVNAMES) + sizeof(kDriver) + kNameRoom + 1;
  HGLOBAL h = GlobalAlloc(GHND, size);
  if (h == nullptr) return nullptr;
  char* base = static_cast<char*>(GlobalLock(h));
  auto* dn = reinterpret_cast<DEVNAMES*>(base);
  dn->wDriverOffset = sizeof(DEVNAMES);
  dn->wDeviceOffset = static_cast<WORD>(dn->wDriverOffset + sizeof(kDriver));
  dn->wOutputOffset = static_cast<WORD>(dn->wDeviceOffset + kNameRoom);
  dn->wDefault = bDefault ? DN_DEFAULTPRN : 0;
  std::memcpy(base + dn->wDriverOffset, kDriver, sizeof(kDriver));
  std::memcpy(base + dn->wDeviceOffset, device.c_str(), device.size() + 1);
  base[dn->wOutputOffset] = '\0';
  GlobalUnlock(h);
  return h;
}

HGLOBAL CopyGlobalBlock(HGLOBAL hSource) {
  if (hSource == nullptr) return nullptr;
  SIZE_T size = GlobalSize(hSource);
  const void* src = GlobalLock(hSource);
  if (src == nullptr) return nullptr;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  if (h != nullptr) {
    std::memcpy(GlobalLock(h), src, size);
    GlobalUnlock(h);
  }
  GlobalUnlock(hSource);
  return h;
}
