// ChemicalResistanceLoad.cpp - the chemical-resistance table loaded with
// its complaints shown (window side of the sizing core).
#include "StdAfx.h"

#include "ChemicalResistance.h"

void CChemicalResistance::LoadCsv(const CString& strText) {
  CStringArray aInvalidValues;
  ParseCsv(strText, aInvalidValues);
  for (INT_PTR i = 0; i < aInvalidValues.GetSize(); ++i)
    ::MessageBox(NULL, aInvalidValues[i], "Error in data", MB_OK | MB_ICONERROR);
}
