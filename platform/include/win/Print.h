// Print.h - printing: printer settings (DEVMODE, DEVNAMES), the print
// dialog (PRINTDLG, PrintDlg), printer device contexts (CreateDC for a
// printer, ResetDC) and print jobs (DOCINFO, StartDoc, StartPage, EndPage,
// EndDoc, AbortDoc). The framework's CPrintDialog: afx/Print.h.
//
// In the platform layer (platform/include; implemented in platform/qt over
// the toolkit's print support, which talks to CUPS). Used by the report
// library's printing and by the application's printer set-up command
// (CWinApp::OnFilePrintSetup, afx/WinApp.h).
//
// Printers are the CUPS queues; the default printer is the CUPS default
// (CUPS_SERVER chooses the server). A printer DC draws in device pixels of
// the printer's resolution: GetDeviceCaps reports HORZRES/VERTRES (the
// printable area in pixels), HORZSIZE/VERTSIZE (the same in millimetres),
// LOGPIXELSX/Y (the resolution), PHYSICALWIDTH/HEIGHT (the whole sheet in
// pixels) and PHYSICALOFFSETX/Y (the unprintable margin); pixel (0, 0) is
// the top-left corner of the printable area. A DEVMODE selects orientation,
// paper and copies; ResetDC between pages (after EndPage, before the next
// StartPage) turns the following pages, and the device caps follow.
// A job is sent to the printer by EndDoc; AbortDoc and deleting a DC with an
// open job discard it. Calls on a DC that is not a printer fail.
//
// Settings blocks: hDevMode holds one DEVMODE, hDevNames one DEVNAMES
// followed by its three texts (driver, device = the queue name, output);
// both are global memory blocks (GlobalMemory.h) owned by whoever holds the
// PRINTDLG, unless they are the application's own (afx/WinApp.h).
//
// Tests answer the print dialog through TestSeams::SetPrintDialogHandler
// (TestSeams.h); without a handler the dialog under the offscreen toolkit is
// cancelled, so a test never hangs.
#pragma once

#include "win/Dialog.h"
#include "win/Gdi.h"
#include "win/GlobalMemory.h"
#include "win/String.h"
#include "win/Types.h"

// ---- printer settings ------------------------------------------------------------------
#define CCHDEVICENAME 32
#define CCHFORMNAME 32

// dmFields: which fields of a DEVMODE are set.
#define DM_ORIENTATION 0x00000001L
#define DM_PAPERSIZE 0x00000002L
#define DM_PAPERLENGTH 0x00000004L
#define DM_PAPERWIDTH 0x00000008L
#define DM_SCALE 0x00000010L
#define DM_COPIES 0x00000100L
#define DM_DEFAULTSOURCE 0x00000200L
#define DM_PRINTQUALITY 0x00000400L
#define DM_COLOR 0x00000800L
#define DM_DUPLEX 0x00001000L
#define DM_YRESOLUTION 0x00002000L
#define DM_COLLATE 0x00008000L
#define DM_FORMNAME 0x00010000L

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

// dmPaperSize: the paper sizes the printer set-up offers.
#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11

#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2

#define DMCOLLATE_FALSE 0
#define DMCOLLATE_TRUE 1

// One printer's settings. Fields not named in dmFields keep the printer's
// defaults. dmPaperLength and dmPaperWidth are in 0.1 mm (custom paper when
// dmPaperSize is 0). dmPrintQuality and dmYResolution are dots per inch.
struct DEVMODE {
  CHAR dmDeviceName[CCHDEVICENAME];  // the queue name, terminated
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;         // sizeof(DEVMODE)
  WORD dmDriverExtra;  // 0: no private data follows
  DWORD dmFields;
  short dmOrientation;
  short dmPaperSize;
  short dmPaperLength;
  short dmPaperWidth;
  short dmScale;
  short dmCopies;
  short dmDefaultSource;
  short dmPrintQuality;
  short dmColor;
  short dmDuplex;
  short dmYResolution;
  short dmTTOption;
  short dmCollate;
  CHAR dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
};
typedef DEVMODE* LPDEVMODE;
typedef DEVMODE* PDEVMODE;
typedef DEVMODE DEVMODEA;

// Offsets (in characters from the start of the structure) of three
// terminated texts that follow it in the same block.
#define DN_DEFAULTPRN 0x0001
struct DEVNAMES {
  WORD wDriverOffset;
  WORD wDeviceOffset;
  WORD wOutputOffset;
  WORD wDefault;  // DN_DEFAULTPRN when it names the default printer
};
typedef DEVNAMES* LPDEVNAMES;

// ---- the print dialog ---------------------------------------------------------------------
#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_NOWARNING 0x00000080  // PrintDlg says nothing when there is no printer
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
#define PD_RETURNDEFAULT 0x00000400
#define PD_SHOWHELP 0x00000800
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000
#define PD_NONETWORKBUTTON 0x00200000
#define PD_CURRENTPAGE 0x00400000
#define PD_NOCURRENTPAGE 0x00800000

