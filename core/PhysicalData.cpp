// PhysicalData.cpp - the physical-data record and the XML of unit values
// and ranges. The log texts are the ones support knows from the field
// (including the "coud not save" spelling).
#include "PhysicalData.h"

#include "TraceLog.h"
#include "UnitManager.h"
#include "XmlValues.h"

#include <tinyxml.h>

#include <initializer_list>
#include <utility>

namespace {
// The free functions log on a channel of the record's name, taken per call.
CTraceLogger PhysicalDataLog() { return CTraceLog::GetInstance()->GetLogger("CPhysicalData", TRACELEVEL_PARENT); }

// The named numbers as children of pElement, in order, up to the first that
// is not finite, which no file takes: its name is returned (NULL when all
// were written), and the caller logs the refusal once.
const char* AddNumbers(TiXmlElement* pElement, std::initializer_list<std::pair<const char*, double>> numbers) {
  for (const auto& number : numbers)
    if (!XmlAddDoubleElement(pElement, number.first, number.second)) return number.first;
  return nullptr;
}

// The five values in their element order.
struct ValueSlot {
  const char* pszName;
  CUnitValue CPhysicalData::*pValue;
};
const ValueSlot kValues[] = {
    {"temperature", &CPhysicalData::m_temperature},
    {"pressure", &CPhysicalData::m_pressure},
    {"density", &CPhysicalData::m_density},
    {"viscosity", &CPhysicalData::m_viscosity},
    {"flow", &CPhysicalData::m_flow},
};
}  // namespace

CPhysicalData::CPhysicalData() : m_log(CTraceLog::GetInstance()->GetLogger("CPhysicalData", TRACELEVEL_PARENT)) {
  Reset();
}

CPhysicalData::CPhysicalData(const CPhysicalData& other) = default;

CPhysicalData& CPhysicalData::operator=(const CPhysicalData& other) = default;

void CPhysicalData::Reset() {
  m_strFluidName.Empty();
  m_strFluidFormula.Empty();
  m_dConcentration = 100.0;
  for (const ValueSlot& slot : kValues) (this->*slot.pValue).Reset();
}

BOOL CPhysicalData::WriteXml(TiXmlElement* pElement) const {
  CTraceLogger log = m_log;  // the channel of a const record
  if (!pElement) {
    TRACE_LOCATION(log).Error("pXml==NULL");
    return FALSE;
  }
  TiXmlElement fluid("fluid");
  XmlAddTextElement(&fluid, "name", m_strFluidName);
  XmlAddTextElement(&fluid, "formula", m_strFluidFormula);
  if (!XmlAddDoubleElement(&fluid, "concentration", m_dConcentration)) {
    TRACE_LOCATION(log).Error("could not save <concentration>");
    return FALSE;
  }
  pElement->InsertEndChild(fluid);

  for (const ValueSlot& slot : kValues) {
    TiXmlElement value(slot.pszName);
    if (!WriteUnitValueXml(this->*slot.pValue, &value)) {
      TRACE_LOCATION(log).Error("coud not save %s", slot.pszName);
      return FALSE;
    }
    pElement->InsertEndChild(value);
  }
  return TRUE;
}

BOOL CPhysicalData::ReadXml(TiXmlElement* pElement) {
  if (!pElement) {
    TRACE_LOCATION(m_log).Error("pXml==NULL");
    return FALSE;
  }
  Reset();
  TiXmlElement* pFluid = pElement->FirstChildElement("fluid");
  if (!pFluid) {
    TRACE_LOCATION(m_log).Error("<fluid> not found");
    return FALSE;
  }
  if (!XmlGetChildText(pFluid, "name", m_strFluidName)) {
    TRACE_LOCATION(m_log).Error("could not load <name>");
    return FALSE;
  }
  if (!XmlGetChildText(pFluid, "formula", m_strFluidFormula)) {
    TRACE_LOCATION(m_log).Error("could not load <formula>");
    return FALSE;
  }
  if (!XmlGetChildDouble(pFluid, "concentration", &m_dConcentration)) {
    TRACE_LOCATION(m_log).Error("could not load <concentration>");
    return FALSE;
  }
  for (const ValueSlot& slot : kValues) {
    if (!ReadUnitValueXml(this->*slot.pValue, pElement->FirstChildElement(slot.pszName))) {
      TRACE_LOCATION(m_log).Error("could not load <%s>", slot.pszName);
      return FALSE;
    }
  }
  return TRUE;
}

