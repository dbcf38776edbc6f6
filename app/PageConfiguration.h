// PageConfiguration.h - CPageConfiguration, the page "Configuration" of the
// main dialog: the user-interface language, the preferred size type and the
// default unit of every quantity.
//
// In the application (zelapp). The settings store is the page's state:
// entering selects the stored values, leaving writes the selections back,
// saves the settings file and, when the language changed, switches the
// running program to it. The combos carry run-time unit identifiers; the
// settings hold database identifiers.
#pragma once

#include "StdAfx.h"

#include "DataComboBox.h"
#include "TraceLogger.h"
#include "qnBaseDialog.h"

class CPageConfiguration : public qnBaseDialog {
  DECLARE_DYNAMIC(CPageConfiguration)

 public:
  explicit CPageConfiguration(CWnd* pParent = nullptr);
  ~CPageConfiguration() override;

  // The dialog translation applied again, and the languages, size types,
  // pressure references and flow types in the new language, each keeping
  // its selection (the unit combos keep their texts).
  void Retranslate();
  BOOL OnEnterPage() override;
  BOOL OnLeavePage() override;

  CTraceLogger m_log;
  CDataComboBox m_comboLanguage;
  CDataComboBox m_comboSizeType;
  CDataComboBox m_comboTemperatureUnit;
  CDataComboBox m_comboPressureUnit;
  CDataComboBox m_comboPressureReference;
  CDataComboBox m_comboDensityUnit;
  CDataComboBox m_comboViscosityUnit;
  CDataComboBox m_comboFlowType;
  CDataComboBox m_comboFlowUnit;
  CDataComboBox m_comboVelocityUnit;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void FillLanguages();
  void FillSizeTypes();
  // Also the flow-type change handler.
  afx_msg void FillFlowUnits();
  void SelectUnit(CDataComboBox& combo, int nDbIndex, int nType);
  // -1 without a selection or for an unknown unit.
  int GetSelectedUnitDbIndex(CDataComboBox& combo);
  DECLARE_MESSAGE_MAP()
};
