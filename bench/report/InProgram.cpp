// InProgram.cpp - the harness of the benchmarks inside the program
// (InProgram.h) and their main().
#include "InProgram.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "PhysicalData.h"
#include "ResultData.h"
#include "ScratchDir.h"
#include "UnitManager.h"
#include "ZELMIDApp.h"
#include "ZELVORDlg.h"
#include "afx/WinApp.h"
#include "win/TestSeams.h"

namespace inprogram {
namespace {

// The scratch folder, read from ZEL_BENCH_COPY only in the copy that runs the benchmarks; the
// first process leaves it empty.
std::string g_strDir;
// Kept so that the modal-dialog handler, a lambda without captures, can hand the command line to
// benchmark::Initialize.
int g_argc = 0;
char** g_argv = nullptr;

// Clears the value, takes its unit from the unit manager for the given database index and type,
// then stores the number both in that unit and converted to the base unit, with no pressure
// reference.
void SetValue(CUnitValue& value, int nDbIndex, int nType, double dValue) {
  value.Reset();
  CUnitManager::GetInstance()->GetUnit(value, nDbIndex, nType);
  value.m_dValue = dValue;
  CUnitManager::ConvertToBase(&value.m_dBaseValue, dValue, value, PRESSURE_REFERENCE_NONE);
}

}  // namespace

const std::string& ScratchFolder() { return g_strDir; }

void SetCase() {
  SetValue(g_PhysicalData.m_temperature, UNIT_DB_TEMPERATURE_CELSIUS, UNIT_TYPE_TEMPERATURE, 20.0);
  SetValue(g_PhysicalData.m_pressure, UNIT_DB_PRESSURE_BAR, UNIT_TYPE_PRESSURE, 2.0);
  SetValue(g_PhysicalData.m_density, UNIT_DB_DENSITY_KG_L, UNIT_TYPE_DENSITY, 1.0);
  SetValue(g_PhysicalData.m_viscosity, UNIT_DB_VISCOSITY_MPAS, UNIT_TYPE_VISCOSITY, 1.0);
  SetValue(g_PhysicalData.m_flow, UNIT_DB_VOLUME_FLOW_M3_H, UNIT_TYPE_VOLUME_FLOW, 10.0);
  g_bResultsLoadedFromFile = 0;
  // The fluid page shows the case, as after typing it: a command reads the
  // page back into the case before it reports.
  if (theApp.m_pMainDlg != nullptr) theApp.m_pMainDlg->m_PageFluid.OnEnterPage();
}

CPageResults& ResultsPage() { return theApp.m_pMainDlg->m_PageResults; }

void SelectFirstRowAndDraw() {
  ResultsPage().m_DeviceList.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ResultsPage().m_GraphView.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  TestSeams::ProcessEvents();
}

void SelectResult() {
  SetCase();
  ResultsPage().OnEnterPage();
  SelectFirstRowAndDraw();
}

int Main(int argc, char** argv) {
  g_argc = argc;
  g_argv = argv;
  // ZEL_BENCH_COPY tells the two runs apart: unset, this process copies itself into a scratch
  // folder, runs the copy and returns its exit code; set, this is the copy, which runs the
  // program.
  if (std::getenv("ZEL_BENCH_COPY") == nullptr) {
    // Runs a copy of this binary, named as the program, in a scratch folder.
    testutil::ScratchDir dir;
    const std::string copy = dir.file("ZEL-EMF");
    testutil::WriteFile(copy, testutil::ReadFile("/proc/self/exe"));
    chmod(copy.c_str(), 0755);
    // Set before fork so that the copy inherits it and finds its folder there.
    setenv("ZEL_BENCH_COPY", dir.path().c_str(), 1);
    const pid_t pid = fork();
    if (pid == 0) {
      argv[0] = const_cast<char*>(copy.c_str());
      execv(copy.c_str(), argv);
      // Reached only if execv failed; _exit ends the child without unwinding, so the scratch
      // folder object's destructor runs only in the parent.
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A copy ended by a signal reports 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  }
  g_strDir = std::getenv("ZEL_BENCH_COPY");
  // The last argument 0 keeps a platform already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TestSeams::SetDesktopSize(1024, 768);
  // Called for every modal dialog; only the main dialog's loop runs the benchmarks, and ending it
  // with IDCANCEL lets AfxWinMain return.
  TestSeams::SetModalDialogHandler([](CWnd* pDialog) {
    if (pDialog != static_cast<CWnd*>(theApp.m_pMainDlg)) return;
    benchmark::Initialize(&g_argc, g_argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theApp.m_pMainDlg->EndDialog(IDCANCEL);
  });
  // The program gets only its name, so the benchmark flags never reach its own command line.
  char* programArgs[] = {g_argv[0], nullptr};
  AfxWinMain(1, programArgs);
  return 0;
}

}  // namespace inprogram

int main(int argc, char** argv) { return inprogram::Main(argc, argv); }
