// ReportPage.h - CReportPage, one page of a report template or one page
// instance built from it, with the items placed on it.
//
// In the report library. Owned by CReport (template pages and page
// instances); the view, the printer and the PDF writer draw page instances.
// Invariant: the page owns its items and deletes them in Reset and on
// destruction; every item's parent is this page.
#pragma once

#include "ReportObject.h"

class CReport;
class CReportItem;

class CReportPage : public CReportObject {
 public:
  CReportPage();
  ~CReportPage() override;

  BOOL Save(TiXmlElement* pElement) override;
  // FALSE as well for a width or height beyond REPORT_MAX_PAGE_SIZE.
  BOOL Load(TiXmlElement* pElement) override;
  // Fills the page rectangle with the background colour and draws every item
  // in document order.
  void Draw(CDC* pDC, double scale, BOOL bShowHandles, BOOL bSelected) override;
  void CopyTo(CReportObject* pTarget) override;
  CReportObject* Clone() override;

  // 2100 x 2970, portrait, borders 0, all items deleted.
  void Reset();
  // Offers the element to the factory; FALSE when it makes no item.
  BOOL AddItem(TiXmlElement* pElement);
  // The number of page instances this template page needs for its multipage
  // tables (at least 1).
  int GetInstanceCount();
  // Sets the first row of every multipage table to index x rows per page.
  void SetInstanceIndex(int index);

  CArray<CReportItem*, CReportItem*> m_items;  // owned, document order
  CReport* m_pOwner;
  int m_width;
  int m_height;
  int m_orientation;  // 0 portrait, 1 landscape
  int m_leftborder;
  int m_topborder;
  COLORREF m_backgroundcolor;

  enum { PORTRAIT = 0, LANDSCAPE = 1 };
};

// The factory: a new item for the element's name ("line", "rectangle",
// "text", "picture", "htmltext", "table", "column"; exact case), loaded from
// it, with the page as parent; NULL when nothing matches or Load fails.
CReportItem* CreateReportItem(TiXmlElement* pElement, CReportPage* pPage);
