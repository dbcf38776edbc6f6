// fuzz_printer.cpp - libFuzzer target: the print queue's answers (its
// default paper by name and size, the printable margins, the resolutions it
// lists and its own) taken the way a printer DC takes them: the printer's
// defaults, the program's settings merged over them, the page layout and
// resolution, the settings' paper fields and the device caps the report
// printing measures pages with. The input: the paper's name up to the first
// line feed, then little-endian fields (width and height in 0.01 pt, three
// bytes each, up to 3276.7 mm; margins left, top, right, bottom in 0.1 pt; the size match
// policy; the printer's resolution; a count and the listed resolutions; the
// orientation and print quality of the settings). Checked: the printable
// area lies on the sheet (when the margins leave one), a turned sheet is the
// upright one turned, and a paper written into the settings reads back as
// that paper.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QPainter>
#include <QPdfWriter>

#include "GdiObjects_p.h"
#include "Printer_p.h"

namespace {

void Fail(const char* what, int a = 0, int b = 0) {
  std::fprintf(stderr, "printer: %s (%d, %d)\n", what, a, b);
  std::abort();
}

struct Reader {
  const uint8_t* p;
  size_t n;
  unsigned Take(int bytes) {
    unsigned v = 0;
    for (int i = 0; i < bytes; ++i) {
      v |= static_cast<unsigned>(n > 0 ? *p : 0) << (8 * i);
      if (n > 0) ++p, --n;
    }
    return v;
  }
};

struct Caps {
  int horzRes, vertRes, width, height, offsetX, offsetY, dpi;
};

Caps CapsOf(const QPageLayout& layout, int dpi) {
  HDC h = zel::NewDC(HDC__::kDevice);
  h->printing = true;
  h->printer.reset(new zel::PrinterDevice);
  h->printer->layout = layout;
  h->printer->dpi = dpi;
  Caps c = {GetDeviceCaps(h, HORZRES),        GetDeviceCaps(h, VERTRES),         GetDeviceCaps(h, PHYSICALWIDTH),
            GetDeviceCaps(h, PHYSICALHEIGHT), GetDeviceCaps(h, PHYSICALOFFSETX), GetDeviceCaps(h, PHYSICALOFFSETY),
            GetDeviceCaps(h, LOGPIXELSX)};
  DeleteDC(h);
  return c;
}

// Margins that overlap (wider together than the sheet) leave no printable
// area to check beyond where it starts.
void CheckOnSheet(const Caps& c, bool marginsFit) {
  if (c.dpi <= 0) Fail("no resolution", c.dpi);
  if (c.offsetX < 0 || c.offsetY < 0) Fail("the printable area starts off the sheet", c.offsetX, c.offsetY);
  if (!marginsFit) return;
  if (c.horzRes < 0 || c.vertRes < 0) Fail("a printable area of negative size", c.horzRes, c.vertRes);
  if (c.offsetX + c.horzRes > c.width + 1 || c.offsetY + c.vertRes > c.height + 1)
    Fail("the printable area reaches beyond the sheet", c.offsetX + c.horzRes, c.width);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool offscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), zel::EnsureGuiApplication(), true);
  (void)offscreen;
  size_t nameLength = 0;
  while (nameLength < size && nameLength < 64 && data[nameLength] != '\n') ++nameLength;
  const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(nameLength));
  Reader r{data + nameLength, size - nameLength};
  r.Take(1);  // the line feed
  // Papers of any size up to about 59 m (0.01 pt steps): sides longer than
  // the settings' short paper fields hold (rolls) are held at their limit.
  const double width = r.Take(3) / 100.0, height = r.Take(3) / 100.0;
  zel::QueueAnswers answers;
  const double left = r.Take(2) / 10.0, top = r.Take(2) / 10.0, right = r.Take(2) / 10.0, bottom = r.Take(2) / 10.0;
  answers.margins = QMarginsF(left, top, right, bottom);
  const QPageSize::SizeMatchPolicy policy = static_cast<QPageSize::SizeMatchPolicy>(r.Take(1) % 3);
  answers.page = QPageSize(QSizeF(width, height), QPageSize::Point, name, policy);
  answers.resolution = static_cast<int>(r.Take(2));
  for (unsigned count = r.Take(1) % 8; count > 0; --count) answers.resolutions.append(static_cast<int>(r.Take(2)));

  // The printer's defaults: its default paper, else A4.
  DEVMODE dm = {};
  dm.dmSize = sizeof(DEVMODE);
  dm.dmFields = DM_ORIENTATION | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION | DM_COLLATE;
  dm.dmOrientation = DMORIENT_PORTRAIT;
  dm.dmCopies = 1;
  zel::SetPaper(&dm, answers.page.isValid() ? answers.page : QPageSize(QPageSize::A4));
  // The program's settings over them.
  if (r.Take(1) & 1) dm.dmOrientation = DMORIENT_LANDSCAPE;
  dm.dmPrintQuality = static_cast<short>(static_cast<int>(r.Take(2)) - 0x100);
  // A page without a size (which the toolkit counts as valid) is no answer
  // the layout is made of.
  if (!answers.page.isValid() || answers.page.size(QPageSize::Point).isEmpty()) return 0;

  QPageLayout layout;
  int dpi = 0;
  zel::LayoutFromAnswers(answers, dm, &layout, &dpi);
  const Caps caps = CapsOf(layout, dpi);
  const QSizeF sheet = answers.page.size(QPageSize::Point);
  CheckOnSheet(caps, left + right <= sheet.width() && top + bottom <= sheet.height());
  if (dm.dmOrientation == DMORIENT_LANDSCAPE) {
    DEVMODE upright = dm;
    upright.dmOrientation = DMORIENT_PORTRAIT;
    QPageLayout portrait;
    int portraitDpi = 0;
    zel::LayoutFromAnswers(answers, upright, &portrait, &portraitDpi);
    const Caps p = CapsOf(portrait, portraitDpi);
    if (caps.width != p.height || caps.height != p.width) Fail("a turned sheet of another size", caps.width, p.height);
    if (caps.horzRes != p.vertRes || caps.vertRes != p.horzRes)
      Fail("a turned printable area of another size", caps.horzRes, p.vertRes);
  }
  // The paper the DC uses, written into the settings, reads back as that
  // paper: a paper of its own size to the fields' tenth of a millimetre, or
  // the standard paper it is to the whole point (the toolkit keeps papers in
  // whole points: the size and the standard's exact size each round to the
  // standard's points), never a standard paper merely near it.
  zel::SetPaper(&dm, layout.pageSize());
  const QSizeF wrote = layout.pageSize().size(QPageSize::Millimeter);
  const QPageSize readPaper = zel::PageSizeOf(dm, std::string());
  const QSizeF read = readPaper.size(QPageSize::Millimeter);
  if (wrote.width() < 0.1 || wrote.height() < 0.1) return 0;  // below what the fields can tell from none
  // Without a queue to ask, a side beyond the fields reads back at their limit.
  const double kFieldMm = SHRT_MAX / 10.0;
  const QSizeF held(std::min(wrote.width(), kFieldMm), std::min(wrote.height(), kFieldMm));
  // The fields' half tenth of a millimetre, and for a standard paper a
  // point of rounding.
  const double kPointMm = 25.4 / 72.0;
  const double tolerance = readPaper.id() == QPageSize::Custom ? 0.051 : kPointMm + 0.051;
  if (std::fabs(held.width() - read.width()) > tolerance || std::fabs(held.height() - read.height()) > tolerance)
    Fail("the settings' paper reads back as another paper", static_cast<int>(wrote.width() * 10),
         static_cast<int>(read.width() * 10));
  return 0;
}
