// ZELMIDReport.cpp - the sizing report's variables.
#include "ZELMIDReport.h"

#include "CustomerData.h"
#include "NumberFormat.h"
#include "PhysicalData.h"
#include "ResultData.h"
#include "ResultItem.h"
#include "TraceLog.h"
#include "UnitManager.h"
#include "WinAppEx.h"
#include "win/DateTime.h"
#include "win/Locale.h"

CZELMIDReport::CZELMIDReport() : m_log(CTraceLog::GetInstance()->GetLogger("CZELMIDReport", TRACELEVEL_PARENT)) {}

CZELMIDReport::~CZELMIDReport() {}

void CZELMIDReport::FillVariables(const CPhysicalData& data, const CResultItem& item, const CString& strLanguage) {
  CWinAppEx* pApp = dynamic_cast<CWinAppEx*>(AfxGetApp());
  const CString strPrevious = CWinAppEx::GetCurrentLanguage();
  const BOOL bSwitched = pApp != nullptr && strPrevious != strLanguage;
  if (bSwitched) pApp->SetLanguage(strLanguage);

  // A rounded number whose fixed form is wider than the report's cells hold (twelve
  // characters, as the smallest values take: 0.0000520069) is written in
  // exponent form ("1e+300"), so that it never runs out of its cell.
  const auto number = [](double v, int nDigits) {
    const int kCellCharacters = 12;
    const CString strFixed = FormatSignificant(v, nDigits, FALSE);
    return nDigits >= 1 && strFixed.GetLength() > kCellCharacters ? FormatSignificantExponent(v, nDigits) : strFixed;
  };
  const COleDateTime now = COleDateTime::GetCurrentTime();

  SetVariable("LANGUAGE", strLanguage);
  SetVariable("TIMESTAMP", now.Format(0, LOCALE_USER_DEFAULT));
  SetVariable("APP_NAME", "ZEL EMF");
  SetVariable("REPORT_TITLE", "ZELMAR EMF Sizing");
  SetVariable("CALC_PROG_VERSION", g_ResultData.m_strProgramVersion);
  SetVariable("CALC_DB_VERSION", g_ResultData.m_strDbVersion);
  SetVariable("DATE", now.Format(VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT));
  SetVariable("CUSTOMER", g_CustomerData.m_strDetails);
  SetVariable("TAG_NO", g_CustomerData.m_strTagNo);
  SetVariable("VK_NO", g_CustomerData.m_strVkNo);
  CString strDescription = data.m_strFluidName;
  if (!data.m_strFluidFormula.IsEmpty() && data.m_strFluidFormula != "-")
    strDescription += " (" + data.m_strFluidFormula + ")";
  SetVariable("FLUID_DESCRIPTION", strDescription);
  SetVariable("FLUID_NAME", data.m_strFluidName);
  SetVariable("FLUID_FORMULA", data.m_strFluidFormula);
  SetVariable("TEMP_VAL", number(data.m_temperature.m_dValue, 4));
  SetVariable("TEMP_UNI", data.m_temperature.m_strName);
  SetVariable("PRESS_VAL", number(data.m_pressure.m_dValue, 6));
  SetVariable("PRESS_UNI", data.m_pressure.m_strName);
  SetVariable("PRESS_REF", CUnitManager::GetPressureReferenceName(data.m_pressure.m_nReference));
  SetVariable("DENS_VAL", number(data.m_density.m_dValue, 6));
  SetVariable("DENS_UNI", data.m_density.m_strName);
  SetVariable("VISC_VAL", number(data.m_viscosity.m_dValue, 6));
  SetVariable("VISC_UNI", data.m_viscosity.m_strName);
  SetVariable("FLOW_MAX", number(data.m_flow.m_dValue, 6));
  SetVariable("FLOW_UNI", data.m_flow.m_strName);
  SetVariable("DEVICE_STRING", item.GetDeviceString(TRUE));
  SetVariable("MAX_PRESSURE_DROP", number(item.m_maxValues.m_dPressureLoss, -1));

  // The data tables: one row per distinct velocity (to six digits).
  double dLastVelocity = -1.0;
  int nRow = 0;
  for (INT_PTR i = 0; i < item.m_arrPoints.GetSize(); ++i) {
    const CResultPoint& point = item.m_arrPoints[i];
    const double dVelocity = RoundSignificant(point.m_dVelocity, 6);
    if (dVelocity == dLastVelocity) continue;
    dLastVelocity = dVelocity;
    ++nRow;
    for (int nIndex = RESULT_VALUE_VELOCITY; nIndex <= RESULT_VALUE_REYNOLDS; ++nIndex) {
      const CString strLabel = CResultItem::GetValueLabel(nIndex, "en", TRUE, FALSE);
      CString strName;
      strName.Format("%s_DataTable.x.%d", static_cast<LPCTSTR>(strLabel), nRow);
      SetVariable(strName, number(point.m_dFlow, 6));
      strName.Format("%s_DataTable.y.%d", static_cast<LPCTSTR>(strLabel), nRow);
      SetVariable(strName, number(point.GetValue(nIndex), 6));
    }
  }

  SetVariable("TABLE_FLOW_UNI", item.m_flowUnit.m_strName);
  SetVariable("TABLE_PRESS_UNI", item.m_pressureUnit.m_strName);
  SetVariable("TABLE_VELO_UNI", item.m_velocityUnit.m_strName);

  if (bSwitched) pApp->SetLanguage(strPrevious);
}
