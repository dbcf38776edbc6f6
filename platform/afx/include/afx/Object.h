// Object.h - CObject and the run-time class records of the framework:
// CRuntimeClass, DECLARE_DYNAMIC / IMPLEMENT_DYNAMIC, DECLARE_DYNCREATE /
// IMPLEMENT_DYNCREATE, RUNTIME_CLASS, IsKindOf and DYNAMIC_DOWNCAST.
//
// In platform/afx (implemented in platform/afx/MessageDispatch.cpp). Used by the window classes (CWnd and its
// family report their class records) and by every class of the system that
// declares dynamic class information (qnBaseDialog, qnToolBar,
// CDataComboBox). Invariant: a class record names its base record, so
// IsKindOf walks the chain up to CObject; the records are constant data,
// initialised before any constructor runs.
#pragma once

#include "win/Types.h"

class CObject;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF: not serialisable
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;

  // A new object of the class; NULL for a class without dynamic creation.
  CObject* CreateObject() const;
  // TRUE when this record is pBaseClass or derives from it.
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;

  static const CRuntimeClass classCObject;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)             \
 public:                                        \
  static const CRuntimeClass class##class_name; \
  CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                       \
  const CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), wSchema, \
                                                       pfnNew, RUNTIME_CLASS(base_class_name)};                    \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)         \
  CObject* class_name::CreateObject() { return new class_name; } \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// The object as class_name*, or NULL when it is not of that class.
#define DYNAMIC_DOWNCAST(class_name, object) \
  (((object) != nullptr && (object)->IsKindOf(RUNTIME_CLASS(class_name))) ? static_cast<class_name*>(object) : nullptr)
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
