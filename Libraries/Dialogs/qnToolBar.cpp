// qnToolBar.cpp - the icon toolbar: styles, the image strip (the icons with
// their alpha, magenta as mask colour), the label pool, the button entries.
//
// In Libraries/Dialogs.
#include "qnToolBar.h"

#include "qnBaseDialog.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The format of 32-bit pixels (blue, green, red, alpha) in rows top-down.
BITMAPINFO TopDown32(int cx, int cy) {
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = cx;
  bi.bmiHeader.biHeight = -cy;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return bi;
}

// The rows of a bitmap as 32-bit pixels, top-down.
bool BitmapRows(HBITMAP hBitmap, int cx, int cy, std::vector<BYTE>& rows) {
  BITMAPINFO bi = TopDown32(cx, cy);
  rows.assign(static_cast<size_t>(cx) * cy * 4, 0);
  HDC hdc = ::GetDC(nullptr);
  const int nLines = ::GetDIBits(hdc, hBitmap, 0, static_cast<UINT>(cy), rows.data(), &bi, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, hdc);
  return nLines == cy;
}

// An icon's pixels at cx x cy (32-bit rows, top-down, with alpha). An icon
// without an alpha channel takes its transparency from its mask.
bool IconPixels(HICON hIcon, int cx, int cy, std::vector<BYTE>& out) {
  ICONINFO info = {};
  if (!::GetIconInfo(hIcon, &info)) return false;
  BITMAP bm = {};
  std::vector<BYTE> colour;
  std::vector<BYTE> mask;
  bool ok = info.hbmColor != nullptr && ::GetObject(info.hbmColor, sizeof(bm), &bm) != 0 && bm.bmWidth > 0 &&
            bm.bmHeight > 0 && BitmapRows(info.hbmColor, bm.bmWidth, bm.bmHeight, colour);
  if (ok) {
    bool hasAlpha = false;
    for (size_t k = 3; k < colour.size() && !hasAlpha; k += 4) hasAlpha = colour[k] != 0;
    if (!hasAlpha) {
      const bool haveMask = info.hbmMask != nullptr && BitmapRows(info.hbmMask, bm.bmWidth, bm.bmHeight, mask);
      for (size_t k = 0; k < colour.size(); k += 4) colour[k + 3] = haveMask && mask[k] != 0 ? 0 : 255;
    }
    // Nearest pixel when the icon has another size than the cell.
    out.assign(static_cast<size_t>(cx) * cy * 4, 0);
    for (int y = 0; y < cy; ++y) {
      for (int x = 0; x < cx; ++x) {
        const size_t from = (static_cast<size_t>(y * bm.bmHeight / cy) * bm.bmWidth + x * bm.bmWidth / cx) * 4;
        std::memcpy(&out[(static_cast<size_t>(y) * cx + x) * 4], &colour[from], 4);
      }
    }
  }
  if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
  return ok;
}

}  // namespace

IMPLEMENT_DYNAMIC(qnToolBar, CToolBarCtrl)