// CommDlgExtendedError after a failed PrintDlg (0 after a cancel).
#define PDERR_SETUPFAILURE 0x1001
#define PDERR_RETDEFFAILURE 0x1009
#define PDERR_NODEFAULTPRN 0x1008
#define PDERR_PRINTERNOTFOUND 0x100B
#define PDERR_CREATEICFAILURE 0x100A

// The print dialog's record. Pages are 1-based; nMinPage/nMaxPage bound what
// the user may enter, nFromPage/nToPage are the range chosen (with
// PD_PAGENUMS in Flags; PD_ALLPAGES otherwise). lStructSize is not checked.
struct PRINTDLG {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;   // in: settings to start from (NULL: the default printer); out: those chosen
  HGLOBAL hDevNames;  // the same for the printer's names
  HDC hDC;            // out: with PD_RETURNDC, a printer DC of the choice (the caller deletes it)
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  void* lpfnPrintHook;
  void* lpfnSetupHook;
  LPCSTR lpPrintTemplateName;
  LPCSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
};
typedef PRINTDLG* LPPRINTDLG;
typedef PRINTDLG PRINTDLGA;

// Runs the print dialog (PD_PRINTSETUP: the printer set-up) on the record.
// TRUE when the user chose OK: hDevMode and hDevNames then hold the choice
// (new blocks are allocated when the record had none; blocks it had are
// reused), the page range and copies are set, and with PD_RETURNDC hDC is a
// new printer DC. The toolkit dialog's "Print to File (PDF)" entry (offered
// unless Flags has PD_HIDEPRINTTOFILE or PD_DISABLEPRINTTOFILE) sets
// PD_PRINTTOFILE: the blocks keep the printer the dialog started from and
// the DC writes its job as a PDF to the file named in the dialog. With PD_RETURNDEFAULT no dialog is shown: the record
// gets the default printer's settings (hDevMode and hDevNames must be NULL), and the result is FALSE with
// PDERR_NODEFAULTPRN when there is no default printer. FALSE with CommDlgExtendedError() 0 when cancelled. The dialog
// starts from the record's printer, else the default one, else the first printer there is. PDERR_NODEFAULTPRN (no
// printer to start from; with PD_RETURNDEFAULT, no default printer) is said to the user in one box over hwndOwner
// (NULL: the active window), unless Flags has PD_NOWARNING: "No printer is available." when the print service answers,
// "The print service is not running." when none takes the connection (a service that takes it and
// stays silent has had its own box, "The printer could not be reached.");
// caption "Print". The texts are platform texts (PlatformTexts.h); the
// reason is a report line (PlatformLog.h).
BOOL PrintDlg(LPPRINTDLG lppd);
inline BOOL PrintDlgA(LPPRINTDLG lppd) { return PrintDlg(lppd); }
// Whether the printer (queue) of that name is installed now (FALSE for
// NULL or ""): a printer chosen earlier may have been removed since. It
// shows no box of its own (a silent print service is told as on every
// printer call).
BOOL IsPrinterInstalled(LPCSTR lpszDevice);

// ---- printer device contexts and jobs -----------------------------------------------------
// CreateDC(driver, device, output, devmode): device is the queue name (NULL
// or "" with a devmode: the devmode's dmDeviceName; with neither: NULL is
// returned). driver and output are not used. NULL when the printer is not
// known.
// (CreateDC is declared in Gdi.h, beside the display form.)

// Applies a DEVMODE to a printer DC between pages; returns hdc, NULL when
// hdc is not a printer DC or a page is open.
HDC ResetDC(HDC hdc, const DEVMODE* lpdm);

struct DOCINFO {
  int cbSize;
  LPCSTR lpszDocName;  // the job's title
  LPCSTR lpszOutput;   // NULL: the printer; a path: a PDF file instead
  LPCSTR lpszDatatype;
  DWORD fwType;
};
typedef DOCINFO* LPDOCINFO;
typedef DOCINFO DOCINFOA;

#define SP_ERROR (-1)
// The job number (> 0), or SP_ERROR when hdc is not a printer DC, a job is
// already open or the printer cannot take it.
int StartDoc(HDC hdc, const DOCINFO* lpdi);
// > 0 on success, <= 0 (SP_ERROR) without an open job or with a page open
// (StartPage) / without one (EndPage). The DC's drawing state (mapping
// mode, objects, colours) is kept from page to page.
int StartPage(HDC hdc);
int EndPage(HDC hdc);
// Sends the job; > 0 on success. A job the queue does not take (it refuses
// jobs) or that cannot be written to its file fails, and says so: one line
// in the report lines and one box over the window whose command printed
// ("The printer did not accept the print job." or "The print job could not
// be written to the file.", the print service's or the system's reason on
// the next line; caption "Print"). A queue that is stopped but takes jobs
// holds the job: that succeeds.
int EndDoc(HDC hdc);
// Discards the job; > 0 on success.
int AbortDoc(HDC hdc);

// ---- settings blocks ----------------------------------------------------------------------
// A DEVNAMES block for a queue (driver "CUPS", output ""), NULL when out of
// memory; the caller frees it.
HGLOBAL CreateDevNamesBlock(LPCSTR lpszDevice, BOOL bDefault);
// A copy of a global block (NULL for NULL); the caller frees it.
HGLOBAL CopyGlobalBlock(HGLOBAL hSource);
