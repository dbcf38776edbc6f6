// SkinManager.cpp - the skin manager singleton, loading skins from
// resources and files, and attaching windows to them. The window procedure
// is in SkinWindowProc.cpp, painting and the window region in
// SkinFrame.cpp.
#include "SkinManager.h"

#include "SingletonDestroyer.h"
#include "TraceLogger.h"

#include <cstdio>
#include <vector>

namespace {
// Skin bitmaps larger than this are refused unread (definitions have the
// XML helpers' limit).
const SIZE_T kMaxSkinFile = 64 * 1024 * 1024;

}  // namespace

// ---- the singleton ------------------------------------------------------------------------

CSkinManager::CSkinManager() : m_pLog(nullptr), m_pDrawMenuBarTemp(nullptr), m_bMenuBarLookedUp(FALSE) {
  m_rcDialogFrame.SetRect(GetSystemMetrics(SM_CXDLGFRAME),
                          GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYDLGFRAME),
                          GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME));
  m_rcSizingFrame.SetRect(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME),
                          GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
}

CSkinManager::~CSkinManager() {
  UnloadAllSkins();
  UnloadSkin(CString());  // windows of a skin unloaded meanwhile
  for (auto& b : m_bitmaps) DeleteObject(b.second);
  CSingletonSlot<CSkinManager>::Release(this);
}

CSkinManager* CSkinManager::GetInstance() { return CSingletonSlot<CSkinManager>::Get(); }

void CSkinManager::DestroyInstance() { delete CSingletonSlot<CSkinManager>::Find(); }

// ---- loading ---------------------------------------------------------------------------------

void CSkinManager::Refuse(const CString& strSkin, const CString& strReason) {
  if (m_pLog != nullptr)
    m_pLog->Error("%s[%d] skin '%s' refused: %s", __FILE_NAME__, __LINE__, (LPCSTR)strSkin, (LPCSTR)strReason);
}

BOOL CSkinManager::StoreSkin(const CString& strSkin, std::unique_ptr<CSkin> pSkin, CString strReason) {
  if (!pSkin->Check(&strReason)) {
    Refuse(strSkin, strReason);
    return FALSE;
  }
  m_skins[strSkin] = std::move(pSkin);
  return TRUE;
}

BOOL CSkinManager::LoadSkinResource(const CString& strSkin, UINT nXmlId, UINT nBitmapId) {
  UnloadSkin(strSkin);
  CString strName;
  strName.Format("#%d", nXmlId);
  CString strXml;
  if (!GetResourceText(nullptr, strName, RT_RCDATA, strXml)) {
    Refuse(strSkin, "no skin definition resource");
    return FALSE;
  }
  auto pSkin = std::make_unique<CSkin>();
  CString strReason;
  if (!pSkin->ParseDefinition(strXml, &strReason)) {
    Refuse(strSkin, strReason);
    return FALSE;
  }
  const BYTE* pBmp = nullptr;
  DWORD nBmp = 0;
  BOOL bBitmap = FALSE;
  if (GetResourceBytes(nullptr, MAKEINTRESOURCE(nBitmapId), RT_BITMAP, &pBmp, &nBmp)) {
    bBitmap = pSkin->bitmap.Set(pBmp, nBmp, &strReason);
  } else if (GetResourceBytes(nullptr, MAKEINTRESOURCE(nBitmapId), RT_RCDATA, &pBmp, &nBmp)) {
    bBitmap = pSkin->bitmap.SetFile(pBmp, nBmp, &strReason);
  } else {
    strReason = "no skin bitmap resource";
  }
  if (!bBitmap) {
    Refuse(strSkin, strReason);
    return FALSE;
  }
  return StoreSkin(strSkin, std::move(pSkin), strReason);
}

BOOL CSkinManager::LoadSkinFile(const CString& strSkin, const CString& strXmlPath) {
  UnloadSkin(strSkin);
  auto pSkin = std::make_unique<CSkin>();
  CString strReason;
  if (!pSkin->LoadDefinition(strXmlPath, &strReason)) {
    Refuse(strSkin, strReason);
    return FALSE;
  }
  // The bitmap lies beside the definition, unless its name is absolute.
  CString strBmp = pSkin->strBmpFile;
  if (strBmp.IsEmpty() || strBmp[0] != '/') {
    int nSlash = strXmlPath.ReverseFind('/');
    if (nSlash >= 0) strBmp = strXmlPath.Left(nSlash + 1) + strBmp;
  }
  // Through the platform's files (and so their fault hook).
  std::string bmp;
  if (pSkin->strBmpFile.IsEmpty() || !ReadFileContents(strBmp, kMaxSkinFile, &bmp)) {
    Refuse(strSkin, "the skin bitmap file cannot be read");
    return FALSE;
  }
  if (!pSkin->bitmap.SetFile(reinterpret_cast<const BYTE*>(bmp.data()), bmp.size(), &strReason)) {
    Refuse(strSkin, strReason);
    return FALSE;
  }
  return StoreSkin(strSkin, std::move(pSkin), strReason);
}

