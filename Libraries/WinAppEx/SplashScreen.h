// SplashScreen.h - the splash window of the application base class: a
// borderless window without taskbar entry, shaped like its bitmap (pure
// green pixels cut out), showing the bitmap, the program's version and two
// lines of progress text while the program starts; it also shows the
// progress of an update mechanism through three registered messages.
//
// In Libraries/WinAppEx; CWinAppEx owns the one splash object and
// forwards its setters. Invariants: positions, colours and the bitmap are set
// before Show (the window takes its size from the bitmap); SetText repaints
// at once, also while start-up runs without the message loop; Enter and
// Escape never close the window.
#pragma once

#include "afx/Afxwin.h"

// The registered update messages (registered at program start).
extern UINT WM_AUTOUPDATE_DOWNLOAD_FILE;   // lParam: the file name's text
extern UINT WM_AUTOUPDATE_SET_FILESIZE;    // lParam: total size in kilobytes
extern UINT WM_AUTOUPDATE_DOWNLOADED_1KB;  // no parameters

class CSplashScreen : public CDialog {
 public:
  CSplashScreen();
  ~CSplashScreen() override;

  // Shows the window, creating it at the first call.
  void Show();
  void Hide();
  // Not drawn while either coordinate is 0.
  void SetVersionPos(int x, int y);
  void SetVersionColor(COLORREF color);
  // Line 0 is drawn ending at (x, y), line 1 one font height lower; no lines
  // while either coordinate is 0.
  void SetTextPos(int x, int y);
  // Copies the text (at most 255 characters) into line 0 or 1 and repaints.
  void SetText(CString strText, int nLine);
  void SetTextColor(COLORREF color);
  // Loads the bitmap (freeing a previous one); size 0 x 0 when it fails.
  void SetBitmap(UINT nBitmapId);

  // What the window shows (for tests and diagnostics).
  LPCTSTR GetText(int nLine) const;
  LPCTSTR GetVersionText() const { return m_szVersion; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnDownloadFile(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetFileSize(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDownloaded1KB(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  void DrawTexts(CDC* pDC);
  // The window region: every run of pixels that are not the key colour.
  void BuildRegion();

  CPoint m_ptVersion;
  COLORREF m_crVersion;
  char m_szVersion[256];
  CPoint m_ptText;
  CRect m_rcText;
  char m_szText[2][256];
  COLORREF m_crText;
  HFONT m_hFont;
  int m_nFontHeight;
  char m_szUpdateFile[256];
  int m_nUpdateCount;
  int m_nUpdateTotal;
  BOOL m_bShaped;
  HRGN m_hRgn;
  COLORREF m_crKey;
  BOOL m_bBitmapOwned;
  BOOL m_bBitmapLoaded;
  CBitmap* m_pBitmap;
  UINT m_nBitmapId;
  int m_nBitmapWidth;
  int m_nBitmapHeight;
};
