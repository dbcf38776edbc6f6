// ReportDraw_bench.cpp - drawing a three-page A4 report at 600 dpi.
//
// BM_BuildAndDrawReport is CReport::BuildPages and DrawPage of every page
// instance into one memory DC at 600 dpi (the bitmap made once, outside the
// loop): the template bench/data/three_pages.xml, whose multipage table of
// 60 rows (three columns, cell borders, a fill where the note is "high")
// spreads over three pages of 24, 24 and 12 rows, with texts, a picture
// and an HTML block. BM_QPainterFloor is the least drawing for the same
// pages with QPainter straight into a QImage of the same size: the page
// fills, the same texts in the same fonts (the variables' values, made once
// outside the loop), the HTML block's bold, italic and red runs side by
// side, the same 60 rows with their borders and their 8 conditional fills,
// the same picture file, the rule and the footer: what any drawing layer
// over Qt has to do for this outcome. The program's figure is read as a
// ratio to that floor; the bench states no absolute goal. BM_PageFillsOnly
// clears the three pages and nothing else.
#include <benchmark/benchmark.h>

#include "Report.h"

#include "win/BitmapSeams.h"
#include "win/TestSeams.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>

namespace {

constexpr int kDpi = 600;
int Px(int units) { return static_cast<int>(units * kDpi / 254.0 + 0.5); }
constexpr double kWarmUpSeconds = 0.5;

// One A4 page raster at 600 dpi for the QPainter cases, made and touched
// once.
QImage& PageImage() {
  static QImage* page = [] {
    auto* image = new QImage(Px(2100), Px(2970), QImage::Format_ARGB32_Premultiplied);
    image->setDotsPerMeterX(kDpi * 10000 / 254);
    image->setDotsPerMeterY(kDpi * 10000 / 254);
    image->fill(Qt::white);
    return image;
  }();
  return *page;
}

void Fill(CReport& report) {
  report.SetVariable("TITLE", "Sizing report");
  report.SetVariable("INTRO",
                     "A text long enough to wrap over two lines of the box it sits in, as the report's "
                     "introductions do, with a few more words to be sure.");
  report.SetVariable("CASE", "Case 17");
  report.SetVariable("APP_NAME", "ZEL EMF");
  report.SetVariable("CALC_PROG_VERSION", "1.0.0");
  char name[64], value[64];
  for (int r = 1; r <= 60; ++r) {
    std::snprintf(name, sizeof name, "R.flow.%d", r);
    std::snprintf(value, sizeof value, "%.3f", r * 1.25);
    report.SetVariable(name, value);
    std::snprintf(name, sizeof name, "R.velocity.%d", r);
    std::snprintf(value, sizeof value, "%.3f", r * 0.031);
    report.SetVariable(name, value);
    std::snprintf(name, sizeof name, "R.note.%d", r);
    report.SetVariable(name, r % 7 == 0 ? "high" : "within range");
  }
}

// Registered first: in the default order it runs before the cases that draw
// through the platform, as the order check (reportlib.cmake) runs it.
void BM_QPainterFloor(benchmark::State& state) {
  // Fonts need the application object: the platform's, which the report
  // drawing uses as well (a second, other one would end the process).
  TestSeams::ProcessEvents();
  QImage& page = PageImage();
  const QImage logo(QStringLiteral(ZEL_BENCH_DATA_DIR "/logo.bmp"));
  auto font = [](const char* face, double pt, bool bold) {
    QFont f(QString::fromLatin1(face));
    f.setPointSizeF(pt);
    f.setBold(bold);
    return f;
  };
  const QFont header = font("Arial", 17, true), standard = font("Arial", 10, false);
  QFont bold = standard, italic = standard;
  bold.setBold(true);
  italic.setItalic(true);
  const QFont tableText = font("Arial", 4.0 / 0.3528, false), tableNumber = font("Courier New", 4.0 / 0.3528, false);
  // The table's cells as Fill sets them: flow, velocity and note of each row.
  constexpr int kRows = 60, kRowsPerPage = 24;
  QString cells[kRows][3];
  bool high[kRows];
  for (int r = 1; r <= kRows; ++r) {
    cells[r - 1][0] = QString::number(r * 1.25, 'f', 3);
    cells[r - 1][1] = QString::number(r * 0.031, 'f', 3);
    high[r - 1] = r % 7 == 0;
    cells[r - 1][2] = high[r - 1] ? QStringLiteral("high") : QStringLiteral("within range");
  }
  // The HTML block's first line as runs of their own font and colour.
  struct Run {
    QString text;
    const QFont* font;
    QColor colour;
  };
  const Run runs[] = {{QStringLiteral("Results for "), &standard, Qt::black},
                      {QStringLiteral("Case 17"), &bold, Qt::black},
                      {QStringLiteral(": "), &standard, Qt::black},
                      {QStringLiteral("flow"), &italic, Qt::black},
                      {QStringLiteral(", "), &standard, Qt::black},
                      {QStringLiteral("velocity"), &standard, QColor(255, 0, 0)},
                      {QStringLiteral(" and pressure loss."), &standard, Qt::black}};
  for (auto _ : state) {
    for (int p = 0; p < 3; ++p) {
      QPainter g(&page);
      g.fillRect(page.rect(), Qt::white);
      g.setPen(Qt::black);
      g.setFont(header);
      g.drawText(QRect(Px(100), Px(100), Px(1900), Px(100)), Qt::AlignLeft, QStringLiteral("Sizing report"));
      g.setFont(standard);
      g.drawText(QRect(Px(100), Px(220), Px(1900), Px(200)), Qt::TextWordWrap,
                 QStringLiteral("A text long enough to wrap over two lines of the box it sits in, as the report's "
                                "introductions do, with a few more words to be sure."));
      g.drawImage(QRect(Px(1460), Px(240), Px(540), Px(100)), logo);
      g.fillRect(QRect(Px(100), Px(450), Px(1900), Px(5)), QColor(0, 0, 128));
      int x = Px(100);
      for (const Run& run : runs) {
        g.setFont(*run.font);
        g.setPen(run.colour);
        g.drawText(QPoint(x, Px(480) + QFontMetrics(*run.font).ascent()), run.text);
        x += QFontMetrics(*run.font).horizontalAdvance(run.text);
      }
      g.setPen(Qt::black);
      g.setFont(standard);
      g.drawText(QRect(Px(100), Px(530), Px(1900), Px(100)), Qt::AlignHCenter,
                 QStringLiteral("All values at operating conditions."));
      g.setPen(QPen(Qt::black, 1));
      for (int i = 0; i < kRowsPerPage && p * kRowsPerPage + i < kRows; ++i) {
        const int row = p * kRowsPerPage + i;
        const int top = Px(720 + i * 45), h = Px(45);
        int left = Px(100);
        const int widths[] = {500, 500, 900};
        for (int c = 0; c < 3; ++c) {
          const QRect cell(left, top, Px(widths[c]), h);
          if (c == 2 && high[row]) g.fillRect(cell, QColor(0xff, 0xe0, 0xe0));
          g.drawRect(cell);
          g.setFont(c < 2 ? tableNumber : tableText);
          g.drawText(cell.adjusted(Px(10), 0, -Px(5), 0), c < 2 ? Qt::AlignRight : Qt::AlignLeft, cells[row][c]);
          left += Px(widths[c]);
        }
      }
      g.setPen(QPen(Qt::black, Px(2)));
      g.drawLine(Px(100), Px(2850), Px(2000), Px(2850));
      g.setFont(standard);
      g.drawText(QRect(Px(100), Px(2860), Px(1900), Px(50)), Qt::AlignHCenter, QStringLiteral("ZEL EMF 1.0.0"));
    }
  }
}
BENCHMARK(BM_QPainterFloor)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);

