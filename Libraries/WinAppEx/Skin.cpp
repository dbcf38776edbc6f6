// Skin.cpp - reading a skin definition and checking it against its bitmap.
// Numbers are decimal and a missing one is 0; they are clamped to a range
// no bitmap exceeds, so the arithmetic of the checks cannot overflow.
#include "Skin.h"

#include "XmlFile.h"
#include "win/NumberText.h"

#include <tinyxml.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {
// The names are in the order of the SKIN_* and SKINBUTTON_* constants, so an index found here
// addresses elements[] or buttons[] directly, and Check uses the same entry to name a failing part
// in its reason.
const char* const kElementNames[SKIN_ELEMENT_COUNT] = {"TOPLEFT", "TOPRIGHT", "BOTTOMLEFT", "BOTTOMRIGHT",
                                                       "LEFT",    "RIGHT",    "TOP",        "BOTTOM"};
const char* const kButtonNames[SKIN_BUTTON_COUNT] = {"ICON",    "CLOSE", "MIN",  "MAX",
                                                     "RESTORE", "PIN1",  "PIN2", "ROLLUP"};
// The bound keeps every coordinate and size within one million, so a sum such as x + width stays
// at most two million and fits an int.
const long kNumberLimit = 1000000;

// A linear, case-insensitive search that returns the first matching index; a null name or a name
// not in the list gives -1.
int IndexOf(const char* const* names, int count, const char* name) {
  if (name == nullptr) return -1;
  for (int i = 0; i < count; ++i) {
    if (_stricmp(names[i], name) == 0) return i;
  }
  return -1;
}

// The clamped value lies within plus or minus kNumberLimit, so narrowing it to int loses nothing.
int Number(const TiXmlElement* e, const char* name) {
  return static_cast<int>(ParseClampedInteger(e->Attribute(name), -kNumberLimit, kNumberLimit));
}

// A picture at x, y of the given size; empty when x is negative.
CRect Picture(const TiXmlElement* e, const char* nameX, const char* nameY, int width, int height) {
  // Only x decides emptiness: a negative y is kept, and Check's Inside then refuses it, e.g.
  // activex 10, activey -5, size 8 by 8 gives (10, -5, 18, 3) with top below 0.
  int x = Number(e, nameX);
  if (x < 0) return CRect(0, 0, 0, 0);
  int y = Number(e, nameY);
  return CRect(x, y, x + width, y + height);
}

// An empty rectangle passes wherever it lies, and that includes a picture with a valid x but a
// zero width or height.
bool Inside(const CRect& rc, int width, int height) {
  if (rc.IsRectEmpty()) return true;
  return rc.left >= 0 && rc.top >= 0 && rc.right <= width && rc.bottom <= height;
}
}  // namespace

