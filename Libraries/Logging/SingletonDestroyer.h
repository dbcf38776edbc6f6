// SingletonDestroyer.h - the static holder that deletes a singleton at exit,
// and CSingletonSlot, the one place a singleton keeps its instance.
//
// One holder per singleton class, defined as a static object of the program.
// The singleton registers itself with its holder when it is created (through
// T::SetDestroyer/SetInstance), and a holder built after the singleton takes
// over the instance that exists by then. At exit the holder deletes the
// instance through its virtual destructor and remembers that it is gone.
// Used by the log manager, the memory database, the unit manager and the
// fluid catalogue. The skin manager keeps its instance in a slot too but has
// no holder: the application deletes it when it frees its language
// resources (CWinAppEx::FreeLanguageResources). Invariant: the slot's pointers are plain static storage,
// valid at any point of static start-up and exit.
#pragma once

#include "StdAfx.h"

template <class T>
class CSingletonDestroyer {
 public:
  explicit CSingletonDestroyer(T* pInstance = NULL) : m_bDestroyed(FALSE), m_pInstance(pInstance) {
    T::SetDestroyer(this);
  }
  ~CSingletonDestroyer() {
    T* p = m_pInstance;
    m_pInstance = NULL;
    delete p;  // the destructor calls SetInstance(NULL) and SetDestroyer(NULL)
    m_bDestroyed = TRUE;
    T::SetDestroyer(NULL);
  }
  void SetInstance(T* pInstance) { m_pInstance = pInstance; }
  T* GetInstance() const { return m_pInstance; }
  BOOL IsDestroyed() const { return m_bDestroyed; }

  CSingletonDestroyer(const CSingletonDestroyer&) = delete;
  CSingletonDestroyer& operator=(const CSingletonDestroyer&) = delete;

 private:
  BOOL m_bDestroyed;
  T* m_pInstance;
};

// The instance and holder pointers of a lazily created singleton T. T's
// GetInstance, SetDestroyer and destructor forward to Get (or GetOrStandIn),
// SetDestroyer and Release.
template <class T>
class CSingletonSlot {
 public:
  // The instance, made on first use and registered with the holder.
  static T* Get() {
    if (!s_pInstance) {
      s_pInstance = new T;
      if (s_pDestroyer) s_pDestroyer->SetInstance(s_pInstance);
    }
    return s_pInstance;
  }
  // The instance if there is one, without making it.
  static T* Find() { return s_pInstance; }
  // Like Get, but once the holder is gone at exit: a stand-in made once and
  // registered nowhere, instead of a new instance.
  static T* GetOrStandIn() {
    if (s_pInstance) return s_pInstance;
    if (s_bHolderGone) {
      if (!s_pStandIn) s_pStandIn = new T;
      return s_pStandIn;
    }
    return Get();
  }
  // Called by the holder: registers it (it takes over an existing
  // instance), or NULL from a holder that is gone.
  static void SetDestroyer(CSingletonDestroyer<T>* pDestroyer) {
    if (pDestroyer) {
      s_pDestroyer = pDestroyer;
      s_bHolderGone = false;
      if (s_pInstance && pDestroyer->GetInstance() != s_pInstance) pDestroyer->SetInstance(s_pInstance);
    } else if (s_pDestroyer) {
      s_pDestroyer = NULL;
      s_bHolderGone = true;
    }
  }
  // Called by the destructor of p: the slot and the holder forget it.
  static void Release(const T* p) {
    if (s_pInstance == p) {
      s_pInstance = NULL;
      if (s_pDestroyer && s_pDestroyer->GetInstance() == p) s_pDestroyer->SetInstance(NULL);
    }
    if (s_pStandIn == p) s_pStandIn = NULL;
  }

 private:
  static inline T* s_pInstance = NULL;
  static inline CSingletonDestroyer<T>* s_pDestroyer = NULL;
  static inline bool s_bHolderGone = false;
  static inline T* s_pStandIn = NULL;  // handed out after the holder is gone
};
