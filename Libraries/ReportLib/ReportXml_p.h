// ReportXml_p.h - small helpers of the report library for reading and
// writing element attributes (private to the library).
#pragma once

#include "win/Afx.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdio>

namespace reportxml {
// The attribute's text, empty when absent.
inline CString Text(TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v != nullptr ? CString(v) : CString();
}
// The attribute's text upper-cased (for "TRUE", "LANDSCAPE", "RIGHT"...).
inline CString Upper(TiXmlElement* e, const char* name) {
  CString s = Text(e, name);
  s.MakeUpper();
  return s;
}
// An angle in degrees as the templates write it: whole tenths, rounded to
// the nearest (a negative angle as well, so that it reads back as itself).
inline int AngleTenths(double degrees) { return static_cast<int>(std::lround(degrees * 10)); }
// "#rrggbb" in lower-case digits, red first.
inline CString Colour(COLORREF c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return buf;
}
// The element's first child when it is a text node, else empty. The text
// ends at a reference to character 0 ("&#0;", which TinyXML keeps in it); a
// text of white space alone before it reads as empty, as TinyXML reads a
// text of white space alone (it keeps no such text node), so that a text
// reads as the template's own save of it reads.
inline CString Content(TiXmlElement* e) {
  TiXmlNode* first = e->FirstChild();
  if (first == nullptr || first->ToText() == nullptr) return CString();
  CString text(first->Value());
  return text.SpanIncluding(" \t\n\v\f\r") == text ? CString() : text;
}
}  // namespace reportxml
