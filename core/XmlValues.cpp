// XmlValues.cpp - the XML value helpers.
//
// In the data and sizing core. The number conversions are the platform's
// locale-neutral ones, so the process's locale is never touched.
#include "XmlValues.h"

#include "win/NumberText.h"

#include <atomic>
#include <climits>
#include <cmath>

namespace {

// The element's text converted into *pOut; *pOut stays when there is no text.
template <class T>
BOOL ReadElementNumber(const TiXmlElement* pElement, T* pOut, T (*pfnConvert)(const CString&)) {
  CString text;
  if (!XmlGetElementText(pElement, text)) return FALSE;
  if (pOut) *pOut = pfnConvert(text);
  return TRUE;
}

// The value in fixed notation (no exponent) with at least six decimals and
// as many more as it takes to read back the same double: "%.6f" alone
// turned 1.3888889e-5 (0.05 m3/h in m3/s) into 0.000014 (+0.8 %). dValue
// must be finite.
CString ShortestFixedText(double dValue) {
  ASSERT(std::isfinite(dValue));
  // The smallest subnormal needs all of its 1074 decimals, and no double more.
  static const int kMaxDecimals = 1074;
  int decimals = 6;
  CString text;
  for (;;) {
    text = FormatDouble(dValue, std::chars_format::fixed, decimals);
    if (ParseDouble(text) == dValue || decimals >= kMaxDecimals) break;
    ++decimals;
  }
  return text;
}

}  // namespace

// ---- writers ------------------------------------------------------------------------------

TiXmlElement* XmlCreateTextElement(const CString& strName, const CString& strText) {
  TiXmlElement* pElement = new TiXmlElement(strName.GetString());
  TiXmlText* pText = new TiXmlText(strText.GetString());
  // TinyXML drops a text of nothing but white space when it reads one back;
  // as a CDATA section it survives.
  pText->SetCDATA(!strText.IsEmpty() && strText.SpanIncluding(" \t\r\n") == strText);
  pElement->LinkEndChild(pText);
  return pElement;
}

void XmlAddTextElement(TiXmlElement* pParent, const CString& strName, const CString& strText) {
  if (pParent == nullptr) return;
  TiXmlElement* pElement = XmlCreateTextElement(strName, strText);
  pParent->LinkEndChild(pElement);
}

BOOL XmlAddDoubleElement(TiXmlElement* pParent, const CString& strName, double dValue) {
  CString text;
  if (pParent == nullptr || !XmlDoubleToString(dValue, text)) return FALSE;
  XmlAddTextElement(pParent, strName, text);
  return TRUE;
}

void XmlAddIntElement(TiXmlElement* pParent, const CString& strName, int nValue) {
  CString text;
  text.Format("%d", nValue);
  XmlAddTextElement(pParent, strName, text);
}

void XmlAddLongElement(TiXmlElement* pParent, const CString& strName, long lValue) {
  CString text;
  text.Format("%ld", lValue);
  XmlAddTextElement(pParent, strName, text);
}

// ---- readers ------------------------------------------------------------------------------

BOOL XmlGetElementText(const TiXmlElement* pElement, CString& strOut) {
  strOut.Empty();
  if (pElement == nullptr) return FALSE;
  const TiXmlNode* pFirst = pElement->FirstChild();
  if (pFirst == nullptr) return TRUE;
  const TiXmlText* pText = pFirst->ToText();
  if (pText == nullptr) return FALSE;
  strOut = pText->Value();
  return TRUE;
}

BOOL XmlGetElementDouble(const TiXmlElement* pElement, double* pOut) {
  return ReadElementNumber(pElement, pOut, XmlStringToDouble);
}

BOOL XmlGetElementInt(const TiXmlElement* pElement, int* pOut) {
  return ReadElementNumber(pElement, pOut, XmlStringToInt);
}

BOOL XmlGetElementLong(const TiXmlElement* pElement, long* pOut) {
  return ReadElementNumber(pElement, pOut, XmlStringToLong);
}

BOOL XmlGetChildText(const TiXmlElement* pParent, const CString& strName, CString& strOut) {
  strOut.Empty();
  if (pParent == nullptr) return FALSE;
  return XmlGetElementText(pParent->FirstChildElement(strName.GetString()), strOut);
}

BOOL XmlGetChildDouble(const TiXmlElement* pParent, const CString& strName, double* pOut) {
  return pParent ? XmlGetElementDouble(pParent->FirstChildElement(strName.GetString()), pOut) : FALSE;
}

BOOL XmlGetChildInt(const TiXmlElement* pParent, const CString& strName, int* pOut) {
  return pParent ? XmlGetElementInt(pParent->FirstChildElement(strName.GetString()), pOut) : FALSE;
}

BOOL XmlGetChildLong(const TiXmlElement* pParent, const CString& strName, long* pOut) {
  return pParent ? XmlGetElementLong(pParent->FirstChildElement(strName.GetString()), pOut) : FALSE;
}

// ---- conversions ----------------------------------------------------------------------------

namespace {
std::atomic<unsigned long> s_nonFiniteNumbers{0};
}  // namespace

BOOL XmlDoubleToString(double dValue, CString& strText) {
  if (!std::isfinite(dValue)) return FALSE;
  strText = ShortestFixedText(dValue);
  return TRUE;
}

double XmlStringToDouble(const CString& strText) {
  const double dValue = ParseDouble(strText);
  if (!std::isfinite(dValue)) ++s_nonFiniteNumbers;
  return dValue;
}

unsigned long XmlNonFiniteNumbersRead() { return s_nonFiniteNumbers; }

int XmlStringToInt(const CString& strText) { return ParseInt(strText); }

long XmlStringToLong(const CString& strText) { return ParseClampedInteger(strText, LONG_MIN, LONG_MAX); }
