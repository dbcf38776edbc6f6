// Skin.h - CSkin, one skin of the skin manager: the caption settings, the
// eight border elements and eight caption buttons of a skin definition, and
// the bitmap that holds their pictures.
//
// In the application base class library (Libraries/WinAppEx); made and
// owned by CSkinManager, read by its painting. Nothing here touches a
// window, so a definition can be read and checked on its own. Invariant: a
// skin that Check accepted has every picture rectangle (active, inactive,
// hover, pressed) inside its bitmap or empty, and each border element's
// opaque runs lie inside the element.
#pragma once

#include "StdAfx.h"

#include "SkinBitmap.h"

#include <vector>

class TiXmlDocument;

// Border elements, by index.
enum {
  SKIN_TOPLEFT = 0,
  SKIN_TOPRIGHT,
  SKIN_BOTTOMLEFT,
  SKIN_BOTTOMRIGHT,
  SKIN_LEFT,
  SKIN_RIGHT,
  SKIN_TOP,
  SKIN_BOTTOM,
  SKIN_ELEMENT_COUNT
};
// Caption buttons, by index.
enum {
  SKINBUTTON_ICON = 0,
  SKINBUTTON_CLOSE,
  SKINBUTTON_MIN,
  SKINBUTTON_MAX,
  SKINBUTTON_RESTORE,
  SKINBUTTON_PIN1,
  SKINBUTTON_PIN2,
  SKINBUTTON_ROLLUP,
  SKIN_BUTTON_COUNT
};

struct SKINELEMENT {
  int nWidth = 0;
  int nHeight = 0;
  CRect rcActive;  // in the bitmap; empty when its x is negative
  CRect rcInactive;
  // The opaque pixels of the active picture (every pixel that is not
  // magenta): maximal runs, row by row, in element coordinates.
  std::vector<CRect> opaque;
};

struct SKINBUTTON {
  BOOL bAlignLeft = FALSE;
  int nOffsetX = 0;
  int nOffsetY = 0;
  int nWidth = 0;
  int nHeight = 0;
  CRect rcActive;  // in the bitmap; empty when its x is negative
  CRect rcInactive;
  CRect rcHover;
  CRect rcPressed;
};

class CSkin {
 public:
  // Reads a skin definition (the root "skindefinition" with its
  // "borderelement" and "button" children) through the XML helpers
  // (XmlFile.h: size and nesting limits). FALSE, with the reason, for a
  // parse error or another root.
  BOOL ParseDefinition(const char* pszXml, CString* pReason);
  // The same from a definition file.
  BOOL LoadDefinition(LPCTSTR pszPath, CString* pReason);
  // Checks every picture rectangle against the bitmap (already set) and
  // builds the elements' opaque runs. FALSE, with the reason, when a
  // rectangle does not lie inside the bitmap or a size is negative.
  BOOL Check(CString* pReason);

  // "RRGGBB", optionally after '#' or blanks, in any case; anything else
  // is black.
  static COLORREF ParseColour(const char* pszText);
  // The element or button index of a name (any case); -1 for others.
  static int ElementIndex(const char* pszName);
  static int ButtonIndex(const char* pszName);

  CSkinBitmap bitmap;
  COLORREF crActiveCaption = RGB(0, 0, 0);
  COLORREF crShadeCaption = RGB(0, 0, 0);  // RGB(255, 0, 255): no shadow
  COLORREF crInactiveCaption = RGB(0, 0, 0);
  int nCaptionOffsetX = 0;
  int nCaptionOffsetY = 0;
  BOOL bCaptionBold = FALSE;
  int nCaptionFontSizePx = 0;
  CString strCaptionFont;
  CString strBmpFile;  // "bmpfile" as written
  SKINELEMENT elements[SKIN_ELEMENT_COUNT];
  SKINBUTTON buttons[SKIN_BUTTON_COUNT];

 private:
  // The fields from a parsed definition.
  BOOL ReadDefinition(const TiXmlDocument& doc, CString* pReason);
};
