// SizingReportDraw_bench.cpp - the program's sizing report drawn at 600 dpi
// page by page, beside the least drawing that gives the same pages.
//
// The report is the one the print and PDF commands make for a sized case
// (InProgram.h: water at 20 degC, 2 bar, 10 m3/h, the first result of the
// results page selected, English): the sizing template (RCDATA
// IDR_SIZING_REPORT) with the four graphs of the result in place of their
// markers and every variable filled, loaded once before timing as the
// commands load it (CZELMIDApp::LoadReport). Three A4 pages of 4961 x 7016
// pixels: 236 text items (1,860 glyphs), 1,041 lines, 8 polylines, 3 fills
// and the logo.
//
// BM_BuildAndDrawSizingReport, the program: CReport::BuildPages, then every
// page instance cleared white (PatBlt) and drawn (DrawPage) into one memory
// DC at 600 dpi, the DC and its bitmap made once.
//
// BM_SizingReportFloor, the floor: the same three pages with bare QPainter
// into a QImage of the same size, one painter kept active (as the DC keeps
// its own): per page the page cleared white and what the report's drawing
// puts on it, nothing else. What it puts there was recorded once before
// timing: the report drawn through the same memory DC onto a recording
// paint device (TestSeams::DrawMemoryDCThrough, PageRecording.h), which
// keeps every text item (text, font, colour, origin, clip), line, fill,
// polyline and picture with the painter state it is drawn in. The texts are
// laid out once into glyph runs, pen-less rectangles become fills, and a
// state is set only where it differs from what the painter holds; per round
// only the pixels are made. Its counters say what the pages hold (fills
// count the three page clears).
//
// BM_FloorGivesTheSamePages, not a timing but the floor's check: each page
// drawn by the program (cleared, DrawPage; its bitmap's pixels read through
// TestSeams::BitmapPixels) and by the floor, and the two compared pixel by
// pixel. It fails (an error) when more than one pixel in 100,000 of a page
// differs, or any channel by more than 64. Its counters: the pixels
// compared, how many differ, the largest difference of a channel; none of
// the 104,419,128 pixels differed where this was written, also in the
// sanitizer build. BM_SizingPageFillsOnly: only the three page clears, the
// part of both above that no drawing layer can shorten.
//
// The figure is BM_BuildAndDrawSizingReport / BM_SizingReportFloor, both
// medians of --benchmark_repetitions=5 pinned with taskset -c N: 1.015 in
// callgrind instructions per round (886M against 873M), but 0.91 to 0.99
// in wall time (112-146 ms against 121-157 ms in several runs): in wall
// time this floor is beaten, so it is a floor in instructions only. Four
// fifths of either side is the toolkit filling the outlines of glyphs
// larger than its glyph cache takes (64 pixels; 10 pt is 83 at 600 dpi).
// The floor's extra time is not its text: drawn with drawText from the
// recorded font instead of glyph runs it is as slow. A profile puts it in
// one of the toolkit's pixel loops (built without symbols here), which the
// floor runs about twice as long as the program for the same pixels; what
// it draws more there was not found. The bench states no absolute goal.
#include <benchmark/benchmark.h>

#include "InProgram.h"
#include "PageRecording.h"
#include "ReportPage.h"
#include "ResultData.h"
#include "ZELMIDApp.h"
#include "ZELMIDReport.h"
#include "resource.h"
#include "win/BitmapSeams.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDpi = 600;
int Px(int tenthMm) { return static_cast<int>(tenthMm * kDpi / 254.0 + 0.5); }
// What the check allows between the program's page and the floor's: the
// same drawing gives the same pixels (none differed where this was
// written), so no more than a rounding of antialiasing at a few edges:
// one pixel in 100,000 of a page (348 of A4 at 600 dpi), by a quarter of a
// channel's range at the most.
constexpr long long kMostDifferingPixelsPer100k = 1;
constexpr int kLargestDifference = 64;

// The sized case's report, the 600 dpi memory DC with a bitmap of a page,
// the pages recorded and prepared for the floor, and the floor's page.
struct SizingReport {
  CZELMIDReport report;
  CDC dc;
  CBitmap bitmap;
  CBitmap* oldBitmap = nullptr;
  QSize size;
  std::vector<pagerecording::Page> pages;
  QImage floorPage;
  std::unique_ptr<QPainter> floorPainter;  // active on floorPage throughout, as the DC's own is on its bitmap
  std::string error;

  ~SizingReport() {
    floorPainter.reset();
    if (dc.GetSafeHdc() != nullptr) {
      dc.SelectObject(oldBitmap);
      dc.DeleteDC();
    }
  }

  // Page i as the program draws it: cleared, then DrawPage.
  void DrawProgramPage(int i) {
    dc.PatBlt(0, 0, size.width(), size.height(), WHITENESS);
    report.DrawPage(&dc, i, nullptr, 1.0, FALSE);
  }
  // Page i as the floor draws it (cleared, then what the report put on it).
  void DrawFloorPage(int i) { pagerecording::Replay(*floorPainter, pages[static_cast<size_t>(i)]); }
};

