// PrintDialog.cpp - PrintDlg of the Qt backend: the default printer
// (PD_RETURNDEFAULT), the print and printer set-up dialog, and its test
// seam.
//
// In platform/qt. The dialog starts from the record's settings blocks (or
// the default printer, or without one the first printer there is), shows
// the toolkit's print dialog (as printer settings for the set-up), or asks
// a test's handler, and writes the choice back into the record. The blocks
// a record brings are rewritten in place (DEVNAMES blocks have room for any
// queue name), so a record holding the application's own blocks keeps them
// valid. Without a printer to start from, the dialog and the default
// printer's look-up tell the user so in one box, unless the caller asks for
// silence (PD_NOWARNING): that no printer is available, or that the print
// service is not running; the reason goes to the platform's report lines.
// The dialog and its boxes belong to the record's owner, else to the
// window the user gave the command in. The toolkit dialog's "Print to File
// (PDF)" entry gives a DC that writes the job to the file it names.
#include "Printer_p.h"
#include "TestSeams_p.h"

#include "win/PlatformLog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <cstring>

using namespace zel;

namespace {
TestSeams::PrintDialogHandler s_handler;
std::vector<TestSeams::PrintDialogRecord> s_records;

HGLOBAL StoreDevMode(HGLOBAL h, const DEVMODE& dm) {
  if (h == nullptr || GlobalSize(h) < sizeof(DEVMODE)) h = GlobalAlloc(GHND, sizeof(DEVMODE));
  if (h == nullptr) return nullptr;
  std::memcpy(GlobalLock(h), &dm, sizeof(DEVMODE));
  GlobalUnlock(h);
  return h;
}

HGLOBAL StoreDevNames(HGLOBAL h, const std::string& queue) {
  bool isDefault = queue == DefaultPrinterName();
  HGLOBAL fresh = CreateDevNamesBlock(queue.c_str(), isDefault);
  if (fresh == nullptr) return h;
  if (h == nullptr || GlobalSize(h) < GlobalSize(fresh)) return fresh;
  std::memcpy(GlobalLock(h), GlobalLock(fresh), GlobalSize(fresh));
  GlobalUnlock(h);
  GlobalUnlock(fresh);
  GlobalFree(fresh);
  return h;
}

// The print dialog's "print to file" entry as chosen: the file (a program
// path) and the page layout the dialog gave it.
struct FileChoice {
  bool chosen = false;
  std::string path;
  QPageLayout layout;
};

// The toolkit's dialog for a user at a display, over the owner's window. As
// the printer set-up (PD_PRINTSETUP) it reads as printer settings (title,
// an OK button) and gives back only the printer, the paper and the
// orientation; copies, pages and printing to a file belong to the print
// dialog. Its "print to file" entry leaves the printer as it was and names
// the file in *pFile.
bool RunToolkitDialog(PRINTDLG* pd, DEVMODE* dm, FileChoice* pFile) {
  const bool setup = (pd->Flags & PD_PRINTSETUP) != 0;
  QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromLatin1(dm->dmDeviceName));
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setPageSize(
      PageSizeOf(*dm, std::string(dm->dmDeviceName, strnlen(dm->dmDeviceName, sizeof(dm->dmDeviceName)))));
  printer.setPageOrientation(dm->dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setCopyCount(dm->dmCopies > 0 ? dm->dmCopies : 1);
  HWND hOwner = PrintOwner(pd->hwndOwner);
  QPrintDialog dialog(&printer, IsLive(hOwner) ? hOwner->outer.data() : nullptr);
  QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
  if (!setup) {
    if (!(pd->Flags & PD_NOPAGENUMS)) options |= QAbstractPrintDialog::PrintPageRange;
    if (!(pd->Flags & PD_NOSELECTION)) options |= QAbstractPrintDialog::PrintSelection;
    if (!(pd->Flags & (PD_HIDEPRINTTOFILE | PD_DISABLEPRINTTOFILE))) options |= QAbstractPrintDialog::PrintToFile;
    options |= QAbstractPrintDialog::PrintCollateCopies;
  }
  dialog.setOptions(options);
  if (setup) {
    // Named as the command that opens it; its Properties button opens the
    // toolkit's "Printer Properties".
    dialog.setWindowTitle(ToQt(AfxGetPlatformText(AFX_PLATFORM_TEXT_PRINT_SETUP_TITLE)));
    if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
      if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
        ok->setText(QCoreApplication::translate("QPlatformTheme", "OK"));
    }
  } else {
    if (pd->nMaxPage >= pd->nMinPage && pd->nMaxPage > 0) dialog.setMinMax(pd->nMinPage, pd->nMaxPage);
    if (pd->Flags & PD_PAGENUMS) printer.setFromTo(pd->nFromPage, pd->nToPage);
  }
  // The file entry with a name the program's paths cannot hold is refused
  // with a box, and the dialog shown again as it was.
  const auto toFile = [&] { return !setup && printer.outputFormat() == QPrinter::PdfFormat; };
  do {
    if (ExecToolkitDialog(dialog, hOwner) != QDialog::Accepted) return false;
  } while (toFile() && !ProgramNameOfChoice(hOwner, printer.outputFileName().toStdString(),
                                            CString(FromQt(dialog.windowTitle()).c_str()), &pFile->path));
  if (toFile()) {
    pFile->chosen = true;
    pFile->layout = printer.pageLayout();
  } else {
    std::snprintf(dm->dmDeviceName, sizeof(dm->dmDeviceName), "%s", printer.printerName().toLatin1().constData());
  }
  dm->dmOrientation =
      printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  SetPaper(dm, printer.pageLayout().pageSize());
  if (setup) return true;
  dm->dmCopies = static_cast<short>(printer.copyCount());
  pd->Flags &= ~static_cast<DWORD>(PD_PAGENUMS | PD_SELECTION);
  if (printer.printRange() == QPrinter::PageRange) {
    pd->Flags |= PD_PAGENUMS;
    pd->nFromPage = static_cast<WORD>(printer.fromPage());
    pd->nToPage = static_cast<WORD>(printer.toPage());
  } else if (printer.printRange() == QPrinter::Selection) {
    pd->Flags |= PD_SELECTION;
  }
  return true;
}

