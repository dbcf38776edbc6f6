// Singleton_p.h - CSingletonSlot, the instance and holder pointers of a
// lazily created singleton of the core (the unit manager, the fluid
// catalogue).
//
// Private to the core. The slot creates the instance on first use and
// registers it with the singleton's CSingletonDestroyer holder (a static
// object of the program, which deletes it at exit); a holder built after
// the instance takes it over. Invariant: both pointers are plain static
// storage, valid at any point of static start-up and exit.
#pragma once

#include "SingletonDestroyer.h"

template <class T>
class CSingletonSlot {
 public:
  static T* Get() {
    if (!s_pInstance) {
      s_pInstance = new T;
      if (s_pDestroyer) s_pDestroyer->SetInstance(s_pInstance);
    }
    return s_pInstance;
  }
  // Called by the holder: registers it (NULL from a holder that is gone).
  static void SetDestroyer(CSingletonDestroyer<T>* pDestroyer) {
    s_pDestroyer = pDestroyer;
    if (pDestroyer && s_pInstance && pDestroyer->GetInstance() != s_pInstance) pDestroyer->SetInstance(s_pInstance);
  }
  // Called by the destructor of p: the slot forgets it.
  static void Release(const T* p) {
    if (s_pInstance != p) return;
    s_pInstance = NULL;
    if (s_pDestroyer) s_pDestroyer->SetInstance(NULL);
  }

 private:
  static inline T* s_pInstance = NULL;
  static inline CSingletonDestroyer<T>* s_pDestroyer = NULL;
};
