// ResultsReport_bench.cpp - the results page and the sizing report inside
// the running program (water at 20 degC, 2 bar, 10 m3/h), measured in the
// main dialog's modal loop as the user's commands run them.
//
// BM_EnterResultsPage: entering the results page (sizing run, filtered
// device list filled, first row selected, value table and first graph
// drawn); goal under 40 ms. Its steps: BM_SizingRun, BM_FillDeviceList
// (list and selection without the sizing) and BM_ShowGraph (graph document,
// its temporary file, the report loaded, the view drawn, the value table).
// BM_SelectedResultToPdf: from the selected result to the sizing report PDF
// written (template copy with four graphs, variables, pages, export); goal
// under 60 ms. Its steps: BM_LoadSizingReport (template, graphs, load,
// variables) and BM_BuildAndExportPdf. BM_ResultsPageHeapPerAction: the
// heap the page keeps per graph shown (below).
//
// The program starts in a scratch folder (its settings file and log stay
// there); the benchmarks run once its main dialog is up, then it ends.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "MIDCalculator.h"
#include "PhysicalData.h"
#include "ReportExporterPdf.h"
#include "ResultData.h"
#include "ScratchDir.h"
#include "UnitManager.h"
#include "ZELMIDApp.h"
#include "ZELMIDReport.h"
#include "ZELVORDlg.h"
#include "afx/WinApp.h"
#include "resource.h"
#include "win/TestSeams.h"

