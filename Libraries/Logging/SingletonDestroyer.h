// SingletonDestroyer.h - the static holder that deletes a singleton at exit.
//
// One holder per singleton class, defined as a static object of the program.
// The singleton registers itself with its holder when it is created (through
// T::SetDestroyer/SetInstance), and a holder built after the singleton takes
// over the instance that exists by then. At exit the holder deletes the
// instance through its virtual destructor and remembers that it is gone.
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
