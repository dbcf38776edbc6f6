// FluidManager.h - CFluidManager, the fluid catalogue.
//
// In the data and sizing core. A singleton that loads, from the
// in-memory reference database, the electrically conductive liquids with
// their names and chemical formulas in one language. The start-up loads it
// once in the user's language ordered by name; the select-fluid dialog
// loads it again ordered by name or by formula.
//
// Invariants: the manager owns its records (deleted when removed and when
// the manager goes); pointers handed out by GetFluidsOfType are valid only
// until the next load; every load replaces the whole catalogue.
#pragma once

#include "StdAfx.h"

#include "Fluid.h"
#include "SingletonDestroyer.h"
#include "TraceLogger.h"

class CComboBox;

typedef CArray<CFluid*, CFluid*> CFluidPtrArray;

class CFluidManager {
 public:
  // The singleton, created on first use and deleted at exit by its holder.
  static CFluidManager* GetInstance();
  // Called by the holder: registers it (NULL from a holder that is gone).
  static void SetDestroyer(CSingletonDestroyer<CFluidManager>* pDestroyer);

  // An empty catalogue; takes the channel "CFluidManager".
  CFluidManager();
  // Deletes the records.
  virtual ~CFluidManager();

  CFluidManager(const CFluidManager&) = delete;
  CFluidManager& operator=(const CFluidManager&) = delete;

  // Replaces the catalogue with the conductive liquids of the language
  // (code in any case: "de", "EN"), ordered by name or else by formula.
  // FALSE (logged, catalogue empty) without a database or when the query
  // cannot be opened; an unknown language gives an empty catalogue and TRUE.
  BOOL LoadFluids(const CString& strLanguage, BOOL bOrderByName);
  // Deletes every record.
  void RemoveAll();
  // Pointers to the records of that kind in catalogue order (the output is
  // emptied first unless bAppend); the manager keeps them. TRUE.
  BOOL GetFluidsOfType(CFluidPtrArray& aFluids, int nKind, BOOL bAppend) const;
  // Adds the shown records of that kind to the combo box, name as text and
  // database identifier as item data (emptied first unless bAppend). TRUE.
  // On the window side: defined in core/ui, which the program links.
  BOOL FillComboBox(CComboBox* pCombo, int nKind, BOOL bAppend) const;
  // Copies the first record with that database identifier into pFluid with
  // CopyFluid; FALSE for a null output or when there is none.
  BOOL GetFluidByDbIndex(CFluid* pFluid, int nDbIndex) const;
  // The number of records and one of them, in catalogue order.
  int GetCount() const { return static_cast<int>(m_aFluids.GetSize()); }
  const CFluid* GetAt(int nIndex) const { return m_aFluids[nIndex]; }

  // A new CLiquid for kind 1, a new CGas for 2, NULL otherwise; the caller
  // owns it.
  static CFluid* CreateFluid(int nKind);
  // Copies every field (the molecular weight too between gases); FALSE for
  // a null record, different kinds or a kind other than 1 or 2 (the target
  // is then unchanged).
  static BOOL CopyFluid(const CFluid* pSource, CFluid* pTarget);

 private:
  CTraceLogger m_log;
  CFluidPtrArray m_aFluids;
};

typedef CSingletonDestroyer<CFluidManager> CFluidManagerDestroyer;
// The holder of the singleton, the first global object of the program.
extern CFluidManagerDestroyer g_FluidManagerDestroyer;
