// Report.h - CReport, the report document: fonts, template pages, report
// variables and the page instances built from them; draws and prints pages.
//
// In the report library. The view (CReportView), the PDF writer and the
// application's reports use it. Invariants: the document owns every page and
// font; variables are set after loading (loading clears them); BuildPages
// replaces the page instances; array sizes only ever grow.
#pragma once

#include "afx/Gdi.h"
#include "afx/Print.h"
#include "win/Afx.h"

#include <map>

class CDC;
class CReportFont;
class CReportPage;
class TiXmlElement;

class CReport {
 public:
  CReport();
  virtual ~CReport();

  // Both read through the XML helpers (XmlFile.h: size and nesting limits),
  // white space condensed as TinyXML does by default.
  BOOL LoadFromFile(LPCTSTR path);
  // The template in the RT_RCDATA resource "#id" of the resource module,
  // parsed from a bounded copy. An empty base directory means the
  // program's directory.
  BOOL LoadFromResource(UINT id, LPCTSTR baseDirectory);
  BOOL Load(TiXmlElement* pReport);
  BOOL Save(TiXmlElement* pReport);
  BOOL SaveToFile(LPCTSTR path);
  // Merges the other document's template pages, new fonts and variables
  // (all of them when bOverwrite), then builds the pages.
  BOOL Append(CReport* pOther, BOOL bOverwrite);

  void Clear();
  void RemoveAllPages();
  void RemovePage(int index);

  void SetVariable(LPCTSTR name, LPCTSTR value);
  CString GetVariable(LPCTSTR name) const;
  int GetVariableArraySize(LPCTSTR baseName) const;
  // "$NAME" references replaced by their values in one pass (not recursive).
  CString ExpandVariables(const CString& text) const;

  void BuildPages();
  int GetPageCount() const { return static_cast<int>(m_pages.GetSize()); }

  CReportFont* FindFont(LPCTSTR name) const;
  // TRUE when the named font made a device font in pFont (angle in tenths
  // of a degree); a name no font has leaves pFont untouched.
  BOOL CreateGdiFont(CDC* pDC, LPCTSTR fontName, CFont* pFont, int angle, double scale) const;

  // Draws page instance `index` in MM_LOMETRIC with a transparent text
  // background at the scale. With a device mode the DC is reset to the
  // page's orientation first; with bStartEndPage the page is framed by
  // StartPage/EndPage. FALSE when there is nothing to draw or the printer
  // refuses the page.
  BOOL DrawPage(CDC* pDC, int index, DEVMODE* pDevMode, double scale, BOOL bStartEndPage);

  // Prints the record's page range on the printer DC as one job, each page
  // turned to its orientation and, when its items reach beyond the
  // printable area, scaled down uniformly to fit it (never up). The DC is
  // the document's from here: it is deleted once, whatever happens. FALSE
  // when the DC or record is missing or the job fails (StartDoc, a page,
  // EndDoc).
  BOOL PrintToDC(LPCTSTR docName, CDC* pDC, PRINTDLG* pPD);
  // Prints through the print dialog (always shown when the caller gives no
  // record). FALSE when there is nothing to print, the dialog is cancelled
  // or printing fails.
  BOOL Print(LPCTSTR docName, BOOL bShowDialog, PRINTDLG* pPD, BOOL bBuildPages);
  // Prints every page on the application's printer (the dialog only when it
  // has none). FALSE as Print.
  BOOL PrintDefault(LPCTSTR docName, BOOL bBuildPages);

  CArray<CReportFont*, CReportFont*> m_fonts;      // owned, template order
  std::map<CString, CString> m_variables;          // name -> value
  std::map<CString, int> m_arraysizes;             // base name -> highest N
  CArray<CReportPage*, CReportPage*> m_pages;      // page instances, owned
  CArray<CReportPage*, CReportPage*> m_templates;  // template pages, owned
  CString m_basedir;                               // ends with '/' or empty
};

// The report library's own revision and its date (MM/DD/YY HH:MM:SS), as
// the version log lists them; the program itself does not call them.
LPCSTR GetReportLibRevision();
LPCSTR GetReportLibRevisionDate();
