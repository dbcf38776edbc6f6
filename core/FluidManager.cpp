// FluidManager.cpp - the fluid catalogue: the singleton, the catalogue
// query and the record helpers.
#include "FluidManager.h"

#include "DynamicRecordSetSqlite.h"
#include "MemoryDatabase.h"
#include "SingletonDestroyer.h"
#include "TraceLog.h"

namespace {
// The conductive rows of Mas_MDB_Conductivity (English, German) and the
// liquid rows of Mas_MDB_Aggregate (English, German, French).
const int kConductiveEn = 1;
const int kConductiveDe = 3;
const int kLiquidEn = 3;
const int kLiquidDe = 6;
const int kLiquidFr = 7;

// The language goes in as an SQL text literal with its quotes doubled, so
// that no code can change what the query does.
const char kFluidQuery[] =
    "SELECT Key_MDB_Master.ID AS Id, Mas_MDB_Medium.Description AS FluidName, Key_MDB_Master.Chem_Formel AS "
    "FluidFormula FROM Key_MDB_Master, Mas_Language, Mas_MDB_Medium WHERE Mas_Language.ID=Key_MDB_Master.FK_Language "
    "AND Mas_Language.Description='%s' AND (Key_MDB_Master.FK_Conductivity=%d OR Key_MDB_Master.FK_Conductivity=%d) "
    "AND Key_MDB_Master.FK_Medium=Mas_MDB_Medium.ID AND (Key_MDB_Master.FK_Aggregate=%d OR "
    "Key_MDB_Master.FK_Aggregate=%d OR Key_MDB_Master.FK_Aggregate=%d) ORDER BY %s";
}  // namespace

CFluidManager* CFluidManager::GetInstance() { return CSingletonSlot<CFluidManager>::Get(); }

void CFluidManager::SetDestroyer(CSingletonDestroyer<CFluidManager>* pDestroyer) {
  CSingletonSlot<CFluidManager>::SetDestroyer(pDestroyer);
}

CFluidManager::CFluidManager() : m_log(CTraceLog::GetInstance()->GetLogger("CFluidManager", TRACELEVEL_PARENT)) {}

CFluidManager::~CFluidManager() {
  RemoveAll();
  CSingletonSlot<CFluidManager>::Release(this);
}

BOOL CFluidManager::LoadFluids(const CString& strLanguage, BOOL bOrderByName) {
  RemoveAll();
  sqlite3* pDb = CMemoryDatabase::GetInstance()->GetHandle();
  if (!pDb) {
    TRACE_LOCATION(m_log).Error("no database connection");
    return FALSE;
  }
  CString strCode = strLanguage;
  strCode.MakeUpper();  // the language table holds "DE", "EN", "FR"
  CString strSql;
  strSql.Format(kFluidQuery, (LPCTSTR)DoubleSqlChar(strCode, '\''), kConductiveEn, kConductiveDe, kLiquidEn, kLiquidDe,
                kLiquidFr, bOrderByName ? "Mas_MDB_Medium.Description" : "Key_MDB_Master.Chem_Formel");

  CDynamicRecordSetSqlite rs;
  if (!rs.Open(pDb, strSql)) {
    TRACE_LOCATION(m_log).Error("could not load fluid list from '%s'", (LPCTSTR)strSql);
    return FALSE;
  }
  while (rs.MoveNext()) {
    CLiquid* pLiquid = new CLiquid;
    pLiquid->Reset();
    pLiquid->m_nDbIndex = rs.GetLong("Id");
    pLiquid->m_nState = FLUID_STATE_LIQUID;
    pLiquid->m_strName = rs.GetString("FluidName");
    pLiquid->m_strFormula = rs.GetString("FluidFormula");
    // The query has no such column: every loaded fluid is shown.
    pLiquid->m_bHideInGui = rs.GetBool("HideInGui");
    if (pLiquid->IsValid())
      m_aFluids.Add(pLiquid);
    else
      delete pLiquid;
  }
  rs.Close();
  return TRUE;
}

void CFluidManager::RemoveAll() {
  for (INT_PTR i = 0; i < m_aFluids.GetSize(); ++i) delete m_aFluids[i];
  m_aFluids.RemoveAll();
}

BOOL CFluidManager::GetFluidsOfType(CFluidPtrArray& aFluids, int nKind, BOOL bAppend) const {
  if (!bAppend) aFluids.RemoveAll();
  for (INT_PTR i = 0; i < m_aFluids.GetSize(); ++i)
    if (m_aFluids[i]->m_nType == nKind) aFluids.Add(m_aFluids[i]);
  return TRUE;
}

BOOL CFluidManager::GetFluidByDbIndex(CFluid* pFluid, int nDbIndex) const {
  if (!pFluid) return FALSE;
  for (INT_PTR i = 0; i < m_aFluids.GetSize(); ++i)
    if (m_aFluids[i]->m_nDbIndex == nDbIndex) return CopyFluid(m_aFluids[i], pFluid);
  return FALSE;
}

CFluid* CFluidManager::CreateFluid(int nKind) {
  switch (nKind) {
    case FLUID_TYPE_LIQUID: return new CLiquid;
    case FLUID_TYPE_GAS: return new CGas;
    default: return NULL;
  }
}

BOOL CFluidManager::CopyFluid(const CFluid* pSource, CFluid* pTarget) {
  if (!pSource || !pTarget || pSource->m_nType != pTarget->m_nType) return FALSE;
  if (pSource->m_nType != FLUID_TYPE_LIQUID && pSource->m_nType != FLUID_TYPE_GAS) return FALSE;
  const CGas* pSourceGas = dynamic_cast<const CGas*>(pSource);
  CGas* pTargetGas = dynamic_cast<CGas*>(pTarget);
  if (pSourceGas && pTargetGas)
    *pTargetGas = *pSourceGas;
  else
    *pTarget = *pSource;
  return TRUE;
}