namespace {

std::string g_strDir;

void SetValue(CUnitValue& value, int nDbIndex, int nType, double dValue) {
  value.Reset();
  CUnitManager::GetInstance()->GetUnit(value, nDbIndex, nType);
  value.m_dValue = dValue;
  CUnitManager::ConvertToBase(&value.m_dBaseValue, dValue, value, PRESSURE_REFERENCE_NONE);
}

void SetCase() {
  SetValue(g_PhysicalData.m_temperature, UNIT_DB_TEMPERATURE_CELSIUS, UNIT_TYPE_TEMPERATURE, 20.0);
  SetValue(g_PhysicalData.m_pressure, UNIT_DB_PRESSURE_BAR, UNIT_TYPE_PRESSURE, 2.0);
  SetValue(g_PhysicalData.m_density, UNIT_DB_DENSITY_KG_L, UNIT_TYPE_DENSITY, 1.0);
  SetValue(g_PhysicalData.m_viscosity, UNIT_DB_VISCOSITY_MPAS, UNIT_TYPE_VISCOSITY, 1.0);
  SetValue(g_PhysicalData.m_flow, UNIT_DB_VOLUME_FLOW_M3_H, UNIT_TYPE_VOLUME_FLOW, 10.0);
  g_bResultsLoadedFromFile = 0;
}

CPageResults& Page() { return theApp.m_pMainDlg->m_PageResults; }

// The first row selected as a click does, and everything painted.
void SelectFirstRowAndDraw() {
  Page().m_DeviceList.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  Page().m_GraphView.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  TestSeams::ProcessEvents();
}

void BM_EnterResultsPage(benchmark::State& state) {
  SetCase();
  for (auto _ : state) {
    Page().OnEnterPage();
    SelectFirstRowAndDraw();
  }
  if (g_ResultData.m_nSelectedItem < 0) state.SkipWithError("no result selected");
  state.counters["results"] = static_cast<double>(g_ResultData.GetSize());
  state.counters["listed"] = static_cast<double>(Page().m_DeviceList.GetItemCount());
}
BENCHMARK(BM_EnterResultsPage)->Unit(benchmark::kMillisecond);

void BM_SizingRun(benchmark::State& state) {
  SetCase();
  for (auto _ : state) Page().CalculateSizing();
}
BENCHMARK(BM_SizingRun)->Unit(benchmark::kMillisecond);

void BM_FillDeviceList(benchmark::State& state) {
  SetCase();
  Page().CalculateSizing();
  for (auto _ : state) {
    g_ResultData.m_nSelectedItem = -1;
    Page().FillDeviceList();
  }
}
BENCHMARK(BM_FillDeviceList)->Unit(benchmark::kMillisecond);

void BM_ShowGraph(benchmark::State& state) {
  SetCase();
  Page().OnEnterPage();
  SelectFirstRowAndDraw();
  const CResultItem item = g_ResultData[g_ResultData.m_nSelectedItem];
  for (auto _ : state) {
    Page().ShowGraph(item);
    Page().m_GraphView.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    TestSeams::ProcessEvents();
  }
  state.counters["points"] = static_cast<double>(item.m_arrPoints.GetSize());
}
BENCHMARK(BM_ShowGraph)->Unit(benchmark::kMillisecond);

void SelectResult() {
  SetCase();
  Page().OnEnterPage();
  SelectFirstRowAndDraw();
}

void BM_SelectedResultToPdf(benchmark::State& state) {
  SelectResult();
  const CString strPath = (g_strDir + "/sizing.pdf").c_str();
  for (auto _ : state)
    if (!theApp.OutputReport(IDR_SIZING_REPORT, FALSE, TRUE, strPath)) state.SkipWithError("export failed");
  struct stat st = {};
  stat(strPath, &st);
  state.counters["bytes"] = static_cast<double>(st.st_size);
}
BENCHMARK(BM_SelectedResultToPdf)->Unit(benchmark::kMillisecond);

void BM_LoadSizingReport(benchmark::State& state) {
  SelectResult();
  const CResultItem item = g_ResultData[g_ResultData.m_nSelectedItem];
  for (auto _ : state) {
    CZELMIDReport report;
    theApp.LoadReport(IDR_SIZING_REPORT, item, report);
  }
}
BENCHMARK(BM_LoadSizingReport)->Unit(benchmark::kMillisecond);

void BM_BuildAndExportPdf(benchmark::State& state) {
  SelectResult();
  CZELMIDReport report;
  theApp.LoadReport(IDR_SIZING_REPORT, g_ResultData[g_ResultData.m_nSelectedItem], report);
  const std::string path = g_strDir + "/export.pdf";
  for (auto _ : state) {
    report.BuildPages();
    CReportExporterPdf exporter;
    exporter.Export(&report, path.c_str(), TRUE);
  }
  state.counters["pages"] = static_cast<double>(report.GetPageCount());
}
BENCHMARK(BM_BuildAndExportPdf)->Unit(benchmark::kMillisecond);

// The heap the results page keeps per graph shown: 2,200 graphs shown
// in turn on the three tabs (each as a tab change shows it: the graph
// document, the view and the value table), the heap in use (glibc's
// mallinfo2, the main arena, where the user-interface thread allocates)
// read after the first 200 and after the last; "bytes_per_action" is the
// growth between them over the 2,000 actions, the goal under 8.
void BM_ResultsPageHeapPerAction(benchmark::State& state) {
  SelectResult();
  const CResultItem item = g_ResultData[g_ResultData.m_nSelectedItem];
  const auto action = [&](int n) {
    Page().m_GraphTab.SetCurSel(n % 3);
    Page().ShowGraph(item);
    Page().m_GraphView.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    TestSeams::ProcessEvents();
  };
  constexpr int kWarmUp = 200, kActions = 2000;
  double growth = 0;
  for (auto _ : state) {
    for (int n = 0; n < kWarmUp; ++n) action(n);
    const size_t before = mallinfo2().uordblks;
    for (int n = 0; n < kActions; ++n) action(n);
    growth = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
  }
  state.counters["bytes_per_action"] = growth / kActions;
}
BENCHMARK(BM_ResultsPageHeapPerAction)->Unit(benchmark::kMillisecond)->Iterations(1);

int g_argc = 0;
char** g_argv = nullptr;
}  // namespace

int main(int argc, char** argv) {
  g_argc = argc;
  g_argv = argv;
  if (std::getenv("ZEL_BENCH_COPY") == nullptr) {
    // Runs a copy of this binary, named as the program, in a scratch folder.
    testutil::ScratchDir dir;
    const std::string copy = dir.file("ZEL-EMF");
    testutil::WriteFile(copy, testutil::ReadFile("/proc/self/exe"));
    chmod(copy.c_str(), 0755);
    setenv("ZEL_BENCH_COPY", dir.path().c_str(), 1);
    const pid_t pid = fork();
    if (pid == 0) {
      argv[0] = const_cast<char*>(copy.c_str());
      execv(copy.c_str(), argv);
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  }
  g_strDir = std::getenv("ZEL_BENCH_COPY");
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TestSeams::SetDesktopSize(1024, 768);
  TestSeams::SetModalDialogHandler([](CWnd* pDialog) {
    if (pDialog != static_cast<CWnd*>(theApp.m_pMainDlg)) return;
    benchmark::Initialize(&g_argc, g_argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theApp.m_pMainDlg->EndDialog(IDCANCEL);
  });
  char* programArgs[] = {g_argv[0], nullptr};
  AfxWinMain(1, programArgs);
  return 0;
}