// Without a default printer (the print service names none), the dialog
// starts from the first one the service has; "" when it has none.
std::string FirstPrinterName() {
  if (!SchedulerAnswers()) return std::string();
  const QStringList names = QPrinterInfo::availablePrinterNames();
  return names.isEmpty() ? std::string() : names.first().toStdString();
}

// No printer to start from: PDERR_NODEFAULTPRN, and the warning. Asked
// anew, the scheduler says which one applies; a silent one was told when it
// was found silent (SchedulerAnswers), so it gets no second box.
BOOL NoPrinter(const PRINTDLG* pd) {
  SetCommDlgError(PDERR_NODEFAULTPRN);
  if (pd->Flags & PD_NOWARNING) return FALSE;
  int nText = AFX_PLATFORM_TEXT_NO_PRINTER;
  switch (AskScheduler(true)) {
    case SchedulerVerdict::Silent: return FALSE;
    case SchedulerVerdict::Refused:
      AfxPlatformLog("Printing: the print service at '%s' is not running (it refuses the connection)",
                     SchedulerAddress().c_str());
      nText = AFX_PLATFORM_TEXT_PRINT_SERVICE_NOT_RUNNING;
      break;
    case SchedulerVerdict::Answers:
      AfxPlatformLog("Printing: no printer is available (the print service at '%s' has none)",
                     SchedulerAddress().c_str());
      break;
  }
  ::MessageBox(PrintOwner(pd->hwndOwner), AfxGetPlatformText(nText),
               AfxGetPlatformText(AFX_PLATFORM_TEXT_PRINTER_CAPTION), MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}
}  // namespace

BOOL IsPrinterInstalled(LPCSTR lpszDevice) { return lpszDevice != nullptr && PrinterExists(lpszDevice) ? TRUE : FALSE; }

