// CoreGlobals.h - the one list of the sizing core's process-wide objects.
//
// In the data and sizing core. Each object is declared in its class's
// header; this list defines them, in three groups, for the program
// (app/Globals.cpp, which puts the log manager and theApp between the first
// group and the second) and for the core's test and benchmark programs
// (tests/utils/CoreGlobals.cpp). Each group is placed once, in one
// translation unit, so the objects are built in the order written and
// destroyed in reverse order at exit.
#pragma once

#include "ApplicationConfiguration.h"
#include "ChemicalResistance.h"
#include "Conductivity.h"
#include "CustomerData.h"
#include "FluidManager.h"
#include "PhysicalData.h"
#include "ResultData.h"
#include "UnitManager.h"

// The holder of the fluid-catalogue singleton: the first object built, so it
// is the last destroyed.
#define ZEL_CORE_GLOBALS_FIRST CFluidManagerDestroyer g_FluidManagerDestroyer;

// The process-wide data objects: settings store, physical data, customer
// data, result list, chemical-resistance and conductivity tables.
#define ZEL_CORE_GLOBALS_DATA                \
  CApplicationConfiguration g_Configuration; \
  CPhysicalData g_PhysicalData;              \
  CCustomerData g_CustomerData;              \
  CResultData g_ResultData;                  \
  CChemicalResistance g_ChemicalResistance;  \
  CConductivity g_Conductivity;

// The holder of the unit-manager singleton.
#define ZEL_CORE_GLOBALS_LAST CUnitManagerDestroyer g_UnitManagerDestroyer;
