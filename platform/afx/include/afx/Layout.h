// Layout.h - the dialog-layout kit: child windows anchored in percent of
// the parent's client size (CResizableLayout), the size grip
// (CResizableGrip) and the minimum/maximum tracking size (CResizableMinMax).
//
// In platform/afx (implemented in platform/afx/Layout.cpp over CWnd, no
// toolkit). Used as extra bases by
// the paged base dialog and its pages.
//
// An anchor is a point in percent of the client rectangle ((0, 0) top-left,
// (100, 100) bottom-right). A window anchored with top-left anchor A and
// bottom-right anchor B keeps the distances between its corners and those
// anchor points that it had when it was added: when the client rectangle
// (GetTotalClientRect) changes, ArrangeLayout moves each corner by the
// anchor's share of the size change. NOANCHOR as the second anchor uses the
// first for both corners (the window moves, it does not resize).
#pragma once

#include "afx/Gdi.h"
#include "afx/Wnd.h"

#include <vector>

// An anchor point in percent.
struct ANCHOR {
  int cx;
  int cy;
  bool operator==(const ANCHOR& o) const { return cx == o.cx && cy == o.cy; }
  bool operator!=(const ANCHOR& o) const { return !(*this == o); }
};
const ANCHOR TOP_LEFT = {0, 0};
const ANCHOR TOP_CENTER = {50, 0};
const ANCHOR TOP_RIGHT = {100, 0};
const ANCHOR MIDDLE_LEFT = {0, 50};
const ANCHOR MIDDLE_CENTER = {50, 50};
const ANCHOR MIDDLE_RIGHT = {100, 50};
const ANCHOR BOTTOM_LEFT = {0, 100};
const ANCHOR BOTTOM_CENTER = {50, 100};
const ANCHOR BOTTOM_RIGHT = {100, 100};
const ANCHOR NOANCHOR = {-1, -1};
inline ANCHOR ANCHOR_PERCENT(int x, int y) { return ANCHOR{x, y}; }

class CResizableLayout {
 public:
  CResizableLayout() = default;
  virtual ~CResizableLayout() = default;

  // Anchors a child of GetResizableWnd() (by handle or control id) at its
  // current position; adding it again replaces its anchors.
  void AddAnchor(HWND hWnd, ANCHOR anchorTopLeft, ANCHOR anchorBottomRight = NOANCHOR);
  void AddAnchor(UINT nID, ANCHOR anchorTopLeft, ANCHOR anchorBottomRight = NOANCHOR);
  BOOL RemoveAnchor(HWND hWnd);
  BOOL RemoveAnchor(UINT nID);
  void RemoveAllAnchors();
  BOOL IsAnchored(HWND hWnd) const;
  int GetAnchorCount() const { return static_cast<int>(m_anchors.size()); }
  // Moves and sizes every anchored window for the current client rectangle.
  void ArrangeLayout() const;
  // Fills the client area with the window's background (the dialog face
  // colour) except the anchored visible children, so they do not flicker.
  void EraseBackground(CDC* pDC) const;
  // The window whose children are laid out.
  virtual CWnd* GetResizableWnd() const = 0;
  // The rectangle the anchors refer to; the client rectangle by default.
  virtual void GetTotalClientRect(LPRECT lpRect) const;

 private:
  struct AnchorInfo {
    HWND hWnd;
    ANCHOR tl;
    ANCHOR br;
    SIZE marginTL;  // corner minus anchor point at AddAnchor time
    SIZE marginBR;
  };
  std::vector<AnchorInfo> m_anchors;
};

class CResizableGrip {
 public:
  CResizableGrip();
  virtual ~CResizableGrip();

  // Creates the grip as a child of GetResizableWnd() in its bottom-right
  // corner. bVisible sets the starting show count (1 visible, 0 hidden).
  BOOL CreateSizeGrip(BOOL bVisible = TRUE, BOOL bTriangular = TRUE, BOOL bTransparent = FALSE);
  // Temporary visibility: each caller keeps its bit in a state word; the
  // grip is shown while more callers have shown it than hidden it.
  void ShowSizeGrip(DWORD* pStatus, DWORD dwMask = 1);
  void HideSizeGrip(DWORD* pStatus, DWORD dwMask = 1);
  BOOL IsSizeGripVisible() const;
  void SetSizeGripVisibility(BOOL bVisible);
  // Puts the grip into the corner and shows or hides it.
  void UpdateSizeGrip();
  HWND GetSizeGripHandle() const { return m_hGrip; }
  virtual CWnd* GetResizableWnd() const = 0;

 protected:
  void DestroySizeGrip();

 private:
  HWND m_hGrip;
  int m_nShowCount;
  BOOL m_bTriangular;
  BOOL m_bTransparent;
};

class CResizableMinMax {
 public:
  CResizableMinMax();
  virtual ~CResizableMinMax() = default;

  // Answers WM_GETMINMAXINFO from the sizes set here.
  void MinMaxInfo(LPMINMAXINFO lpMMI) const;
  void SetMinTrackSize(const CSize& size);
  void ResetMinTrackSize();
  void SetMaxTrackSize(const CSize& size);
  void ResetMaxTrackSize();
  void SetMaximizedRect(const CRect& rc);
  void ResetMaximizedRect();
  CSize GetMinTrackSize() const { return m_sizeMinTrack; }

 private:
  BOOL m_bUseMinTrack;
  BOOL m_bUseMaxTrack;
  BOOL m_bUseMaxRect;
  CSize m_sizeMinTrack;
  CSize m_sizeMaxTrack;
  CRect m_rcMaximized;
};
