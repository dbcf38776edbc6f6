// ChemicalResistanceDlg.h - CChemicalResistanceDlg, the dialog that shows
// how the wetted materials (five electrodes, seven liners, three O-rings)
// stand up to a fluid at a concentration and a temperature, and prints that
// as a report or saves it as PDF.
//
// In the application (zelapp); the application's command
// ID_CHEMICAL_RESISTANCE runs it modally. Template
// IDD_CHEMICAL_RESISTANCE_UTILITY (147). Reads g_ChemicalResistance, which
// does not change while the dialog runs. The combos offer the fluid's
// concentration texts and, for the chosen concentration, its temperature
// texts, each text once exactly as the table writes it (so lines whose texts
// differ only in letter case stay reachable). Invariant: "&Print" and "PDF"
// are enabled exactly while the three selections name a data line.
#pragma once

#include "afx/Afxwin.h"

#include "ChemicalResistance.h"
#include "TraceLogger.h"
#include "resource.h"

class CChemicalResistanceDlg : public CDialog {
  DECLARE_DYNAMIC(CChemicalResistanceDlg)

 public:
  enum { IDD = IDD_CHEMICAL_RESISTANCE_UTILITY };

  // The concentration text of the no-line marker.
  static const char kNoLine[];

  // Fills the translated material names.
  explicit CChemicalResistanceDlg(CWnd* pParent = nullptr);

  // The line the three selections name (the first with exactly these
  // texts), or an empty line with the concentration kNoLine; enables or
  // disables "&Print" and "PDF" to match.
  CChemicalResistanceLine FindDataLine();
  // Shows the found line's ratings in row 0 of the three lists; with no line
  // the row is emptied when bClear.
  void ShowRatings(BOOL bClear);
  void ShowLineRatings(int nRow, const CChemicalResistanceLine& line);
  void ClearRatings(int nRow);
  // Refill the concentration (temperature) combo from the selected fluid's
  // lines; bKeep keeps the previous text selected when it is offered again,
  // bFirst selects the first entry otherwise; bCascade refills the other
  // combo (without cascading back), else the ratings are shown.
  void FillConcentrations(BOOL bKeep, BOOL bFirst, BOOL bCascade);
  void FillTemperatures(BOOL bKeep, BOOL bFirst, BOOL bCascade);
  void UpdateButtons();
  // Prints the report of the found line on the default printer (bPrint),
  // or exports it as PDF into strPath (bPdf; an empty path asks with a save
  // dialog), or prints it with the printer dialog. Nothing without a line.
  void OutputReport(BOOL bPrint, BOOL bPdf, CString strPath);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnSelendokFluid();
  afx_msg void OnSelendokConcentration();
  afx_msg void OnSelendokTemperature();
  afx_msg void OnPrint();
  afx_msg void OnPdf();
  DECLARE_MESSAGE_MAP()

  CTraceLogger m_log;
  CStringArray m_aElectrodes;
  CStringArray m_aLiners;
  CStringArray m_aORings;
  CComboBox m_comboFluid;  // item data = index in g_ChemicalResistance.m_aFluids
  CListCtrl m_listElectrodes;
  CListCtrl m_listLiners;
  CListCtrl m_listORings;
  CComboBox m_comboConcentration;
  CComboBox m_comboTemperature;

 private:
  // The selected fluid, or NULL when none with a valid index is selected.
  const CChemicalResistanceFluid* SelectedFluid() const;
  // Adds strText unless the combo holds it already (exact comparison);
  // selects it when it equals strKeep and bKeep.
  static void AddOnce(CComboBox& combo, const CString& strText, BOOL bKeep, const CString& strKeep);
  static CString SelectedText(const CComboBox& combo);
  // The end of a refill: the first entry selected when nothing is and
  // bFirst; TRUE when the other combo is to be refilled (bCascade), else the
  // ratings are shown.
  BOOL SelectFirstWhenNone(CComboBox& combo, BOOL bFirst, BOOL bCascade);
};
