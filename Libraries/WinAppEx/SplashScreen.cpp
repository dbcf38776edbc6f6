// SplashScreen.cpp - the splash window: the in-memory template, the region
// from the bitmap, painting, the text lines and the update messages.
//
// In Libraries/WinAppEx.
#include "SplashScreen.h"

#include "win/Version.h"

#include <cstdio>
#include <cstring>
#include <vector>

UINT WM_AUTOUPDATE_DOWNLOAD_FILE = ::RegisterWindowMessage("AUTOUPDATE_DOWNLOAD_FILE");
UINT WM_AUTOUPDATE_SET_FILESIZE = ::RegisterWindowMessage("AUTOUPDATE_SET_FILESIZE");
UINT WM_AUTOUPDATE_DOWNLOADED_1KB = ::RegisterWindowMessage("AUTOUPDATE_DOWNLOADED_1KB");

BEGIN_MESSAGE_MAP(CSplashScreen, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_REGISTERED_MESSAGE(WM_AUTOUPDATE_DOWNLOAD_FILE, &CSplashScreen::OnDownloadFile)
ON_REGISTERED_MESSAGE(WM_AUTOUPDATE_SET_FILESIZE, &CSplashScreen::OnSetFileSize)
ON_REGISTERED_MESSAGE(WM_AUTOUPDATE_DOWNLOADED_1KB, &CSplashScreen::OnDownloaded1KB)
END_MESSAGE_MAP()

namespace {
// Copies at most 255 characters of a text that may not be terminated
// within that bound.
void CopyBounded(char (&dst)[256], const char* src) {
  size_t n = 0;
  if (src != nullptr) {
    while (n < sizeof(dst) - 1 && src[n] != '\0') ++n;
    std::memcpy(dst, src, n);
  }
  dst[n] = '\0';
}
}  // namespace

CSplashScreen::CSplashScreen()
    : m_ptVersion(0, 0),
      m_crVersion(RGB(0, 0, 0)),
      m_szVersion(),
      m_ptText(0, 0),
      m_rcText(0, 0, 0, 0),
      m_szText(),
      m_crText(RGB(0, 0, 0)),
      m_hFont(nullptr),
      m_nFontHeight(13),
      m_szUpdateFile(),
      m_nUpdateCount(0),
      m_nUpdateTotal(0),
      m_bShaped(FALSE),
      m_hRgn(nullptr),
      m_crKey(RGB(0, 255, 0)),
      m_bBitmapOwned(FALSE),
      m_bBitmapLoaded(FALSE),
      m_pBitmap(nullptr),
      m_nBitmapId(0),
      m_nBitmapWidth(0),
      m_nBitmapHeight(0) {
  m_hFont = ::CreateFont(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "MS Sans Serif");
}

CSplashScreen::~CSplashScreen() {
  if (m_hWnd != nullptr) DestroyWindow();
  if (m_hFont != nullptr) ::DeleteObject(m_hFont);
  if (m_bBitmapOwned) delete m_pBitmap;
}

void CSplashScreen::Show() {
  if (m_hWnd != nullptr) {
    ShowWindow(SW_SHOW);
    return;
  }
  // The template: popup, visible, centred and in front; a tool window (no
  // taskbar button); no controls, 10 x 10 units, no menu, the default
  // dialog class, the title "SplashScreen". Its units are those of the
  // dialogs' font (8 point "MS Shell Dlg"), measured for the main window
  // anyway, not the system font's, which nothing else measures: the window
  // takes the bitmap's size before it shows, so the units size nothing seen.
  alignas(4) static BYTE buffer[4096];
  std::memset(buffer, 0, sizeof(buffer));
  auto* dlg = reinterpret_cast<DLGTEMPLATE*>(buffer);
  dlg->style = WS_POPUP | WS_VISIBLE | DS_CENTER | DS_SETFOREGROUND | DS_SETFONT;
  dlg->dwExtendedStyle = WS_EX_TOOLWINDOW;
  dlg->cdit = 0;
  dlg->x = 0;
  dlg->y = 0;
  dlg->cx = 10;
  dlg->cy = 10;
  BYTE* p = buffer + sizeof(DLGTEMPLATE);
  p += 2;  // no menu
  p += 2;  // the default class
  const auto putText = [&p](const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
      WORD w = static_cast<BYTE>(*c);
      std::memcpy(p, &w, 2);
      p += 2;
    }
    p += 2;  // the terminating zero
  };
  putText("SplashScreen");
  const WORD nPointSize = 8;
  std::memcpy(p, &nPointSize, 2);
  p += 2;
  putText("MS Shell Dlg");
  CreateIndirect(dlg, nullptr);
}

void CSplashScreen::Hide() {
  if (m_hWnd != nullptr) ShowWindow(SW_HIDE);
}

void CSplashScreen::SetVersionPos(int x, int y) { m_ptVersion = CPoint(x, y); }
void CSplashScreen::SetVersionColor(COLORREF color) { m_crVersion = color; }
void CSplashScreen::SetTextColor(COLORREF color) { m_crText = color; }

