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
// heap the page keeps per tab change or row selected (below).
//
// The program runs in a scratch folder (InProgram.h).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InProgram.h"
#include "PageResults.h"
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

// The heap the results page keeps per action: 4,000 actions, each a click
// on the next graph tab or on another row of the device list, in turn (up
// to six of the rows the list shows without scrolling); each shows a
// graph: the graph document, the view and the value table. The heap in use
// (glibc's mallinfo2, the main arena, where the user-interface thread
// allocates) is read after the first 1,000 actions and then after every
// 300 more, each time with the same tab and row shown (the heap differs
// from graph to graph). "bytes_per_action" is the growth per action over
// those of the ten steps in which the heap did not shrink, an error above
// 8: what the page keeps must not grow with use. Steps that shrink are
// left out because the toolkit frees its caches on timers, after so much
// time rather than so many actions: one such release of some 40 KB inside
// the window would hide a steady growth in the plain difference, which is
// given as "plain_bytes_per_action".
void BM_ResultsPageHeapPerAction(benchmark::State& state) {
  SelectResult();
  CPageResults& page = ResultsPage();
  // At most six rows: every 300 actions then end on the same tab and row.
  const int nRows = std::min({6, page.m_DeviceList.GetCountPerPage(), page.m_DeviceList.GetItemCount()});
  if (nRows < 2) {
    state.SkipWithError("fewer than two rows listed");
    return;
  }
  const auto click = [](CWnd& wnd, const RECT& r) {
    TestSeams::ClickAt(wnd.m_hWnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  };
  bool bClicked = true;
  const auto action = [&](int n) {
    RECT r = {};
    if (n % 2 == 0) {
      bClicked = page.m_GraphTab.GetItemRect((n / 2) % 3, &r) && bClicked;
      click(page.m_GraphTab, r);
    } else {
      bClicked = page.m_DeviceList.GetItemRect((n / 2) % nRows, &r, LVIR_LABEL) && bClicked;
      click(page.m_DeviceList, r);
    }
    page.m_GraphView.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    TestSeams::ProcessEvents();
  };
  constexpr int kWarmUp = 1000, kActions = 3000, kStep = 300;
  constexpr double kBound = 8.0;
  std::vector<double> heap;  // after 1,000 actions, then after every step
  for (auto _ : state) {
    for (int n = 0; n < kWarmUp; ++n) action(n);
    heap.push_back(static_cast<double>(mallinfo2().uordblks));
    for (int n = kWarmUp; n < kWarmUp + kActions; ++n) {
      action(n);
      if ((n + 1 - kWarmUp) % kStep == 0) heap.push_back(static_cast<double>(mallinfo2().uordblks));
    }
  }
  // The steps in which the heap did not shrink: no cache was released.
  double grown = 0;
  int nGrowing = 0;
  for (size_t i = 1; i < heap.size(); ++i) {
    if (heap[i] < heap[i - 1]) continue;
    grown += heap[i] - heap[i - 1];
    ++nGrowing;
  }
  const double perAction = nGrowing > 0 ? grown / nGrowing / kStep : 0.0;
  state.counters["heap_at_1000"] = heap.front();
  state.counters["heap_at_4000"] = heap.back();
  state.counters["plain_bytes_per_action"] = (heap.back() - heap.front()) / kActions;
  if (!bClicked) state.SkipWithError("a tab or a row was not there to click");
  // The last clicks were on the tab and the row of the last two actions.
  const int nLast = kWarmUp + kActions - 1;
  if (page.m_GraphTab.GetCurSel() != (nLast - 1) / 2 % 3) state.SkipWithError("the clicks change no tab");
  if (static_cast<DWORD_PTR>(g_ResultData.m_nSelectedItem) != page.m_DeviceList.GetItemData(nLast / 2 % nRows))
    state.SkipWithError("the clicks select no row");
  state.counters["bytes_per_action"] = perAction;
  state.counters["rows"] = nRows;
  if (perAction > kBound) state.SkipWithError("the heap grows by more than 8 bytes per action after the first 1,000");
}
BENCHMARK(BM_ResultsPageHeapPerAction)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