void CSkinManager::UnloadSkin(const CString& strSkin) {
  auto it = m_skins.find(strSkin);
  const CSkin* pSkin = it != m_skins.end() ? it->second.get() : nullptr;
  std::vector<HWND> users;
  for (const auto& w : m_windows) {
    if (strSkin.IsEmpty() || w.second.pSkin == pSkin) users.push_back(w.first);
  }
  for (HWND h : users) DetachWindow(h);
  if (pSkin != nullptr) {
    auto b = m_bitmaps.find(pSkin);
    if (b != m_bitmaps.end()) {
      DeleteObject(b->second);
      m_bitmaps.erase(b);
    }
    m_skins.erase(it);
  }
}

void CSkinManager::UnloadAllSkins() {
  std::vector<CString> names;
  for (const auto& s : m_skins) names.push_back(s.first);
  for (const CString& name : names) UnloadSkin(name);
}

const CSkin* CSkinManager::GetSkin(const CString& strSkin) const {
  auto it = m_skins.find(strSkin);
  return it != m_skins.end() ? it->second.get() : nullptr;
}

// ---- attaching ------------------------------------------------------------------------------

BOOL CSkinManager::AttachWindow(HWND hWnd, const CString& strSkin, BOOL bPinButtons, BOOL bRollupButton) {
  DetachWindow(hWnd);
  const CSkin* pSkin = GetSkin(strSkin);
  if (!IsWindow(hWnd) || pSkin == nullptr) return FALSE;
  // The client area keeps its size: measured before the frame changes.
  CRect rcClient;
  GetClientRect(hWnd, &rcClient);
  CRect rcWindow;
  GetWindowRect(hWnd, &rcWindow);
  // The window takes its frame over from the window manager, with the
  // system's frame first; the menu bar is what lies between that frame's
  // caption and the client.
  if (!SetWindowOwnFrame(hWnd, TRUE)) return FALSE;
  CRect rcSystem = SystemFrame(hWnd);
  CPoint ptClient(0, 0);
  ClientToScreen(hWnd, &ptClient);
  GetWindowRect(hWnd, &rcWindow);
  WINDOWRECORD rec;
  rec.nMenuHeight = std::max(0, static_cast<int>(ptClient.y - rcWindow.top - rcSystem.top));
  if (m_pLog != nullptr) m_pLog->Trace("%s[%d] menuHeight=%d", __FILE_NAME__, __LINE__, rec.nMenuHeight);
  rec.strSkin = strSkin;
  rec.pSkin = pSkin;
  rec.bHasPins = bPinButtons;
  rec.bHasRollup = bRollupButton;
  rec.pOwnProc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hWnd, GWLP_WNDPROC));
  m_windows[hWnd] = rec;
  SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CSkinManager::SkinWindowProc));
  const SKINELEMENT* el = pSkin->elements;
  int cx = rcClient.Width() + el[SKIN_LEFT].nWidth + el[SKIN_RIGHT].nWidth;
  int cy = rcClient.Height() + el[SKIN_TOP].nHeight + el[SKIN_BOTTOM].nHeight + rec.nMenuHeight;
  SetWindowPos(hWnd, nullptr, 0, 0, cx, cy, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  auto it = m_windows.find(hWnd);
  if (it == m_windows.end()) return FALSE;
  UpdateRegion(hWnd, it->second);
  PaintFrame(hWnd);
  return TRUE;
}

BOOL CSkinManager::DetachWindow(HWND hWnd) {
  auto it = m_windows.find(hWnd);
  if (it == m_windows.end() || !IsWindow(hWnd)) {
    if (it != m_windows.end()) m_windows.erase(it);
    return FALSE;
  }
  WNDPROC pOwn = it->second.pOwnProc;
  m_windows.erase(it);
  SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pOwn));
  // The window manager's frame again, without the skin's outline; the
  // client area keeps its size.
  SetWindowRgn(hWnd, nullptr, TRUE);
  CRect rcClient;
  GetClientRect(hWnd, &rcClient);
  SetWindowOwnFrame(hWnd, FALSE);
  CRect rcWindow = rcClient;
  AdjustWindowRectEx(&rcWindow, static_cast<DWORD>(GetWindowLongPtr(hWnd, GWL_STYLE)), GetMenu(hWnd) != nullptr,
                     static_cast<DWORD>(GetWindowLongPtr(hWnd, GWL_EXSTYLE)));
  SetWindowPos(hWnd, nullptr, 0, 0, rcWindow.Width(), rcWindow.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

// ---- what a record holds ------------------------------------------------------------------

int CSkinManager::GetButtonState(HWND hWnd, int nButton) const {
  auto it = m_windows.find(hWnd);
  if (it == m_windows.end() || nButton < 0 || nButton >= SKIN_BUTTON_COUNT) return STATE_NORMAL;
  return it->second.nButtonState[nButton];
}

BOOL CSkinManager::IsPinned(HWND hWnd) const {
  auto it = m_windows.find(hWnd);
  return it != m_windows.end() && it->second.bPinned;
}

BOOL CSkinManager::IsRolledUp(HWND hWnd) const {
  auto it = m_windows.find(hWnd);
  return it != m_windows.end() && it->second.bRolledUp;
}

CRect CSkinManager::GetButtonRect(HWND hWnd, int nButton) const {
  auto it = m_windows.find(hWnd);
  if (it == m_windows.end() || nButton < 0 || nButton >= SKIN_BUTTON_COUNT) return CRect(0, 0, 0, 0);
  if (!IsButtonShown(hWnd, it->second, nButton)) return CRect(0, 0, 0, 0);
  return ButtonRect(hWnd, it->second, nButton);
}