// Any mix of leading '#' and blanks is skipped, then exactly six hex digits must remain; "#FF8000"
// gives 0xFF8000, so RGB(255, 128, 0), while a trailing character makes the length wrong and gives
// black.
COLORREF CSkin::ParseColour(const char* text) {
  if (text == nullptr) return RGB(0, 0, 0);
  while (*text == '#' || *text == ' ') ++text;
  if (std::strlen(text) != 6) return RGB(0, 0, 0);
  for (int i = 0; i < 6; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return RGB(0, 0, 0);
  }
  // The six digits have already been checked, so strtoul reads all of them and the value fits in
  // 24 bits.
  unsigned long v = std::strtoul(text, nullptr, 16);
  return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

int CSkin::ElementIndex(const char* name) { return IndexOf(kElementNames, SKIN_ELEMENT_COUNT, name); }
int CSkin::ButtonIndex(const char* name) { return IndexOf(kButtonNames, SKIN_BUTTON_COUNT, name); }

BOOL CSkin::ParseDefinition(const char* pszXml, CString* pReason) {
  if (pszXml == nullptr) pszXml = "";
  TiXmlDocument doc;
  CString strError;
  // The length comes from strlen, so a definition text ends at its first zero byte.
  if (!XmlParseText(doc, pszXml, std::strlen(pszXml), TIXML_DEFAULT_ENCODING, &strError)) {
    if (pReason != nullptr) pReason->Format("the definition does not parse: %s", (LPCSTR)strError);
    return FALSE;
  }
  return ReadDefinition(doc, pReason);
}

BOOL CSkin::LoadDefinition(LPCTSTR pszPath, CString* pReason) {
  TiXmlDocument doc;
  CString strError;
  if (!XmlLoadFile(doc, pszPath, &strError)) {
    if (pReason != nullptr) pReason->Format("the definition does not parse: %s", (LPCSTR)strError);
    return FALSE;
  }
  return ReadDefinition(doc, pReason);
}

// Root attributes are always rewritten, missing ones with their defaults; elements and buttons
// that the document does not name keep their earlier values, and a name that appears twice takes
// the values of its last element.
BOOL CSkin::ReadDefinition(const TiXmlDocument& doc, CString* pReason) {
  const TiXmlElement* root = doc.RootElement();
  // The root and child element names are compared case-sensitively, unlike the "name" attribute
  // values.
  if (root == nullptr || std::strcmp(root->Value(), "skindefinition") != 0) {
    if (pReason != nullptr) *pReason = "the definition has no skindefinition root";
    return FALSE;
  }
  const char* bmp = root->Attribute("bmpfile");
  strBmpFile = bmp != nullptr ? bmp : "";
  crActiveCaption = ParseColour(root->Attribute("activecaption"));
  crShadeCaption = ParseColour(root->Attribute("shadecaption"));
  crInactiveCaption = ParseColour(root->Attribute("inactivecaption"));
  nCaptionOffsetX = Number(root, "captionoffsetx");
  nCaptionOffsetY = Number(root, "captionoffsety");
  const char* bold = root->Attribute("captionbold");
  // Only "TRUE", in any case, sets bold; "1" or "yes" leave it FALSE.
  bCaptionBold = bold != nullptr && _stricmp(bold, "TRUE") == 0;
  nCaptionFontSizePx = Number(root, "captionfontsizepx");
  const char* face = root->Attribute("captionfont");
  strCaptionFont = face != nullptr ? face : "";

  // Child elements other than "borderelement" and "button", and those whose name is unknown, are
  // ignored.
  for (const TiXmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    if (std::strcmp(e->Value(), "borderelement") == 0) {
      int i = ElementIndex(e->Attribute("name"));
      if (i < 0) continue;
      SKINELEMENT& el = elements[i];
      el.nWidth = Number(e, "width");
      el.nHeight = Number(e, "height");
      el.rcActive = Picture(e, "activex", "activey", el.nWidth, el.nHeight);
      el.rcInactive = Picture(e, "inactivex", "inactivey", el.nWidth, el.nHeight);
    } else if (std::strcmp(e->Value(), "button") == 0) {
      int i = ButtonIndex(e->Attribute("name"));
      if (i < 0) continue;
      SKINBUTTON& b = buttons[i];
      const char* align = e->Attribute("align");
      // Only "LEFT", in any case, sets bAlignLeft; any other value or a missing attribute clears
      // it.
      b.bAlignLeft = align != nullptr && _stricmp(align, "LEFT") == 0;
      b.nOffsetX = Number(e, "offsetx");
      b.nOffsetY = Number(e, "offsety");
      b.nWidth = Number(e, "width");
      b.nHeight = Number(e, "height");
      b.rcActive = Picture(e, "activex", "activey", b.nWidth, b.nHeight);
      b.rcInactive = Picture(e, "inactivex", "inactivey", b.nWidth, b.nHeight);
      // The hover picture is read from the "hooverx" and "hoovery" attributes, spelled as the
      // definitions write them.
      b.rcHover = Picture(e, "hooverx", "hoovery", b.nWidth, b.nHeight);
      b.rcPressed = Picture(e, "pressedx", "pressedy", b.nWidth, b.nHeight);
    }
  }
  return TRUE;
}

// Validity decides the result before the width and height are used; the parts are then checked
// with elements before buttons, and only the first failure is reported.
BOOL CSkin::Check(CString* pReason) {
  int w = bitmap.GetWidth();
  int h = bitmap.GetHeight();
  if (!bitmap.IsValid()) {
    if (pReason != nullptr) *pReason = "the skin has no bitmap";
    return FALSE;
  }
  auto refuse = [pReason](LPCSTR kind, const char* name) {
    if (pReason != nullptr) pReason->Format("%s %s lies outside the bitmap or has a negative size", kind, name);
    return FALSE;
  };
  for (int i = 0; i < SKIN_ELEMENT_COUNT; ++i) {
    const SKINELEMENT& el = elements[i];
    if (el.nWidth < 0 || el.nHeight < 0 || !Inside(el.rcActive, w, h) || !Inside(el.rcInactive, w, h)) {
      return refuse("border element", kElementNames[i]);
    }
  }
  for (int i = 0; i < SKIN_BUTTON_COUNT; ++i) {
    const SKINBUTTON& b = buttons[i];
    if (b.nWidth < 0 || b.nHeight < 0 || !Inside(b.rcActive, w, h) || !Inside(b.rcInactive, w, h) ||
        !Inside(b.rcHover, w, h) || !Inside(b.rcPressed, w, h)) {
      return refuse("button", kButtonNames[i]);
    }
  }
  // Each row is split into runs: magenta pixels are skipped, then the next non-magenta stretch
  // [start, x) becomes one rectangle, e.g. a 6-pixel row M O O M O M gives (1, y, 3, y+1) and (4,
  // y, 5, y+1).
  const COLORREF magenta = RGB(255, 0, 255);
  for (SKINELEMENT& el : elements) {
    // Clearing first keeps a repeated Check from adding runs twice; only the active picture of a
    // border element gets runs, and buttons get none.
    el.opaque.clear();
    if (el.rcActive.IsRectEmpty()) continue;
    for (int y = 0; y < el.nHeight; ++y) {
      int x = 0;
      while (x < el.nWidth) {
        while (x < el.nWidth && bitmap.GetPixel(el.rcActive.left + x, el.rcActive.top + y) == magenta) ++x;
        int start = x;
        while (x < el.nWidth && bitmap.GetPixel(el.rcActive.left + x, el.rcActive.top + y) != magenta) ++x;
        if (x > start) el.opaque.emplace_back(start, y, x, y + 1);
      }
    }
  }
  return TRUE;
}
