// Main.cpp - the program's entry: hands over to the framework, which runs
// the application object theApp (InitInstance, then ExitInstance) and
// returns its exit code.
#include "StdAfx.h"

#include "afx/WinApp.h"

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
