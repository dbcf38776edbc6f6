// UnitManager.h - CUnitManager, the process-wide list of measuring units and
// the conversions between them.
//
// In the data and sizing core. At start-up the application calls
// LoadUnits once: seven queries of the in-memory reference database (density,
// temperature, pressure, viscosity, volume flow, mass flow, then the
// velocity, length and angle units of mid_units), followed by the optional
// user-units file "UserUnits.xml" beside the program. The windows fill their
// unit combo boxes from it (the run-time identifier is the item data), the
// records find units by database index and type, and the sizing calculator
// converts through it.
//
// Invariants: m_nNextId only grows (never reset, not even by a second load),
// so a run-time identifier names one unit for the whole run; user units
// follow the database units and carry negative database indexes
// (count | 0x80000000). The conversions are static and need no instance.
#pragma once

#include "StdAfx.h"

#include "SingletonDestroyer.h"
#include "TraceLogger.h"
#include "Unit.h"

class CComboBox;

typedef CArray<CUnit, const CUnit&> CUnitArray;

class CUnitManager {
 public:
  // The singleton, created on first use and deleted at exit by its holder.
  static CUnitManager* GetInstance();
  // Called by the holder: registers it (NULL from a holder that is gone).
  static void SetDestroyer(CSingletonDestroyer<CUnitManager>* pDestroyer);

  // Empty list; the next run-time identifier is 1.
  CUnitManager();
  virtual ~CUnitManager();

  CUnitManager(const CUnitManager&) = delete;
  CUnitManager& operator=(const CUnitManager&) = delete;

  // ---- loading ----

  // Empties the list and runs the seven unit queries in order; the first
  // that fails is logged and ends the load with FALSE (the units loaded so
  // far stay). Then reads the default user-units file, whatever it gives;
  // TRUE.
  BOOL LoadUnits();
  // Runs one unit query on the reference database and appends its valid
  // rows, each using up one run-time identifier; FALSE (logged) when the
  // query cannot be opened.
  BOOL LoadUnitTable(const CString& strSql);
  // Reads a user-units file (empty path: the application directory and
  // "UserUnits.xml"), numbers with '.', and adds each of its units
  // with AddUserUnit. FALSE only when the file cannot be loaded or parsed.
  BOOL ReadUserUnits(const CString& strPath);
  // Writes the held user units to a user-units file (same default path),
  // numbers with '.'; FALSE when the file cannot be written.
  BOOL WriteUserUnits(const CString& strPath);
  // Removes every unit with a negative database index; the others keep
  // their order.
  void RemoveUserUnits();
  // Adds one user unit: FALSE for a unit that is not valid as a user unit;
  // an identical held unit is reused (unit takes its database index);
  // otherwise unit gets the index count | 0x80000000 and a new run-time
  // identifier and a copy is appended. TRUE.
  BOOL AddUserUnit(CUnit& unit);
  // The database index of the first held unit equal to unit in name, type,
  // system, offset, factor and flags (exact comparison); 0 for none.
  int IsSameUnit(const CUnit& unit);

  // ---- listing and look-up ----

  // Copies, in list order, every unit whose type and system equal nType and
  // nSystem, and unless bExact also those that match with 0 as a wildcard;
  // the output is emptied first unless bAppend. TRUE.
  BOOL GetUnits(CUnitArray& aUnits, int nType, int nSystem, BOOL bAppend, BOOL bExact) const;
  // Adds the units of GetUnits to the combo box, name as text and run-time
  // identifier as item data; the combo box is emptied first unless bAppend.
  // On the window side, like the other Fill functions: defined in core/ui.
  BOOL FillComboBox(CComboBox* pCombo, int nType, int nSystem, BOOL bAppend, BOOL bExact);
  // The first held unit with that database index and type (or run-time
  // identifier) copied into unit; FALSE with unit reset when there is none.
  BOOL GetUnit(CUnit& unit, int nDbIndex, int nType) const;
  BOOL GetUnitById(CUnit& unit, int nId) const;
  // The held units in list order.
  int GetCount() const { return static_cast<int>(m_aUnits.GetSize()); }
  const CUnit& GetAt(int nIndex) const { return m_aUnits[nIndex]; }

  // The code lists of a pressure reference (1 "abs.", 2 "gauge"), a flow
  // type (1 "volume", 2 "mass") and a flow norm (0 "operational", 4
  // "norm"): both codes in the order the combo boxes list them, each with
  // its English text. The one table of each list: the names below and the
  // combo boxes read it.
  struct CodeText {
    int nCode;
    const char* pszText;
    // The text in the user's language.
    CString Translated() const;
  };
  typedef CodeText CodeTexts[2];
  static const CodeTexts kPressureReferences;
  static const CodeTexts kFlowTypes;
  static const CodeTexts kFlowNorms;
  // The translated text of a code of those lists; "" for any other code.
  // The Fill functions (core/ui) empty the combo box and add the list's
  // texts in its order, with their codes as item data.
  static CString GetPressureReferenceName(int nReference);
  static BOOL FillPressureReferenceCombo(CComboBox* pCombo);
  static CString GetFlowTypeName(int nFlowType);
  static BOOL FillFlowTypeCombo(CComboBox* pCombo);
  static CString GetFlowNormName(int nFlowNorm);
  static BOOL FillFlowNormCombo(CComboBox* pCombo);

  // ---- conversions (pOut must not be NULL; *pOut is 0 first; FALSE,
  // logged, on failure) ----

  // value x factor + offset, plus 1.013 for a gauge pressure. Fails for
  // conversion flags other than 0.
  static BOOL ConvertToBase(double* pOut, double dValue, const CUnit& unit, int nReference);
  // (base - offset) / factor, the gauge offset 1.013 taken off a gauge
  // pressure first. Fails for flags other than 0 and for a factor of 0.
  static BOOL ConvertFromBase(double* pOut, double dBaseValue, const CUnit& unit, int nReference);
  // From one unit into another through the base units, without pressure
  // reference; volume flow to mass flow multiplies by the density (kg/l),
  // mass to volume divides by it (a density of 0 fails). Other pairs of
  // different types fail with the value in the source's base unit in *pOut.
  static BOOL Convert(double dValue, double* pOut, const CUnit& from, const CUnit& to, double dDensity);
  // The same with run-time identifiers, looked up in the singleton's list;
  // FALSE when one is not held.
  static BOOL ConvertToBaseById(double* pOut, double dValue, int nId, int nReference);
  static BOOL ConvertFromBaseById(double* pOut, double dBaseValue, int nId, int nReference);
  static BOOL ConvertById(double dValue, double* pOut, int nFromId, int nToId, double dDensity);

 private:
  // The held unit with that database index and type or run-time
  // identifier; NULL for none.
  const CUnit* FindUnit(int nDbIndex, int nType) const;
  const CUnit* FindUnitById(int nId) const;

  CTraceLogger m_log;
  CUnitArray m_aUnits;
  int m_nNextId;
};

typedef CSingletonDestroyer<CUnitManager> CUnitManagerDestroyer;
// The holder of the singleton, defined with the program's other globals.
extern CUnitManagerDestroyer g_UnitManagerDestroyer;
