// ApplicationServices.cpp - the slot of the application's services.
#include "ApplicationServices.h"

namespace {
// The single provider for the process, not owned; null until Install and again after its own
// Remove.
CApplicationServices* g_pServices = nullptr;
}  // namespace

// A provider that goes away clears the slot only while it is still the one installed, so the
// static calls never reach a destroyed object.
CApplicationServices::~CApplicationServices() { Remove(this); }

void CApplicationServices::Install(CApplicationServices* pServices) { g_pServices = pServices; }

void CApplicationServices::Remove(CApplicationServices* pServices) {
  // Comparing first lets a provider other than the installed one go without taking the current one
  // out.
  if (g_pServices == pServices) g_pServices = nullptr;
}

CApplicationServices* CApplicationServices::Current() { return g_pServices; }

CString CApplicationServices::Translate(const CString& strText, const CString& strLanguage) {
  // Each static service forwards to the installed provider and gives an empty CString without one.
  return g_pServices != nullptr ? g_pServices->TranslateText(strText, strLanguage) : CString();
}

CString CApplicationServices::ProgramDirectory() {
  return g_pServices != nullptr ? g_pServices->GetProgramDirectory() : CString();
}

CString CApplicationServices::ProgramVersion() {
  return g_pServices != nullptr ? g_pServices->GetProgramVersion() : CString();
}
