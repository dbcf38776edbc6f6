// ReportDraw_bench.cpp - drawing a three-page A4 report at 600 dpi.
//
// BM_BuildAndDrawReport is CReport::BuildPages and DrawPage of every page
// instance into one memory DC at 600 dpi (the bitmap made once, outside the
// loop): the template bench/data/three_pages.xml, whose multipage table of
// 60 rows (three columns, cell borders, a fill where the note is "high")
// spreads over three pages of 24 rows each, the last 12 of the third page
// empty (no text, no border), with texts, a picture and an HTML block.
//
// BM_QPainterFloor is the least drawing that gives the same pages, with
// QPainter straight into a QImage of the same size: every text the report
// shows (the HTML block as runs of one font and colour, not word by word;
// the empty cells left out) laid out once before timing into glyph runs,
// in the fonts at the pixel sizes the report gives them (a size in tenths
// of a millimetre is the cell height, not the em), clipped to their boxes where
// the report clips them; the same 60 bordered rows and 8 fills, the same
// picture at its proportions, the rule. Per round only the pixels are made:
// page fills, glyphs, lines, fills and the picture. The program's figure is
// read as a ratio to that floor; the bench states no absolute goal.
// BM_PageFillsOnly clears the three pages and nothing else.
//
// The floor draws the synthetic template, not the program's sizing report:
// the same kinds of element in the same proportions, without the sizing
// result a real report needs, and made by hand. The sizing report of a
// sized case, beside a floor recorded from its own drawing and checked
// pixel for pixel, is report/SizingReportDraw_bench.cpp.
#include <benchmark/benchmark.h>

#include "Report.h"

#include "win/BitmapSeams.h"
#include "win/TestSeams.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <cstdio>
#include <vector>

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

// The template's fonts as the report makes them at 600 dpi: a size in
// points is the em, a size in tenths of a millimetre the cell height
// (ascent + descent), the em then scaled to give that cell.
QFont PixelFont(const char* face, double emPx, bool bold = false, bool italic = false) {
  QFont f(QString::fromLatin1(face));
  f.setPixelSize(static_cast<int>(std::lround(emPx)));
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}
double PointsToPx(double pt) { return pt * kDpi / 72.0; }
double CellToEmPx(const char* face, double tenthMm) {
  const QFontMetricsF probe(PixelFont(face, 100));
  return tenthMm * kDpi / 254.0 * 100.0 / (probe.ascent() + probe.descent());
}

// One text laid out before timing: its glyph runs at their place on the
// page, drawn in one colour, clipped to a box or not.
struct LaidOutText {
  QList<QGlyphRun> runs;
  QColor colour;
  QRectF clip;  // empty: not clipped
};

// Lays text out in a box as the report does: one line unless wrap, each
// line under the last at the font's cell height, aligned in the box.
LaidOutText LayOut(const QFont& font, const QString& text, const QRectF& box, Qt::Alignment align, bool wrap,
                   QColor colour = Qt::black, bool clip = true) {
  LaidOutText out{{}, colour, clip ? box : QRectF()};
  QTextLayout layout(text, font);
  QTextOption option(align);
  option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
  layout.setTextOption(option);
  const QFontMetricsF fm(font);
  layout.beginLayout();
  double y = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(box.width());
    line.setPosition(QPointF(0, y));
    y += fm.ascent() + fm.descent();
  }
  layout.endLayout();
  out.runs = layout.glyphRuns();
  for (QGlyphRun& run : out.runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& point : positions) point += box.topLeft();
    run.setPositions(positions);
  }
  return out;
}

QRectF PxRect(double x, double y, double w, double h) { return QRectF(Px(x), Px(y), Px(w), Px(h)); }

