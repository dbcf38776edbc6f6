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
// The program runs in a scratch folder (InProgram.h).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/stat.h>

#include <string>

#include "InProgram.h"
#include "ReportExporterPdf.h"
#include "ResultData.h"
#include "ZELMIDApp.h"
#include "ZELMIDReport.h"
#include "ZELVORDlg.h"
#include "resource.h"
#include "win/TestSeams.h"

namespace {

using inprogram::ResultsPage;
using inprogram::SelectFirstRowAndDraw;
using inprogram::SelectResult;
using inprogram::SetCase;

void BM_EnterResultsPage(benchmark::State& state) {
  SetCase();
  for (auto _ : state) {
    ResultsPage().OnEnterPage();
    SelectFirstRowAndDraw();
  }
  if (g_ResultData.m_nSelectedItem < 0) state.SkipWithError("no result selected");
  state.counters["results"] = static_cast<double>(g_ResultData.GetSize());
  state.counters["listed"] = static_cast<double>(ResultsPage().m_DeviceList.GetItemCount());
}
BENCHMARK(BM_EnterResultsPage)->Unit(benchmark::kMillisecond);

void BM_SizingRun(benchmark::State& state) {
  SetCase();
  for (auto _ : state) ResultsPage().CalculateSizing();
}
BENCHMARK(BM_SizingRun)->Unit(benchmark::kMillisecond);

void BM_FillDeviceList(benchmark::State& state) {
  SetCase();
  ResultsPage().CalculateSizing();
  for (auto _ : state) {
    g_ResultData.m_nSelectedItem = -1;
    ResultsPage().FillDeviceList();
  }
}
BENCHMARK(BM_FillDeviceList)->Unit(benchmark::kMillisecond);

void BM_ShowGraph(benchmark::State& state) {
  SetCase();
  ResultsPage().OnEnterPage();
  SelectFirstRowAndDraw();
  const CResultItem item = g_ResultData[g_ResultData.m_nSelectedItem];
  for (auto _ : state) {
    ResultsPage().ShowGraph(item);
    ResultsPage().m_GraphView.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    TestSeams::ProcessEvents();
  }
  state.counters["points"] = static_cast<double>(item.m_arrPoints.GetSize());
}
BENCHMARK(BM_ShowGraph)->Unit(benchmark::kMillisecond);

void BM_SelectedResultToPdf(benchmark::State& state) {
  SelectResult();
  const CString strPath = (inprogram::ScratchFolder() + "/sizing.pdf").c_str();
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
  const std::string path = inprogram::ScratchFolder() + "/export.pdf";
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
    ResultsPage().m_GraphTab.SetCurSel(n % 3);
    ResultsPage().ShowGraph(item);
    ResultsPage().m_GraphView.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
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

}  // namespace
