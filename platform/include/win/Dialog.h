// Dialog.h - dialogs: the dialog styles and template structures, the dialog
// calls of the system (CreateDialogIndirectParam, EndDialog, IsDialogMessage,
// MapDialogRect...). The framework's CDialog and its data exchange (DDX):
// afx/Dialog.h.
//
// In the platform layer (platform/include; the dialog manager is in
// the Qt backend, CDialog in platform/afx). Every dialog and page of the
// system is a CDialog on a dialog template of the resource script.
//
// Templates: DLGTEMPLATEEX (what our resource compiler writes for DIALOGEX)
// and the classic DLGTEMPLATE (built in memory, e.g. by the splash window)
// are both read, and checked against their size when the size is known.
// Sizes and positions are dialog units of the dialog's font: one horizontal
// unit is a quarter of the font's average character width, one vertical
// unit an eighth of its height (the Windows rule: width = (extent of
// "A".."Z""a".."z" / 26 + 1) / 2, height = the font's cell height). The
// template's size is the client size. "MS Shell Dlg" and the other Windows
// sans faces map to an installed metric-compatible sans font.
//
// Keyboard (IsDialogMessage, run by CDialog::PreTranslateMessage): Tab and
// Shift+Tab move the focus among WS_TABSTOP controls in template order
// (through child dialogs too); Enter clicks the focused push button or the
// default button (IDOK when none is set); Escape sends IDCANCEL. A control
// that wants the key (a multi-line edit with ES_WANTRETURN for Enter, a
// combo box with its list dropped down) gets it instead.
#pragma once

#include "win/Wnd.h"

// ---- dialog styles -------------------------------------------------------------------
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x04L
#define DS_FIXEDSYS 0x08L
#define DS_NOFAILCREATE 0x10L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// ---- templates -----------------------------------------------------------------------
#pragma pack(push, 2)
struct DLGTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
};
struct DLGITEMTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
};
#pragma pack(pop)
typedef DLGTEMPLATE* LPDLGTEMPLATE;
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;
typedef DLGITEMTEMPLATE* LPDLGITEMTEMPLATE;
typedef const DLGITEMTEMPLATE* LPCDLGITEMTEMPLATE;

typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// ---- dialog calls ----------------------------------------------------------------------
// A modeless dialog from a template in memory (either form). lpDialogFunc
// may be NULL when a CWnd is being attached (the framework's way). The
// template's size is unknown here, so a template from outside must come
// through the sized form below.
HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam);
// The same with the template's size: a template that does not fit is refused
// (NULL).
HWND CreateDialogIndirectParamSized(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, DWORD cbTemplate, HWND hWndParent,
                                    DLGPROC lpDialogFunc, LPARAM dwInitParam);
// The RT_DIALOG resource of the module (NULL: AfxGetResourceHandle()).
HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
// Modal dialog from a template: runs until EndDialog and returns its result
// (-1 when the dialog could not be created).
INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
// Ends the modal loop of the dialog (or hides a modeless one) with nResult.
BOOL EndDialog(HWND hDlg, INT_PTR nResult);
LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
// Dialog keyboard handling (see above); TRUE when the message was used.
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);
// Dialog units of the dialog's font to pixels.
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
// The base units of the system font (LOWORD width, HIWORD height), for
// dialogs without a font of their own.
LONG GetDialogBaseUnits();
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
