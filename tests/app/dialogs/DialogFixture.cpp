// DialogFixture.cpp - the fixture of the dialog tests.
#include "DialogFixture.h"

#include "MIDCalculator.h"
#include "PhysicalData.h"
#include "ResultData.h"
#include "UnitManager.h"

#include <cstdlib>

namespace dialogtest {

void DialogFixture::SetUp() {
  CoreFixture::SetUp();
  if (HasFatalFailure()) return;
  OpenProductDatabase();
  TestSeams::ClearMessageBoxes();
  desktop_.Set(1280, 1024);
}

void DialogFixture::TearDown() {
  TestSeams::SetModalDialogHandler(nullptr);
  TestSeams::SetMessageBoxHandler(nullptr);
  TestSeams::ClearMessageBoxes();
  CoreFixture::TearDown();
}

void DialogFixture::OnModal(std::function<void(CWnd*)> handler) {
  TestSeams::SetModalDialogHandler(std::move(handler));
}

void DialogFixture::ClickLeft(CWnd* pDialog, int nId) {
  CWnd* pControl = pDialog->GetDlgItem(nId);
  CRect rc;
  pControl->GetClientRect(&rc);
  TestSeams::ClickAt(pControl->m_hWnd, POINT{6, rc.Height() / 2});
}

std::string DialogFixture::Text(CWnd* pDialog, int nId) {
  CString text;
  pDialog->GetDlgItemText(nId, text);
  return (LPCTSTR)text;
}

void DialogFixture::SizeWater() {
  g_PhysicalData.Reset();
  const struct {
    CUnitValue* value;
    int dbIndex, type;
    double number;
  } values[] = {{&g_PhysicalData.m_temperature, UNIT_DB_TEMPERATURE_CELSIUS, UNIT_TYPE_TEMPERATURE, 20.0},
                {&g_PhysicalData.m_pressure, UNIT_DB_PRESSURE_BAR, UNIT_TYPE_PRESSURE, 1.0},
                {&g_PhysicalData.m_density, UNIT_DB_DENSITY_KG_L, UNIT_TYPE_DENSITY, 1.0},
                {&g_PhysicalData.m_viscosity, UNIT_DB_VISCOSITY_MPAS, UNIT_TYPE_VISCOSITY, 1.0},
                {&g_PhysicalData.m_flow, UNIT_DB_VOLUME_FLOW_M3_H, UNIT_TYPE_VOLUME_FLOW, 10.0}};
  for (const auto& v : values) {
    v.value->Reset();
    ASSERT_TRUE(CUnitManager::GetInstance()->GetUnit(*v.value, v.dbIndex, v.type));
    v.value->m_dValue = v.number;
    ASSERT_TRUE(CUnitManager::ConvertToBase(&v.value->m_dBaseValue, v.number, *v.value, PRESSURE_REFERENCE_NONE));
  }
  CUnit velocity;
  ASSERT_TRUE(CUnitManager::GetInstance()->GetUnit(velocity, UNIT_DB_VELOCITY_M_S, UNIT_TYPE_VELOCITY));
  ASSERT_EQ(MID_SUCCESS, CMIDCalculator::CalculateAll(g_PhysicalData, g_ResultData, &velocity));
}

std::string DialogFixture::PicturePath(const std::string& name) const {
  const char* pszDir = std::getenv("ZEL_PICTURE_DIR");
  return (pszDir != nullptr ? std::string(pszDir) : dir_.path()) + "/" + name + ".png";
}

BOOL DialogFixture::Picture(CWnd* pWnd, const std::string& name) const {
  TestSeams::ProcessEvents();
  return TestSeams::GrabWindowToPng(pWnd->m_hWnd, PicturePath(name).c_str());
}

}  // namespace dialogtest
