// PressureLossUtilityDlg.h - CPressureLossUtilityDlg, the pressure-loss
// calculator for pipe runs of straight pipes, expanders and reducers.
//
// In the application (zelapp); the application's command
// ID_UTILITIES_PRESSURELOSS_CALCULATOR runs it modally. Template
// IDD_PRESSURE_LOSS_UTILITY (144). The user edits one section at a time,
// calculates its pressure loss and adds it to the run; the list shows every
// section's loss and the run's total. With a meter selected in the sizing
// results the run starts with that meter at the user's flow.
//
// Physics: straight pipes by Darcy-Weisbach with the friction factor of
// fully rough flow (from the material's wall roughness, or typed in); a cone
// adds its wall friction (integrated over the cone) to a local loss K x
// rho v^2 / 2 taken at the velocity in the smaller end. K comes from the
// built-in tables of the included angle up to a half-angle of 60 degrees
// (the expander's table value scaled by the area-ratio factor (1 - d²/D²)²
// of a sudden enlargement), above it from the sudden-change formulas.
// Invariant: "Add" stores a section together with the loss of exactly the
// inputs it stores.
#pragma once

#include "afx/Afxwin.h"

#include "DataComboBox.h"
#include "MaskedEdit.h"
#include "PipeSection.h"
#include "TraceLogger.h"
#include "resource.h"

typedef CArray<CPipeSection, const CPipeSection&> CPipeSectionArray;

class CPressureLossUtilityDlg : public CDialog {
  DECLARE_DYNAMIC(CPressureLossUtilityDlg)

 public:
  enum { IDD = IDD_PRESSURE_LOSS_UTILITY };

  explicit CPressureLossUtilityDlg(CWnd* pParent = nullptr);

  // Fills the material combo and the roughness map from
  // mid_pressure_loss_materials in the current language; a failing query
  // leaves both empty.
  void LoadMaterials();
  // Reads the controls into section; FALSE (fields read so far changed) when
  // the pipe type, a cone's method or a needed unit is missing, or when a
  // number the section uses is typed as a text that is no number (which also
  // empties the result and disables "Add").
  BOOL ReadSection(CPipeSection& section);
  // Puts a section into the controls (recomputing its friction factor from
  // the material's roughness when there is one) and sets the enabling.
  void ShowSection(CPipeSection section);
  // Rebuilds the list: one row per section of the run, then "Total" (when
  // the run is not empty) in the edited section's pressure-loss unit.
  void FillSectionList();

  // Darcy friction factor of fully rough flow for the relative roughness r:
  // (-0.5 / log10(r / 3.7))².
  static double CalcFrictionFactor(double dRelativeRoughness);
  // The section's pressure loss: base value (bar) and value in the
  // section's pressure-loss unit. The conversion's result is returned.
  static BOOL CalcStraightLoss(CPipeSection* pSection);
  static BOOL CalcConeLoss(CPipeSection* pSection);
  // The local loss coefficient of a cone, referred to the velocity in its
  // smaller end. The half-angle is derived from the diameters and the apex
  // distance in the length method. Half-angles above 60 degrees: sudden
  // change; otherwise the table of the included angle. A negative half-angle
  // is taken by its size (the same cone); a half-angle that is not a number
  // gives a coefficient that is not a number.
  static double GetLossCoefficient(BOOL bAngleMethod, BOOL bExpander, double dLargerDiameter, double dSmallerDiameter,
                                   double dApexDistance, double dHalfAngle);
  // The cone's length along its axis: the length as given in the length
  // method, from the diameters and the half-angle in the angle method.
  static double ConeLength(const CPipeSection& section);

  // The dialog's state, for its callers and tests.
  const CPipeSection& GetSection() const { return m_section; }
  const CPipeSectionArray& GetSections() const { return m_aSections; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnRadioClicked();
  afx_msg void OnSelchangeMaterial();
  afx_msg void OnCalcPrLoss();
  afx_msg void OnSelchangePrLossUnit();
  afx_msg void OnAdd();
  DECLARE_MESSAGE_MAP()

  CTraceLogger m_log;
  CPipeSection m_section;
  CPipeSectionArray m_aSections;
  CMap<int, int, double, double> m_mapRoughness;  // material id -> roughness (feet)

  CDataComboBox m_comboMaterial;
  CMaskedEdit m_editFriction;
  CMaskedEdit m_editDensity;
  CDataComboBox m_comboDensityUnit;
  CMaskedEdit m_editVolumeFlow;
  CDataComboBox m_comboVolumeFlowUnit;
  CMaskedEdit m_editLargerDiameter;
  CDataComboBox m_comboLargerDiameterUnit;
  CMaskedEdit m_editSmallerDiameter;
  CDataComboBox m_comboSmallerDiameterUnit;
  CMaskedEdit m_editLength;
  CDataComboBox m_comboLengthUnit;
  CMaskedEdit m_editAngle;
  CDataComboBox m_comboAngleUnit;
  CMaskedEdit m_editPressureLoss;
  CDataComboBox m_comboPressureLossUnit;
  CListCtrl m_listSections;

 private:
  // The roughness of a material above 0, or 0 when it has none.
  double Roughness(int nMaterial) const;
  // The friction factor of a section from its material's roughness (by its
  // pipe type: the larger diameter, or a cone's mean diameter).
  static double FrictionFromRoughness(const CPipeSection& section, double dRoughness);
  // Runs the calculation that fits the section's type; FALSE when the loss
  // could not be converted into its unit.
  static BOOL CalcLoss(CPipeSection* pSection);
  // Shows the edited section's pressure loss with 6 significant digits.
  void ShowPressureLoss();
  // The pressure loss as the result edit shows it.
  double ShownPressureLoss() const;
  // The end of a reading that met a text that is no number: no result
  // shown, "Add" disabled; FALSE.
  BOOL NoNumberTyped();
  // The same for a value whose unit converts nothing (conversion flags the
  // units do not support, a factor of 0), logged with the unit; FALSE.
  BOOL NotConverted(const CUnit& unit, LPCTSTR lpszWhat);
  // The log line of a failed conversion that is not shown.
  void LogNotConverted(const CUnit& unit, LPCTSTR lpszWhat);
  // The material combo's name for a material id; empty when none.
  CString MaterialName(int nMaterial) const;
};