void BM_BuildAndDrawReport(benchmark::State& state) {
  CReport report;
  if (!report.LoadFromFile(ZEL_BENCH_DATA_DIR "/three_pages.xml")) {
    state.SkipWithError("the benchmark template does not load");
    return;
  }
  Fill(report);
  CDC dc;
  dc.Attach(TestSeams::CreateMemoryDCWithResolution(kDpi, kDpi));
  CBitmap bitmap;
  bitmap.Attach(CreateCompatibleBitmap(dc, Px(2100), Px(2970)));
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.PatBlt(0, 0, Px(2100), Px(2970), WHITENESS);  // the raster made and touched before timing
  int pages = 0;
  for (auto _ : state) {
    report.BuildPages();
    pages = report.GetPageCount();
    for (int i = 0; i < pages; ++i) report.DrawPage(&dc, i, nullptr, 1.0, FALSE);
  }
  state.counters["pages"] = pages;
  dc.SelectObject(old);
  dc.DeleteDC();
}
BENCHMARK(BM_BuildAndDrawReport)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);

// Only clearing the three pages white: what any 600 dpi raster of A4 costs
// before a single element is drawn.
void BM_PageFillsOnly(benchmark::State& state) {
  QImage& page = PageImage();
  for (auto _ : state) {
    for (int p = 0; p < 3; ++p) {
      QPainter g(&page);
      g.fillRect(page.rect(), Qt::white);
    }
    benchmark::DoNotOptimize(page.constBits());
  }
}
BENCHMARK(BM_PageFillsOnly)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);

}  // namespace
