// Sizing_bench.cpp - the sizing run and the unit load on the product's data.
//
// BM_CalculateAll is CMIDCalculator::CalculateAll as the results page runs
// it: water at 10 m3/h and 1 bar, velocities in m/s, into one result list
// (every offered combination of the product's data with its curve). Goal:
// under 20 ms. BM_LoadUnits is CUnitManager::LoadUnits at start-up (seven
// queries, no user-units file).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "MIDCalculator.h"
#include "MemoryDatabase.h"
#include "PhysicalData.h"
#include "ResultData.h"
#include "UnitManager.h"

namespace {

// Opens the product's database once per process; FALSE when the script is
// missing or does not run.
bool OpenProductDatabase() {
  static const bool bOpen = [] {
    std::ifstream in(ZEL_DATA_SCRIPT, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return !text.str().empty() && CMemoryDatabase::GetInstance()->Open(text.str().c_str()) &&
           CUnitManager::GetInstance()->LoadUnits();
  }();
  return bOpen;
}

void SetValue(CUnitValue& value, int nDbIndex, int nType, double dValue) {
  value.Reset();
  CUnitManager::GetInstance()->GetUnit(value, nDbIndex, nType);
  value.m_dValue = dValue;
  CUnitManager::ConvertToBase(&value.m_dBaseValue, dValue, value, PRESSURE_REFERENCE_NONE);
}

void BM_CalculateAll(benchmark::State& state) {
  if (!OpenProductDatabase()) {
    state.SkipWithError("the data script " ZEL_DATA_SCRIPT " is missing or does not run");
    return;
  }
  CPhysicalData data;
  SetValue(data.m_temperature, UNIT_DB_TEMPERATURE_CELSIUS, UNIT_TYPE_TEMPERATURE, 20.0);
  SetValue(data.m_pressure, UNIT_DB_PRESSURE_BAR, UNIT_TYPE_PRESSURE, 1.0);
  SetValue(data.m_density, UNIT_DB_DENSITY_KG_L, UNIT_TYPE_DENSITY, 1.0);
  SetValue(data.m_viscosity, UNIT_DB_VISCOSITY_MPAS, UNIT_TYPE_VISCOSITY, 1.0);
  SetValue(data.m_flow, UNIT_DB_VOLUME_FLOW_M3_H, UNIT_TYPE_VOLUME_FLOW, 10.0);
  CUnit velocity;
  CUnitManager::GetInstance()->GetUnit(velocity, UNIT_DB_VELOCITY_M_S, UNIT_TYPE_VELOCITY);
  CResultData results;
  for (auto _ : state) {
    if (CMIDCalculator::CalculateAll(data, results, &velocity) != MID_SUCCESS) {
      state.SkipWithError("CalculateAll failed");
      break;
    }
  }
  INT_PTR nPoints = 0;
  for (INT_PTR i = 0; i < results.GetSize(); ++i) nPoints += results[i].m_arrPoints.GetSize();
  state.counters["items"] = static_cast<double>(results.GetSize());
  state.counters["points"] = static_cast<double>(nPoints);
}
BENCHMARK(BM_CalculateAll)->Unit(benchmark::kMillisecond);

void BM_LoadUnits(benchmark::State& state) {
  if (!OpenProductDatabase()) {
    state.SkipWithError("the data script " ZEL_DATA_SCRIPT " is missing or does not run");
    return;
  }
  for (auto _ : state) {
    if (!CUnitManager::GetInstance()->LoadUnits()) {
      state.SkipWithError("LoadUnits failed");
      break;
    }
  }
  state.counters["units"] = CUnitManager::GetInstance()->GetCount();
}
BENCHMARK(BM_LoadUnits)->Unit(benchmark::kMicrosecond);

}  // namespace
