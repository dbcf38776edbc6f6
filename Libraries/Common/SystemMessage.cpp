// SystemMessage.cpp - the system's text for an error code.
#include "SystemMessage.h"

#include "win/Kernel.h"

CString SystemErrorText(DWORD dwError) {
  // The buffer starts empty, so a failed FormatMessage leaves "" and the "error N" text below is
  // used instead.
  char buffer[512] = "";
  FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, dwError, 0, buffer, sizeof buffer,
                nullptr);
  CString text(buffer);
  text.TrimRight("\r\n");
  if (text.IsEmpty()) text.Format("error %lu", static_cast<unsigned long>(dwError));
  return text;
}