// ---------------------------------------------------------------------------
// Unit values and ranges
// ---------------------------------------------------------------------------

BOOL WriteUnitValueXml(const CUnitValue& value, TiXmlElement* pElement) {
  if (!pElement) {
    CTraceLogger log = PhysicalDataLog();
    TRACE_LOCATION(log).Error("pXml==NULL");
    return FALSE;
  }
  TiXmlElement unit("unit");
  if (!value.CUnit::WriteXml(&unit)) {
    CTraceLogger log = PhysicalDataLog();
    TRACE_LOCATION(log).Error("could not save <unit>");
    return FALSE;
  }
  pElement->InsertEndChild(unit);
  // A refused number is logged by the caller, with the value's name.
  if (AddNumbers(pElement, {{"base_value", value.m_dBaseValue}, {"value", value.m_dValue}})) return FALSE;
  if (value.m_nReference != PRESSURE_REFERENCE_NONE) XmlAddIntElement(pElement, "reference", value.m_nReference);
  return TRUE;
}

BOOL ReadUnitValueXml(CUnitValue& value, TiXmlElement* pElement) {
  CTraceLogger log = PhysicalDataLog();
  if (!pElement) {
    TRACE_LOCATION(log).Error("pXml==NULL");
    return FALSE;
  }
  if (!value.CUnit::ReadXml(pElement->FirstChildElement("unit"))) {
    TRACE_LOCATION(log).Error("could not load <unit>");
    return FALSE;
  }
  // A case saved with a user unit brings that unit back into the list.
  if (value.m_nDbIndex < 0) CUnitManager::GetInstance()->AddUserUnit(value);
  if (!XmlGetChildDouble(pElement, "base_value", &value.m_dBaseValue)) {
    TRACE_LOCATION(log).Error("could not load <base_value>");
    return FALSE;
  }
  if (!XmlGetChildDouble(pElement, "value", &value.m_dValue)) {
    TRACE_LOCATION(log).Error("could not load <value>");
    return FALSE;
  }
  value.m_nReference = PRESSURE_REFERENCE_NONE;
  XmlGetChildInt(pElement, "reference", &value.m_nReference);
  return TRUE;
}

BOOL WriteRangeXml(const double pair[2], TiXmlElement* pElement) {
  if (!pElement) {
    CTraceLogger log = PhysicalDataLog();
    TRACE_LOCATION(log).Error("pXml==NULL");
    return FALSE;
  }
  if (const char* pszRefused = AddNumbers(pElement, {{"min", pair[0]}, {"max", pair[1]}})) {
    CTraceLogger log = PhysicalDataLog();
    TRACE_LOCATION(log).Error("could not save <%s>", pszRefused);
    return FALSE;
  }
  return TRUE;
}

BOOL ReadRangeXml(double pair[2], TiXmlElement* pElement) {
  CTraceLogger log = PhysicalDataLog();
  if (!pElement) {
    TRACE_LOCATION(log).Error("pXml==NULL");
    return FALSE;
  }
  if (!XmlGetChildDouble(pElement, "min", &pair[0])) {
    TRACE_LOCATION(log).Error("could not load <min>");
    return FALSE;
  }
  if (!XmlGetChildDouble(pElement, "max", &pair[1])) {
    TRACE_LOCATION(log).Error("could not load <max>");
    return FALSE;
  }
  return TRUE;
}