BEGIN_MESSAGE_MAP(qnToolBar, CToolBarCtrl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

qnToolBar::qnToolBar() : m_cxImage(32), m_cyImage(32), m_cxMaxButton(-1), m_hStripImages(nullptr) {}

qnToolBar::~qnToolBar() {
  if (m_hStripImages != nullptr) ::ImageList_Destroy(m_hStripImages);
}

void qnToolBar::OnLButtonDown(UINT nFlags, CPoint point) { CToolBarCtrl::OnLButtonDown(nFlags, point); }

void qnToolBar::SetButtons(PAGEBUTTONINFO* pButtons, int nCount, BOOL bVertical) {
  if (nCount < 0 || (nCount > 0 && pButtons == nullptr)) nCount = 0;
  // 1. Styles.
  DWORD add = WS_BORDER | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS;
  if (bVertical) add |= CCS_TOP | CCS_NORESIZE | CCS_NODIVIDER | CCS_VERT | TBSTYLE_WRAPABLE;
  ModifyStyle(0, add);
  // 2. Drop-down arrows.
  for (int i = 0; i < nCount; ++i) {
    if (pButtons[i].m_bDropDown) {
      SetExtendedStyle(GetExtendedStyle() | TBSTYLE_EX_DRAWDDARROWS);
      break;
    }
  }
  // 3. Bitmap size, the image cell 2 pixels higher.
  SetBitmapSize(CSize(m_cxImage, m_cyImage + 2));
  if (m_cxMaxButton >= m_cxImage) SetButtonWidth(m_cxImage, m_cxMaxButton);
  // 4. Old buttons go.
  while (GetButtonCount() > 0) DeleteButton(0);
  // 5. The image strip: a 32-bit strip that keeps the icons' alpha, so
  // that their smoothed edges blend with the button face and not with the
  // mask colour; magenta pixels of an icon still show transparent. A record
  // without an icon (a language module that carries none) takes no cell and
  // shows no image, only its label.
  std::vector<int> images(static_cast<size_t>(nCount), I_IMAGENONE);
  if (nCount > 0) {
    const int cxStrip = nCount * m_cxImage;
    const int cyStrip = m_cyImage + 2;
    const BITMAPINFO bi = TopDown32(cxStrip, cyStrip);
    void* pvBits = nullptr;
    HBITMAP hStrip = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    int nIcons = 0;
    if (hStrip != nullptr && pvBits != nullptr) {
      auto* pStrip = static_cast<BYTE*>(pvBits);
      std::vector<BYTE> icon;
      for (int i = 0; i < nCount; ++i) {
        if (pButtons[i].m_hIcon == nullptr) continue;
        images[static_cast<size_t>(i)] = nIcons;
        if (IconPixels(pButtons[i].m_hIcon, m_cxImage, m_cyImage, icon)) {
          for (int y = 0; y < m_cyImage; ++y) {
            std::memcpy(pStrip + (static_cast<size_t>(y + 1) * cxStrip + static_cast<size_t>(nIcons) * m_cxImage) * 4,
                        icon.data() + static_cast<size_t>(y) * m_cxImage * 4, static_cast<size_t>(m_cxImage) * 4);
          }
        }
        ++nIcons;
      }
    }
    CImageList list;
    list.Create(m_cxImage, m_cyImage + 2, ILC_COLOR32 | ILC_MASK, nIcons, 1);
    if (nIcons > 0) list.Add(CBitmap::FromHandle(hStrip), RGB(255, 0, 255));
    SetImageList(&list);
    if (m_hStripImages != nullptr) ::ImageList_Destroy(m_hStripImages);
    m_hStripImages = list.Detach();
    if (hStrip != nullptr) ::DeleteObject(hStrip);
  }
  // 6. Labels, each once in the control's string pool.
  for (int i = 0; i < nCount; ++i) {
    const CString& label = pButtons[i].m_strLabel;
    if (label.IsEmpty()) continue;
    bool known = false;
    for (INT_PTR k = 0; k < m_arrLabels.GetSize(); ++k) {
      if (m_arrLabels[k] == label) {
        known = true;
        break;
      }
    }
    if (known) continue;
    std::string pool(label.GetString());
    pool.push_back('\0');
    pool.push_back('\0');
    int index = static_cast<int>(SendMessage(TB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pool.data())));
    if (index >= 0) m_arrLabels.SetAtGrow(index, label);
  }
  // 7. The entries, separators before the records that ask for one.
  std::vector<TBBUTTON> entries;
  for (int i = 0; i < nCount; ++i) {
    const PAGEBUTTONINFO& b = pButtons[i];
    if (b.m_bSeparatorBefore) {
      TBBUTTON sep = {};
      sep.iBitmap = -1;
      sep.idCommand = 0;
      sep.fsState = TBSTATE_ENABLED;
      sep.fsStyle = TBSTYLE_SEP | TBSTYLE_GROUP;
      sep.iString = -1;
      entries.push_back(sep);
    }
    TBBUTTON e = {};
    e.iBitmap = images[static_cast<size_t>(i)];
    e.idCommand = static_cast<int>(b.m_nCommandId);
    e.fsState = TBSTATE_ENABLED;
    e.fsStyle = static_cast<BYTE>((b.m_bCheckGroup ? TBSTYLE_CHECKGROUP : TBSTYLE_GROUP) |
                                  (b.m_bDropDown ? TBSTYLE_DROPDOWN : 0));
    e.iString = -1;
    for (INT_PTR k = 0; k < m_arrLabels.GetSize(); ++k) {
      if (!b.m_strLabel.IsEmpty() && m_arrLabels[k] == b.m_strLabel) {
        e.iString = k;
        break;
      }
    }
    entries.push_back(e);
  }
  if (!entries.empty()) AddButtons(static_cast<int>(entries.size()), entries.data());
  // 8. Horizontal: the control sizes itself to its parent's width.
  if (!bVertical) AutoSize();
}
