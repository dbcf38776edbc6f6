// Main.cpp - the program's entry. For now the program starts, logs its
// start-up and ends; the application object takes over here later.
#include "StdAfx.h"

#include "TraceLog.h"

int main() {
  CTraceLogger log = CTraceLog::GetInstance()->GetLogger("CZELMIDApp", TRACELEVEL_PARENT);
  log.Info("Starting application...");
  return 0;
}
