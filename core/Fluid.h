// Fluid.h - CFluid, a fluid of the catalogue, and its two kinds CLiquid and
// CGas.
//
// In the data and sizing core. The fluid catalogue (CFluidManager)
// holds one record per fluid of the reference database that the
// select-fluid dialog offers; the records write and read themselves as the
// attributes of an XML element. The catalogue only ever loads liquids; the
// gas kind, with its molecular weight, exists beside it.
//
// Invariants: state and kind are 1 for a liquid and 2 for a gas once reset;
// a gas's molecular weight is written and read with '.' whatever the
// user's language.
#pragma once

#include "StdAfx.h"

class TiXmlElement;

// Aggregate states (m_nState) and record kinds (m_nType).
enum { FLUID_STATE_LIQUID = 1, FLUID_STATE_GAS = 2 };
enum { FLUID_TYPE_LIQUID = 1, FLUID_TYPE_GAS = 2 };

class CFluid {
 public:
  // A record in its reset state.
  CFluid();
  CFluid(const CFluid& other) = default;
  virtual ~CFluid();
  // Copies the six fields.
  CFluid& operator=(const CFluid& other);

  // State, kind and database index -1, empty texts, shown in lists.
  virtual void Reset();
  // State and kind are both at least 1.
  virtual BOOL IsValid() const;
  // Sets "State", "Type", "Name", "Formula", "DbIndex" and "HideInGui";
  // FALSE for a null element.
  virtual BOOL WriteXml(TiXmlElement* pElement) const;
  // Resets (through the kind's own Reset), then reads the attributes; a
  // missing one keeps the reset value. FALSE for a null element.
  virtual BOOL ReadXml(TiXmlElement* pElement);

  int m_nState;
  int m_nType;
  CString m_strName;
  CString m_strFormula;
  int m_nDbIndex;  // the fluid's row in Key_MDB_Master
  BOOL m_bHideInGui;
};

class CLiquid : public CFluid {
 public:
  CLiquid();
  // The base reset, then state and kind 1.
  void Reset() override;
};

class CGas : public CFluid {
 public:
  CGas();
  CGas(const CGas& other) = default;
  // Copies the base fields and the molecular weight.
  CGas& operator=(const CGas& other);

  // The base reset, then state and kind 2 and molecular weight 0.
  void Reset() override;
  // Also needs a molecular weight above 0.
  BOOL IsValid() const override;
  // Also "MolWeight", in the text of XmlDoubleToString ('.' as the
  // separator, at least six decimals); FALSE, with nothing set, for a
  // molecular weight that is not finite.
  BOOL WriteXml(TiXmlElement* pElement) const override;
  // Also "MolWeight" (0 when absent).
  BOOL ReadXml(TiXmlElement* pElement) override;

  double m_dMolWeight;
};