// Registered first: in the default order it runs before the cases that draw
// through the platform, as the order check (reportlib.cmake) runs it.
void BM_QPainterFloor(benchmark::State& state) {
  // Fonts need the application object: the platform's, which the report
  // drawing uses as well (a second, other one would end the process).
  TestSeams::ProcessEvents();
  QImage& page = PageImage();
  const QImage logo(QStringLiteral(ZEL_BENCH_DATA_DIR "/logo.bmp"));
  // The template's four fonts at the sizes the report gives them.
  const QFont header = PixelFont("Arial", PointsToPx(17), true), standard = PixelFont("Arial", PointsToPx(10));
  const QFont bold = PixelFont("Arial", PointsToPx(10), true), italic = PixelFont("Arial", PointsToPx(10), false, true);
  const QFont tableText = PixelFont("Arial", CellToEmPx("Arial", 40));
  const QFont tableNumber = PixelFont("Courier New", CellToEmPx("Courier New", 40));

  // What every page shows beside the table, laid out once.
  std::vector<LaidOutText> fixed;
  fixed.push_back(LayOut(header, QStringLiteral("Sizing report"), PxRect(100, 100, 1900, 100), Qt::AlignLeft, false));
  fixed.push_back(LayOut(standard,
                         QStringLiteral("A text long enough to wrap over two lines of the box it sits in, as the "
                                        "report's introductions do, with a few more words to be sure."),
                         PxRect(100, 220, 1900, 200), Qt::AlignLeft, true));
  // The HTML block: its first line as runs of their own font and colour
  // side by side, its second line centred.
  struct Run {
    const char* text;
    const QFont* font;
    QColor colour;
  };
  const Run runs[] = {{"Results for ", &standard, Qt::black},
                      {"Case 17", &bold, Qt::black},
                      {": ", &standard, Qt::black},
                      {"flow", &italic, Qt::black},
                      {", ", &standard, Qt::black},
                      {"velocity", &standard, QColor(255, 0, 0)},
                      {" and pressure loss.", &standard, Qt::black}};
  double x = Px(100);
  for (const Run& run : runs) {
    const QString text = QString::fromLatin1(run.text);
    fixed.push_back(
        LayOut(*run.font, text, QRectF(x, Px(480), Px(1900), Px(100)), Qt::AlignLeft, false, run.colour, false));
    x += QFontMetricsF(*run.font).horizontalAdvance(text);
  }
  fixed.push_back(LayOut(standard, QStringLiteral("All values at operating conditions."), PxRect(100, 557, 1900, 100),
                         Qt::AlignHCenter, false));
  fixed.push_back(
      LayOut(standard, QStringLiteral("ZEL EMF 1.0.0"), PxRect(100, 2860, 1900, 50), Qt::AlignHCenter, false));

  // The table's 60 rows as Fill sets them (flow, velocity, note), 24 a
  // page: the texts laid out in their cells, the cells' borders and the
  // note's fill where it is "high". The third page's last 12 rows are
  // empty and the report draws neither text nor border there.
  constexpr int kRows = 60, kRowsPerPage = 24;
  const int widths[] = {500, 500, 900};
  std::vector<LaidOutText> cellTexts[3];
  std::vector<QRectF> borders[3], fills[3];
  for (int row = 0; row < kRows; ++row) {
    const int p = row / kRowsPerPage, top = 720 + (row % kRowsPerPage) * 45;
    const int r = row + 1;
    const bool high = r % 7 == 0;
    const QString texts[] = {QString::number(r * 1.25, 'f', 3), QString::number(r * 0.031, 'f', 3),
                             high ? QStringLiteral("high") : QStringLiteral("within range")};
    int left = 100;
    for (int c = 0; c < 3; ++c) {
      const QRectF cell = PxRect(left, top, widths[c], 45);
      borders[p].push_back(cell);
      if (c == 2 && high) fills[p].push_back(cell);
      cellTexts[p].push_back(LayOut(c < 2 ? tableNumber : tableText, texts[c],
                                    PxRect(left + 10, top, widths[c] - 15, 44), c < 2 ? Qt::AlignRight : Qt::AlignLeft,
                                    false));
      left += widths[c];
    }
  }

  const auto draw = [](QPainter& g, const LaidOutText& text) {
    g.setPen(text.colour);
    if (!text.clip.isEmpty()) g.setClipRect(text.clip);
    for (const QGlyphRun& run : text.runs) g.drawGlyphRun(QPointF(0, 0), run);
    if (!text.clip.isEmpty()) g.setClipping(false);
  };
  // The picture at its own proportions, at the right of its box; the
  // borders one tenth of a millimetre wide.
  const QRect logoBox(Px(1700), Px(240), Px(300), Px(100));
  const QPen border(Qt::black, kDpi / 254.0), rule(Qt::black, Px(2));
  for (auto _ : state) {
    for (int p = 0; p < 3; ++p) {
      QPainter g(&page);
      g.fillRect(page.rect(), Qt::white);
      g.drawImage(logoBox, logo);
      g.fillRect(QRect(Px(100), Px(450), Px(1900), Px(5)), QColor(0, 0, 128));
      for (const QRectF& cell : fills[p]) g.fillRect(cell, QColor(0xff, 0xe0, 0xe0));
      g.setPen(border);
      g.drawRects(borders[p].data(), static_cast<int>(borders[p].size()));
      g.setPen(rule);
      g.drawLine(Px(100), Px(2850), Px(2000), Px(2850));
      for (const LaidOutText& text : fixed) draw(g, text);
      for (const LaidOutText& text : cellTexts[p]) draw(g, text);
    }
    benchmark::DoNotOptimize(page.constBits());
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