bool Load(SizingReport& s) {
  inprogram::SelectResult();
  if (g_ResultData.m_nSelectedItem < 0) {
    s.error = "no result selected";
    return false;
  }
  if (!theApp.LoadReport(IDR_SIZING_REPORT, g_ResultData[g_ResultData.m_nSelectedItem], s.report)) {
    s.error = "the sizing report does not load";
    return false;
  }
  s.report.BuildPages();
  if (s.report.GetPageCount() == 0) {
    s.error = "the sizing report has no pages";
    return false;
  }
  const CReportPage* first = s.report.m_pages[0];
  s.size = QSize(Px(first->m_width), Px(first->m_height));
  s.dc.Attach(TestSeams::CreateMemoryDCWithResolution(kDpi, kDpi));
  s.bitmap.Attach(CreateCompatibleBitmap(s.dc, s.size.width(), s.size.height()));
  s.oldBitmap = s.dc.SelectObject(&s.bitmap);
  s.dc.PatBlt(0, 0, s.size.width(), s.size.height(), WHITENESS);  // the raster made and touched
  s.floorPage = QImage(s.size, QImage::Format_ARGB32_Premultiplied);
  s.floorPage.fill(Qt::white);

  // Every page drawn once through the same DC onto the recording device.
  pagerecording::RecordingDevice device(s.size);
  QPainter painter(&device);
  TestSeams::DrawMemoryDCThrough(s.dc, &painter);
  for (int i = 0; i < s.report.GetPageCount(); ++i) {
    if (i > 0) device.NewPage();
    s.report.DrawPage(&s.dc, i, nullptr, 1.0, FALSE);
  }
  TestSeams::DrawMemoryDCThrough(s.dc, nullptr);
  painter.end();
  s.pages = device.TakePages();
  pagerecording::Prepare(s.pages, &s.floorPage, Qt::white);
  s.floorPainter = std::make_unique<QPainter>(&s.floorPage);
  return true;
}

SizingReport& Report() {
  static SizingReport* report = [] {
    auto* s = new SizingReport;
    if (!Load(*s) && s->error.empty()) s->error = "the sizing report does not load";
    return s;
  }();
  return *report;
}

void BM_BuildAndDrawSizingReport(benchmark::State& state) {
  SizingReport& s = Report();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  for (auto _ : state) {
    s.report.BuildPages();
    for (int i = 0; i < s.report.GetPageCount(); ++i) s.DrawProgramPage(i);
  }
  state.counters["pages"] = s.report.GetPageCount();
}
BENCHMARK(BM_BuildAndDrawSizingReport)->Unit(benchmark::kMillisecond);

void BM_SizingReportFloor(benchmark::State& state) {
  SizingReport& s = Report();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  for (auto _ : state) {
    for (int i = 0; i < static_cast<int>(s.pages.size()); ++i) s.DrawFloorPage(i);
    benchmark::DoNotOptimize(s.floorPage.constBits());
  }
  const pagerecording::Census all = pagerecording::Count(s.pages);
  state.counters["pages"] = static_cast<double>(s.pages.size());
  state.counters["texts"] = all.texts;
  state.counters["glyphs"] = all.glyphs;
  state.counters["lines"] = all.lines;
  state.counters["rects"] = all.rects;
  state.counters["fills"] = all.fills;
  state.counters["polys"] = all.polygons;
  state.counters["images"] = all.images;
  state.counters["paths"] = all.paths;
  state.counters["states"] = all.states;
}
BENCHMARK(BM_SizingReportFloor)->Unit(benchmark::kMillisecond);

void BM_FloorGivesTheSamePages(benchmark::State& state) {
  SizingReport& s = Report();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  pagerecording::PixelDifference all;
  std::string failure;
  for (auto _ : state) {
    s.report.BuildPages();
    if (static_cast<size_t>(s.report.GetPageCount()) != s.pages.size()) failure = "the page counts differ";
    for (int i = 0; i < s.report.GetPageCount() && failure.empty(); ++i) {
      s.DrawProgramPage(i);
      s.DrawFloorPage(i);
      const QImage* program = TestSeams::BitmapPixels(s.bitmap);
      if (program == nullptr) {
        failure = "the program's page has no pixels";
        break;
      }
      const pagerecording::PixelDifference d = pagerecording::Compare(*program, s.floorPage);
      all.pixels += d.pixels;
      all.differing += d.differing;
      all.largest = std::max(all.largest, d.largest);
      if (d.differing * 100000 > d.pixels * kMostDifferingPixelsPer100k || d.largest > kLargestDifference)
        failure = "page " + std::to_string(i + 1) + ": " + std::to_string(d.differing) + " pixels differ, by up to " +
                  std::to_string(d.largest);
    }
  }
  state.counters["pixels"] = static_cast<double>(all.pixels);
  state.counters["differing"] = static_cast<double>(all.differing);
  state.counters["largest"] = all.largest;
  if (!failure.empty()) state.SkipWithError(failure.c_str());
}
BENCHMARK(BM_FloorGivesTheSamePages)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SizingPageFillsOnly(benchmark::State& state) {
  SizingReport& s = Report();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  // The floor's painter, in the state a page's clear leaves (none of it
  // changes what the floor's replay expects: each page's clear sets it).
  QPainter& g = *s.floorPainter;
  g.setClipping(false);
  g.resetTransform();
  g.setCompositionMode(QPainter::CompositionMode_SourceOver);
  g.setOpacity(1.0);
  for (auto _ : state) {
    for (size_t i = 0; i < s.pages.size(); ++i) g.fillRect(s.floorPage.rect(), Qt::white);
    benchmark::DoNotOptimize(s.floorPage.constBits());
  }
}
BENCHMARK(BM_SizingPageFillsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
