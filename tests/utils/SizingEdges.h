// SizingEdges.h - the edges of a case that validates, for the sizing tests
// of the core and of the running program: for each of the five inputs (the
// flow as a volume and as a mass flow) the largest value that the fluid page
// takes in the input's unit with the largest factor, and the smallest in the
// unit with the smallest, where the sizing leaves the range of a double
// soonest; and the viscosity of 1e-306 mPa.s, which validates and makes
// every Reynolds number infinite.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "PhysicalData.h"
#include "UnitManager.h"

namespace testutil {

// The largest double that accepts takes, when it takes 1 and refuses every
// double above some value.
inline double LargestAccepted(const std::function<bool(double)>& accepts) {
  if (accepts(DBL_MAX)) return DBL_MAX;
  // Positive doubles are ordered as their bit patterns.
  auto fromBits = [](uint64_t u) {
    double d = 0.0;
    std::memcpy(&d, &u, sizeof d);
    return d;
  };
  const double one = 1.0, most = DBL_MAX;
  uint64_t lo = 0, hi = 0;
  std::memcpy(&lo, &one, sizeof lo);
  std::memcpy(&hi, &most, sizeof hi);
  while (hi - lo > 1) {
    const uint64_t mid = lo + (hi - lo) / 2;
    (accepts(fromBits(mid)) ? lo : hi) = mid;
  }
  return fromBits(lo);
}

// The smallest double, negative ones included (a temperature just above
// absolute zero), that accepts takes, when it takes 1 and refuses every
// double below some value.
inline double SmallestAccepted(const std::function<bool(double)>& accepts) {
  double lo = -DBL_MAX, hi = 1.0;
  if (accepts(lo)) return lo;
  for (;;) {
    const double mid = lo / 2 + hi / 2;
    if (mid == lo || mid == hi) break;
    (accepts(mid) ? hi : lo) = mid;
  }
  return hi;
}

// How many of the offered meters a sizing at the edge lists.
enum SizingOffer { kOffersNone, kOffersSome, kOffersAll };

struct SizingEdge {
  const char* name;
  int nType;  // UNIT_TYPE_*
  bool bLargest;
  SizingOffer offer;
  // A value of its own instead of the edge: the unit's database index and
  // the value.
  int nDbIndex = 0;
  double dValue = 0.0;
};

// Temperature and pressure do not enter the figures (the pressure unit
// does: losses in Pa); a Reynolds number of 0 or nearly so (the largest
// viscosity, the smallest density) leaves the meters whose loss does not
// divide by it.
inline const SizingEdge kSizingEdges[] = {
    {"largest_temperature", UNIT_TYPE_TEMPERATURE, true, kOffersAll},
    {"smallest_temperature", UNIT_TYPE_TEMPERATURE, false, kOffersAll},
    {"largest_pressure", UNIT_TYPE_PRESSURE, true, kOffersAll},
    {"smallest_pressure", UNIT_TYPE_PRESSURE, false, kOffersAll},
    {"largest_density", UNIT_TYPE_DENSITY, true, kOffersNone},
    {"smallest_density", UNIT_TYPE_DENSITY, false, kOffersSome},
    {"largest_viscosity", UNIT_TYPE_VISCOSITY, true, kOffersSome},
    {"smallest_viscosity", UNIT_TYPE_VISCOSITY, false, kOffersNone},
    {"largest_volume_flow", UNIT_TYPE_VOLUME_FLOW, true, kOffersNone},
    {"smallest_volume_flow", UNIT_TYPE_VOLUME_FLOW, false, kOffersNone},
    {"largest_mass_flow", UNIT_TYPE_MASS_FLOW, true, kOffersNone},
    {"smallest_mass_flow", UNIT_TYPE_MASS_FLOW, false, kOffersNone},
    // Not an edge, but far from 1 mPa.s: every Reynolds number is infinite.
    {"viscosity_of_1e_306_mPas", UNIT_TYPE_VISCOSITY, false, kOffersNone, UNIT_DB_VISCOSITY_MPAS, 1e-306},
};
inline void PrintTo(const SizingEdge& edge, std::ostream* os) { *os << edge.name; }

inline bool IsFlow(int nType) { return nType == UNIT_TYPE_VOLUME_FLOW || nType == UNIT_TYPE_MASS_FLOW; }

// The value of the case that an input of that type is.
inline CUnitValue& ValueOfType(CPhysicalData& data, int nType) {
  switch (nType) {
    case UNIT_TYPE_TEMPERATURE: return data.m_temperature;
    case UNIT_TYPE_PRESSURE: return data.m_pressure;
    case UNIT_TYPE_DENSITY: return data.m_density;
    case UNIT_TYPE_VISCOSITY: return data.m_viscosity;
    default: return data.m_flow;
  }
}

// The edge's unit: of the units of its type that the fluid page lists
// (flows of the exact system 0) the one with the largest or the smallest
// factor, or the one it names.
inline CUnit EdgeUnit(const SizingEdge& edge) {
  CUnit unit;
  if (edge.nDbIndex != 0) {
    CUnitManager::GetInstance()->GetUnit(unit, edge.nDbIndex, edge.nType);
    return unit;
  }
  CUnitArray units;
  CUnitManager::GetInstance()->GetUnits(units, edge.nType, 0, FALSE, IsFlow(edge.nType) ? TRUE : FALSE);
  for (INT_PTR i = 0; i < units.GetSize(); ++i)
    if (i == 0 || (edge.bLargest ? units[i].m_dFactor > unit.m_dFactor : units[i].m_dFactor < unit.m_dFactor))
      unit = units[i];
  return unit;
}

// The input set to dValue in unit, with its base value as the fluid page
// converts it (the flow's in kg/h, through the density; the pressure keeps
// its reference).
inline void SetTyped(CPhysicalData& data, int nType, const CUnit& unit, double dValue) {
  CUnitValue& value = ValueOfType(data, nType);
  static_cast<CUnit&>(value) = unit;
  value.m_dValue = dValue;
  value.m_dBaseValue = 0.0;
  if (IsFlow(nType)) {
    CUnit kgh;
    CUnitManager::GetInstance()->GetUnit(kgh, UNIT_DB_MASS_FLOW_KG_H, UNIT_TYPE_MASS_FLOW);
    CUnitManager::Convert(dValue, &value.m_dBaseValue, unit, kgh, data.m_density.m_dBaseValue);
  } else {
    CUnitManager::ConvertToBase(&value.m_dBaseValue, dValue, unit, value.m_nReference);
  }
}

// Whether the fluid page takes the case: the flow as entered and the other
// values in their base unit above 0, and every value finite as entered and
// in its base unit (with the flow's base from the density of the case).
inline bool FluidPageTakes(CPhysicalData data) {
  SetTyped(data, data.m_flow.m_nType, data.m_flow, data.m_flow.m_dValue);
  for (int nType :
       {UNIT_TYPE_VOLUME_FLOW, UNIT_TYPE_TEMPERATURE, UNIT_TYPE_PRESSURE, UNIT_TYPE_DENSITY, UNIT_TYPE_VISCOSITY}) {
    const CUnitValue& value = ValueOfType(data, nType);
    if (!(IsFlow(nType) ? value.m_dValue > 0.0 : value.m_dBaseValue > 0.0) || !value.IsFinite()) return false;
  }
  return true;
}

// The edge's value in unit for the case (its other values as they are),
// or the value it names.
inline double EdgeValue(const CPhysicalData& data, const SizingEdge& edge, const CUnit& unit) {
  if (edge.nDbIndex != 0) return edge.dValue;
  const auto takes = [&](double d) {
    CPhysicalData probe = data;
    SetTyped(probe, edge.nType, unit, d);
    return FluidPageTakes(probe);
  };
  return edge.bLargest ? LargestAccepted(takes) : SmallestAccepted(takes);
}

}  // namespace testutil