BOOL PrintDlg(LPPRINTDLG pd) {
  SetCommDlgError(0);
  if (pd == nullptr) return FALSE;
  EnsureGuiApplication();
  if (pd->Flags & PD_RETURNDEFAULT) {
    if (pd->hDevMode != nullptr || pd->hDevNames != nullptr) {
      SetCommDlgError(PDERR_RETDEFFAILURE);
      return FALSE;
    }
    std::string queue = DefaultPrinterName();
    DEVMODE dm;
    if (queue.empty() || !PrinterDefaults(queue, &dm)) return NoPrinter(pd);
    pd->hDevMode = StoreDevMode(nullptr, dm);
    pd->hDevNames = StoreDevNames(nullptr, queue);
    if (pd->Flags & PD_RETURNDC) pd->hDC = CreatePrinterDC(queue, &dm);
    return TRUE;
  }

  // The settings the dialog starts from.
  std::string queue = QueueOfBlocks(pd->hDevNames, pd->hDevMode);
  if (!PrinterExists(queue)) queue = DefaultPrinterName();
  if (queue.empty()) queue = FirstPrinterName();
  DEVMODE dm;
  if (!PrinterDefaults(queue, &dm)) return NoPrinter(pd);
  if (pd->hDevMode != nullptr && GlobalSize(pd->hDevMode) >= sizeof(DEVMODE)) {
    std::memcpy(&dm, GlobalLock(pd->hDevMode), sizeof(DEVMODE));
    GlobalUnlock(pd->hDevMode);
    std::snprintf(dm.dmDeviceName, sizeof(dm.dmDeviceName), "%s", queue.c_str());
  }

  TestSeams::PrintDialogRecord record{
      (pd->Flags & PD_PRINTSETUP) != 0, pd->Flags,       pd->nFromPage, pd->nToPage, pd->nMinPage, pd->nMaxPage,
      CString(queue.c_str()),           dm.dmOrientation};
  s_records.push_back(record);
  bool ok = false;
  FileChoice file;
  switch (RouteOfDialog(static_cast<bool>(s_handler))) {
    case DialogRoute::TestHandler: ok = s_handler(*pd, dm) != FALSE; break;
    case DialogRoute::Toolkit: ok = RunToolkitDialog(pd, &dm, &file); break;
    case DialogRoute::Headless: break;  // cancelled
  }
  if (!ok) return FALSE;

  // The choice back into the record.
  dm.dmDeviceName[sizeof(dm.dmDeviceName) - 1] = '\0';
  std::string chosen = dm.dmDeviceName;
  pd->Flags &= ~static_cast<DWORD>(PD_PRINTTOFILE);
  if (file.chosen) {
    // Printed to a file: the blocks keep the printer the dialog showed.
    pd->Flags |= PD_PRINTTOFILE;
  } else if (!PrinterExists(chosen)) {
    SetCommDlgError(PDERR_PRINTERNOTFOUND);
    return FALSE;
  }
  dm.dmSize = sizeof(DEVMODE);
  dm.dmFields |= DM_ORIENTATION | DM_COPIES;
  pd->hDevMode = StoreDevMode(pd->hDevMode, dm);
  pd->hDevNames = StoreDevNames(pd->hDevNames, chosen);
  pd->nCopies = static_cast<WORD>(dm.dmCopies > 0 ? dm.dmCopies : 1);
  if (pd->Flags & PD_RETURNDC) {
    pd->hDC = file.chosen ? CreateFilePrinterDC(file.path, file.layout, dm) : CreatePrinterDC(chosen, &dm);
    if (pd->hDC == nullptr) {
      SetCommDlgError(PDERR_CREATEICFAILURE);
      return FALSE;
    }
    pd->hDC->printer->owner = PrintOwner(pd->hwndOwner);
  }
  return TRUE;
}

namespace TestSeams {
void SetPrintDialogHandler(PrintDialogHandler handler) { s_handler = std::move(handler); }
const std::vector<PrintDialogRecord>& PrintDialogs() { return s_records; }
void ClearPrintDialogs() { s_records.clear(); }
}  // namespace TestSeams