void CSplashScreen::SetTextPos(int x, int y) {
  m_ptText = CPoint(x, y);
  int right = m_nBitmapWidth;
  if (m_hWnd != nullptr) {
    CRect rc;
    GetClientRect(&rc);
    right = rc.Width();
  }
  m_rcText = CRect(x, y - m_nFontHeight, right, y + m_nFontHeight);
}

void CSplashScreen::SetText(CString strText, int nLine) {
  if (nLine < 0 || nLine > 1) return;
  CopyBounded(m_szText[nLine], strText);
  if (m_hWnd == nullptr) return;
  InvalidateRect(&m_rcText, TRUE);
  // Start-up runs without the message loop: the waiting messages (the
  // repaint among them) are handled here.
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

LPCTSTR CSplashScreen::GetText(int nLine) const { return (nLine == 0 || nLine == 1) ? m_szText[nLine] : ""; }

void CSplashScreen::SetBitmap(UINT nBitmapId) {
  m_nBitmapId = nBitmapId;
  if (m_bBitmapOwned) delete m_pBitmap;
  m_pBitmap = new CBitmap;
  m_bBitmapOwned = TRUE;
  m_bBitmapLoaded = m_pBitmap->LoadBitmap(nBitmapId);
  m_nBitmapWidth = 0;
  m_nBitmapHeight = 0;
  if (m_bBitmapLoaded) {
    BITMAP bm = {};
    m_pBitmap->GetBitmap(&bm);
    m_nBitmapWidth = bm.bmWidth;
    m_nBitmapHeight = bm.bmHeight;
  }
}

BOOL CSplashScreen::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

BOOL CSplashScreen::OnInitDialog() {
  CRect desk;
  GetDesktopWindow()->GetWindowRect(&desk);
  SetWindowPos(nullptr, (desk.Width() - m_nBitmapWidth) / 2, (desk.Height() - m_nBitmapHeight) / 2, m_nBitmapWidth,
               m_nBitmapHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  CDialog::OnInitDialog();
  m_bShaped = TRUE;
  m_crKey = RGB(0, 255, 0);
  BuildRegion();
  // The version of the program file: the help-file path's folder and the
  // program name (our program files have no ".exe").
  char path[MAX_PATH * 4] = {};
  CWinApp* pApp = AfxGetApp();
  if (pApp != nullptr && pApp->m_pszHelpFilePath != nullptr && pApp->m_pszExeName != nullptr) {
    CString folder = pApp->m_pszHelpFilePath;
    int slash = folder.ReverseFind('/');
    folder = slash >= 0 ? folder.Left(slash + 1) : CString();
    lstrcpyn(path, folder + pApp->m_pszExeName, static_cast<int>(sizeof(path)));
  } else {
    ::GetModuleFileName(nullptr, path, sizeof(path));
  }
  WORD v[4] = {0, 0, 0, 0};
  DWORD handle = 0;
  DWORD size = ::GetFileVersionInfoSize(path, &handle);
  if (size > 0) {
    CByteArray data;
    data.SetSize(size);
    VS_FIXEDFILEINFO* pInfo = nullptr;
    UINT len = 0;
    if (::GetFileVersionInfo(path, 0, size, data.GetData()) &&
        ::VerQueryValue(data.GetData(), "\\", reinterpret_cast<LPVOID*>(&pInfo), &len) && pInfo != nullptr) {
      v[0] = HIWORD(pInfo->dwFileVersionMS);
      v[1] = LOWORD(pInfo->dwFileVersionMS);
      v[2] = HIWORD(pInfo->dwFileVersionLS);
      v[3] = LOWORD(pInfo->dwFileVersionLS);
    }
  }
  std::snprintf(m_szVersion, sizeof(m_szVersion), "%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
  return TRUE;
}

void CSplashScreen::BuildRegion() {
  HRGN hRgn = nullptr;
  if (m_bShaped && m_bBitmapLoaded) {
    CRect rc;
    GetClientRect(&rc);
    int w = m_nBitmapWidth < rc.Width() ? m_nBitmapWidth : rc.Width();
    int h = m_nBitmapHeight < rc.Height() ? m_nBitmapHeight : rc.Height();
    // The bitmap's pixels in one read (32-bit rows, top row first), then
    // every run of each row that is not the key colour.
    std::vector<RECT> runs;
    if (w > 0 && h > 0) {
      BITMAPINFO bi = {};
      bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      bi.bmiHeader.biWidth = m_nBitmapWidth;
      bi.bmiHeader.biHeight = -m_nBitmapHeight;
      bi.bmiHeader.biPlanes = 1;
      bi.bmiHeader.biBitCount = 32;
      bi.bmiHeader.biCompression = BI_RGB;
      std::vector<DWORD> bits(static_cast<size_t>(m_nBitmapWidth) * static_cast<size_t>(m_nBitmapHeight));
      CDC mem;
      mem.CreateCompatibleDC(nullptr);
      HBITMAP hBitmap = static_cast<HBITMAP>(m_pBitmap->GetSafeHandle());
      if (::GetDIBits(mem.GetSafeHdc(), hBitmap, 0, static_cast<UINT>(m_nBitmapHeight), bits.data(), &bi,
                      DIB_RGB_COLORS) == m_nBitmapHeight) {
        const DWORD key = static_cast<DWORD>(GetBValue(m_crKey)) | (static_cast<DWORD>(GetGValue(m_crKey)) << 8) |
                          (static_cast<DWORD>(GetRValue(m_crKey)) << 16);
        for (int y = 0; y < h; ++y) {
          const DWORD* row = bits.data() + static_cast<size_t>(y) * static_cast<size_t>(m_nBitmapWidth);
          int x = 0;
          while (x < w) {
            while (x < w && (row[x] & 0xFFFFFFu) == key) ++x;
            const int start = x;
            while (x < w && (row[x] & 0xFFFFFFu) != key) ++x;
            if (x > start) runs.push_back(RECT{start, y, x, y + 1});
          }
        }
      }
    }
    std::vector<char> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    RGNDATAHEADER header = {sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(runs.size()),
                            static_cast<DWORD>(runs.size() * sizeof(RECT)), RECT{0, 0, w, h}};
    std::memcpy(data.data(), &header, sizeof(header));
    if (!runs.empty()) std::memcpy(data.data() + sizeof(header), runs.data(), runs.size() * sizeof(RECT));
    hRgn = ::ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
    if (hRgn == nullptr) hRgn = ::CreateRectRgn(0, 0, 0, 0);
  } else {
    CRect rw;
    GetWindowRect(&rw);
    hRgn = ::CreateRectRgn(0, 0, rw.Width(), rw.Height());
  }
  // The window keeps the region.
  m_hRgn = hRgn;
  SetWindowRgn(hRgn, TRUE);
}

BOOL CSplashScreen::OnEraseBkgnd(CDC* pDC) {
  if (!m_bBitmapLoaded) return CDialog::OnEraseBkgnd(pDC);
  CDC mem;
  mem.CreateCompatibleDC(pDC);
  CBitmap* pOld = mem.SelectObject(m_pBitmap);
  pDC->BitBlt(0, 0, m_nBitmapWidth, m_nBitmapHeight, &mem, 0, 0, SRCCOPY);
  mem.SelectObject(pOld);
  DrawTexts(pDC);
  return TRUE;
}

void CSplashScreen::OnPaint() {
  CPaintDC dc(this);
  DrawTexts(&dc);
}

void CSplashScreen::DrawTexts(CDC* pDC) {
  CFont* pOldFont = pDC->SelectObject(CFont::FromHandle(m_hFont));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextAlign(TA_BOTTOM);
  // A text ending at y lies within its cell above y; one whose cell (with a
  // cell's margin all round) misses the area being repainted would be
  // clipped away whole, so it is not laid out at all: a progress line's
  // repaint leaves the version alone.
  CRect clip;
  const bool bClipped = pDC->GetClipBox(&clip) != ERROR;
  const auto textOut = [&](int x, int y, LPCTSTR text) {
    const int h = m_nFontHeight;
    if (bClipped && (y + h <= clip.top || y - 2 * h >= clip.bottom || clip.right <= x - h)) return;
    pDC->TextOut(x, y, text, lstrlen(text));
  };
  if (m_ptText.x != 0 && m_ptText.y != 0) {
    pDC->SetTextColor(m_crText);
    textOut(m_ptText.x, m_ptText.y, m_szText[0]);
    textOut(m_ptText.x, m_ptText.y + m_nFontHeight, m_szText[1]);
  }
  if (m_ptVersion.x != 0 && m_ptVersion.y != 0) {
    pDC->SetTextColor(m_crVersion);
    textOut(m_ptVersion.x, m_ptVersion.y, m_szVersion);
  }
  pDC->SelectObject(pOldFont);
}

LRESULT CSplashScreen::OnDownloadFile(WPARAM, LPARAM lParam) {
  CopyBounded(m_szText[0], "Aktualisiere Datei");
  // The name comes as the address of a text of this process (registered
  // messages never cross processes here); at most 255 characters are read.
  CopyBounded(m_szUpdateFile, reinterpret_cast<const char*>(lParam));
  m_nUpdateCount = 0;
  if (m_hWnd != nullptr) InvalidateRect(&m_rcText, TRUE);
  return 0;
}

LRESULT CSplashScreen::OnSetFileSize(WPARAM, LPARAM lParam) {
  m_nUpdateTotal = static_cast<int>(lParam);
  return 0;
}

LRESULT CSplashScreen::OnDownloaded1KB(WPARAM, LPARAM) {
  ++m_nUpdateCount;
  char line[sizeof(m_szUpdateFile) + 32];
  std::snprintf(line, sizeof(line), "%s %d / %d KB", m_szUpdateFile, m_nUpdateCount, m_nUpdateTotal);
  CopyBounded(m_szText[1], line);
  if (m_hWnd != nullptr) InvalidateRect(&m_rcText, TRUE);
  return 0;
}
