// DataComboBox.h - the combo box of every unit, reference, flow-type,
// language and size-type choice: looks items up by their item data and
// draws owner-drawn items with two text markers, "* " (a user-defined unit,
// shown in red with the marker) and "!!" (shown in orange without it).
//
// In the application (zelapp); the pages and dialogs attach it to
// owner-drawn (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS) template combos.
// Item data are ints.
#pragma once

#include "afx/Afxwin.h"

class CDataComboBox : public CComboBox {
  DECLARE_DYNAMIC(CDataComboBox)

 public:
  CDataComboBox();
  ~CDataComboBox() override;

  // Selects the first item (from the top) whose data equals data; TRUE.
  // Without such an item the selection is cleared and the result FALSE.
  virtual BOOL SelectByData(DWORD_PTR data);
  // The selected item's data; (DWORD_PTR)-1 when nothing is selected.
  virtual DWORD_PTR GetSelectedData();
  // Fills the box again with fill() (the same items, in the language now
  // in use) and selects the item whose data was selected before; nothing
  // selected stays so. Sends no notification: what the user chose stays as
  // it is. Does nothing before the box has its window.
  template <class Fill>
  void RefillKeepingSelection(Fill fill) {
    if (GetSafeHwnd() == nullptr) return;
    const DWORD_PTR data = GetSelectedData();
    fill();
    SelectByData(data);
  }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

 protected:
  CString m_strUserMarker;
  CString m_strWarnMarker;
  DECLARE_MESSAGE_MAP()
};
