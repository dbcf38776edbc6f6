// CoreGlobals.cpp - the process-wide objects of the sizing core for its
// test and benchmark programs, in the program's start-up order (the program
// defines them with its other globals in app/).
#include "ApplicationConfiguration.h"
#include "ChemicalResistance.h"
#include "Conductivity.h"
#include "CustomerData.h"
#include "FluidManager.h"
#include "PhysicalData.h"
#include "ResultData.h"
#include "UnitManager.h"

CFluidManagerDestroyer g_FluidManagerDestroyer;
CApplicationConfiguration g_Configuration;
CPhysicalData g_PhysicalData;
CCustomerData g_CustomerData;
CResultData g_ResultData;
CChemicalResistance g_ChemicalResistance;
CConductivity g_Conductivity;
CUnitManagerDestroyer g_UnitManagerDestroyer;
