// XmlValues.h - the XML value helpers: one value as a child element holding
// a text node, written and read over TinyXML's element interface.
//
// In the data and sizing core. The records of the data file (physical
// and customer data, result list and items) and the unit record write and
// read all their values through these functions. Invariants: doubles are
// written in fixed notation with at least six decimals ("%.6f") and as many
// more as it takes to read back the same double, and read as strtod reads
// them, both with '.' whatever the C run-time locale (win/NumberText.h), so
// the file always holds '.' whatever the user's language and a value
// survives a save and reopen exactly. A number that is not finite (NaN,
// infinity) is never written: no file of the program could take it back.
// A reader writes its output only on success, so a caller's default
// survives a missing or malformed value.
#pragma once

#include "win/Afx.h"

#include <tinyxml.h>

// ---- writers: append <name>text</name> as the parent's last child ----------------
void XmlAddTextElement(TiXmlElement* pParent, const CString& strName, const CString& strText);
// 1.5 gives "1.500000", 1.3888889e-5 "0.000013888889", 0.0000004 "0.0000004".
// FALSE, with nothing appended, for a value that is not finite (or a null
// parent): the caller's record cannot be written.
BOOL XmlAddDoubleElement(TiXmlElement* pParent, const CString& strName, double dValue);
void XmlAddIntElement(TiXmlElement* pParent, const CString& strName, int nValue);
void XmlAddLongElement(TiXmlElement* pParent, const CString& strName, long lValue);
// A new element holding one text node; the caller owns it.
TiXmlElement* XmlCreateTextElement(const CString& strName, const CString& strText);

// ---- readers of an element's own text ------------------------------------------------
// Empties strOut. FALSE for a null element or one whose first child is not a
// text node (an element, a comment); an element without children is the
// empty text (TRUE).
BOOL XmlGetElementText(const TiXmlElement* pElement, CString& strOut);
BOOL XmlGetElementDouble(const TiXmlElement* pElement, double* pOut);
BOOL XmlGetElementInt(const TiXmlElement* pElement, int* pOut);
BOOL XmlGetElementLong(const TiXmlElement* pElement, long* pOut);

// ---- readers of the first child element of a name --------------------------------------
// FALSE for a null parent or when it has no such child.
BOOL XmlGetChildText(const TiXmlElement* pParent, const CString& strName, CString& strOut);
BOOL XmlGetChildDouble(const TiXmlElement* pParent, const CString& strName, double* pOut);
BOOL XmlGetChildInt(const TiXmlElement* pParent, const CString& strName, int* pOut);
BOOL XmlGetChildLong(const TiXmlElement* pParent, const CString& strName, long* pOut);

// ---- conversions -----------------------------------------------------------------------
// The text a double is written as (see XmlAddDoubleElement); FALSE, with
// strText unchanged, for a value that is not finite. Also the form of a
// double written as an attribute.
BOOL XmlDoubleToString(double dValue, CString& strText);
// "1.5" is 1.5 in every language; text that does not start with a number
// is 0.
double XmlStringToDouble(const CString& strText);
// How many texts XmlStringToDouble (and so every double reader above) has
// read as no finite number ("nan", "inf", digits beyond the range of a
// double) since the program started. A reader of a whole document compares
// it before and after, to refuse a document that holds such a value.
unsigned long XmlNonFiniteNumbersRead();
// Leading white space, an optional sign and the decimal digits after it;
// anything after them is ignored, text without digits is 0. Values beyond
// the type's range are clamped to it.
int XmlStringToInt(const CString& strText);
long XmlStringToLong(const CString& strText);
