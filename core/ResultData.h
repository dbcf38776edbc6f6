// ResultData.h - CResultData, the result list of a sizing run.
//
// In the data and sizing core. One process-wide list, g_ResultData,
// holds the items of the current case in calculation order, with the item
// the user selected on the results page, the versions of the data and the
// program that made the run, and the run's maximum velocity. A sizing run
// refills it, opening a data file replaces it (the file holds only the
// selected item), a new case resets it.
//
// Invariants: m_dMaxVelocity lies in (0, 12] m/s; m_nSelectedItem is -1 or
// the index of an item of the list.
#pragma once

#include "StdAfx.h"

#include "ResultItem.h"

class CResultData : public CArray<CResultItem, const CResultItem&> {
 public:
  // Reset.
  CResultData();
  ~CResultData() override;

  // No items, no selection, both versions empty, maximum velocity 12.
  void Reset();
  // Stores the maximum velocity; a value not above 0 or above 12 becomes 12.
  void SetMaxVelocity(double dVelocity);
  // Appends "selected_item_idx", "db_version", "program_version",
  // "max_velocity" and "result_items" to pElement; with bSelectedOnly only
  // the selected item is written, as item 0. FALSE for a null element or an
  // item that cannot be written ("result_items" is then left out).
  BOOL WriteXml(TiXmlElement* pElement, BOOL bSelectedOnly) const;
  // Resets, then reads the list; FALSE for a null element, a missing
  // "result_items" or the first item that cannot be read (the items read
  // before it stay). A selected index that names no item of the list
  // becomes -1.
  BOOL ReadXml(TiXmlElement* pElement);
  // The versions of the running program (its file version through the
  // application's services, ApplicationServices.h; "" without a provider)
  // and of the loaded reference database
  // ("major.medium.minor.build"), as a sizing run stamps them.
  static CString CurrentProgramVersion();
  static CString CurrentDbVersion();
  // The number of items that filter lets through for the case data.
  int CountVisibleItems(const CResultFilter& filter, const CPhysicalData& data) const;

  int m_nSelectedItem;  // -1: none
  CString m_strDbVersion;
  CString m_strProgramVersion;
  double m_dMaxVelocity;  // m/s
};

// The result list of the current case, defined with the program's other
// globals.
extern CResultData g_ResultData;
