// PageFluid.h - CPageFluid, the page "Fluid data" of the main dialog: the
// customer data, the fluid, and the process values with their units, each
// also shown in the standard unit of its quantity.
//
// In the application (zelapp). A view of g_PhysicalData and g_CustomerData:
// entering the page fills the controls from the records, leaving it (and
// every kill-focus of a value edit, the fluid name or formula and every unit
// or reference change) writes them back, each value converted to its base
// unit; each such change judges the result commands again (CSizedCase). Invariant: a unit that cannot be
// found or a conversion that fails leaves that value of the record as it
// was; so does a pressure whose reference the reference combo cannot show
// (until the user picks one), and a value edit whose text is no number,
// which Validate then reports. A value edit whose text is still the one it
// was filled with reads as the record's value itself, not as the rounded
// digits it shows.
#pragma once

#include "StdAfx.h"

#include "DataComboBox.h"
#include "MaskedEdit.h"
#include "TraceLogger.h"
#include "UnitValue.h"
#include "qnBaseDialog.h"

#include <vector>

class CPageFluid : public qnBaseDialog {
  DECLARE_DYNAMIC(CPageFluid)

 public:
  explicit CPageFluid(CWnd* pParent = nullptr);
  ~CPageFluid() override;

  // The dialog translation applied again, and the pressure references and
  // flow types in the new language, each keeping its selection (the unit
  // combos keep their texts).
  void Retranslate();
  // Records to controls; TRUE.
  BOOL OnEnterPage() override;
  // Controls to records; TRUE.
  BOOL OnLeavePage() override;
  // TRUE when flow, pressure, density, viscosity and temperature are above
  // zero and finite, as entered and in their base units; the failing lines
  // (translated, each ending in "\n") go to *pErrors. bReadControls: the
  // controls are read first when this page is the active page of the
  // running main dialog.
  BOOL Validate(CString* pErrors, BOOL bReadControls);
  // TRUE while a value edit holds a text that is no number: the case is
  // then not the one shown, and no result fits it.
  BOOL HoldsNoNumber() const;
  // Runs the select-fluid dialog on g_PhysicalData with the search text.
  void SelectFluid(CString strSearch, BOOL bByFormula);

  CTraceLogger m_log;
  CMaskedEdit m_editCustomerDetails;
  CMaskedEdit m_editVkNo;
  CMaskedEdit m_editTagNo;
  CMaskedEdit m_editFluidName;
  CMaskedEdit m_editFluidFormula;
  CDataComboBox m_comboTemperatureUnit;
  CDataComboBox m_comboPressureUnit;
  CDataComboBox m_comboPressureReference;
  CDataComboBox m_comboDensityUnit;
  CDataComboBox m_comboViscosityUnit;
  CDataComboBox m_comboFlowUnit;
  CDataComboBox m_comboFlowType;
  CMaskedEdit m_editTemperature;
  CMaskedEdit m_editPressure;
  CMaskedEdit m_editDensity;
  CMaskedEdit m_editViscosity;
  CMaskedEdit m_editFlow;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  void FillUnitCombos(BOOL bSelectDefaults, BOOL bFlowUnits);
  void FillFlowUnits();
  BOOL SelectUnitInCombo(CDataComboBox& combo, int nDbIndex, int nType);
  BOOL ReadValue(CMaskedEdit& edit, CDataComboBox& unitCombo, CDataComboBox* pReferenceCombo, CUnitValue& target);
  BOOL ReadTemperature();
  BOOL ReadPressure();
  BOOL ReadDensity();
  BOOL ReadViscosity();
  void ReadFlow();
  void ShowValue(CMaskedEdit& edit, CDataComboBox& unitCombo, CDataComboBox* pReferenceCombo, const CUnitValue& value,
                 int nDigits);
  void ShowBaseValue(UINT nStaticId, const CUnitValue& value, int nDigits);
  // The record value whose edit held no number when it was last read, with
  // the value the record kept then; forgotten when the edit holds a number
  // again or the page is filled anew.
  void MarkUnreadable(const CUnitValue& record);
  void ForgetUnreadable(const CUnitValue& record);
  // Whether the record's edit held no number, while the record still holds
  // what it kept then (a case opened or reset since has replaced it).
  BOOL IsUnreadable(const CUnitValue& record) const;
  // The room between the vertical divider's end and the rule below it.
  int m_nDividerGap = 0;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDensityChanged();
  afx_msg void OnViscosityChanged();
  afx_msg void OnTemperatureChanged();
  afx_msg void OnPressureChanged();
  afx_msg void OnFlowChanged();
  afx_msg void OnSelchangeFlowType();
  // The fluid's name and formula into the case.
  afx_msg void OnFluidChanged();
  afx_msg void OnSearchName();
  afx_msg void OnSearchFormula();
  DECLARE_MESSAGE_MAP()

 private:
  struct Unreadable {
    const CUnitValue* pRecord;
    CUnitValue kept;
  };
  std::vector<Unreadable> m_aUnreadable;
};
