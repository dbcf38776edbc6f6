// PageRecording.cpp - recording what is painted on a page and drawing it
// again (PageRecording.h).
#include "PageRecording.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pagerecording {

// A region step compares only its region and a path step only its path; isRect and rect, set by
// Prepare, are left out.
bool ClipStep::operator==(const ClipStep& o) const {
  return op == o.op && isPath == o.isPath && transform == o.transform && (isPath ? path == o.path : region == o.region);
}

// replayClip is left out, so a state compares the same before and after Prepare.
bool PaintState::operator==(const PaintState& o) const {
  return pen == o.pen && brush == o.brush && brushOrigin == o.brushOrigin && transform == o.transform &&
         clipEnabled == o.clipEnabled && clip == o.clip && hints == o.hints && mode == o.mode && opacity == o.opacity &&
         background == o.background && backgroundMode == o.backgroundMode;
}

// Keeps the painter's state as it hands it over and every primitive with
// the state it is drawn in. All features: the painter emulates nothing and
// hands every call over as it was made.
class RecordingEngine : public QPaintEngine {
 public:
  // Starts with one page, so what is painted before any NewPage has a page, and Add can always use
  // m_pages.back().
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) { m_pages.emplace_back(); }

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }

  // Copies only the fields the painter marks dirty. The transform comes first so that a clip
  // dirtied in the same call is recorded in the new transform, and the enabled flag comes last so
  // that it overrides the true that Clip sets.
  void updateState(const QPaintEngineState& state) override {
    const DirtyFlags f = state.state();
    if (f & DirtyTransform) m_state.transform = state.transform();
    if (f & DirtyPen) m_state.pen = state.pen();
    if (f & DirtyBrush) m_state.brush = state.brush();
    if (f & DirtyBrushOrigin) m_state.brushOrigin = state.brushOrigin();
    if (f & DirtyBackground) m_state.background = state.backgroundBrush();
    if (f & DirtyBackgroundMode) m_state.backgroundMode = state.backgroundMode();
    if (f & DirtyHints) m_state.hints = state.renderHints();
    if (f & DirtyCompositionMode) m_state.mode = state.compositionMode();
    if (f & DirtyOpacity) m_state.opacity = state.opacity();
    if (f & DirtyClipRegion) Clip(state.clipOperation(), false, state.clipRegion(), QPainterPath());
    if (f & DirtyClipPath) Clip(state.clipOperation(), true, QRegion(), state.clipPath());
    if (f & DirtyClipEnabled) m_state.clipEnabled = state.isClipEnabled();
  }

  void drawRects(const QRectF* rects, int n) override {
    Primitive& p = Add(Primitive::kRects);
    p.rects.assign(rects, rects + n);
  }
  // The integer overloads store floating-point copies and set integer, so Prepare can restore the
  // whole-pixel values and Replay can call the same integer overload.
  void drawRects(const QRect* rects, int n) override {
    Primitive& p = Add(Primitive::kRects);
    p.integer = true;
    for (int i = 0; i < n; ++i) p.rects.emplace_back(rects[i]);
  }
  void drawLines(const QLineF* lines, int n) override {
    Primitive& p = Add(Primitive::kLines);
    p.lines.assign(lines, lines + n);
  }
  void drawLines(const QLine* lines, int n) override {
    Primitive& p = Add(Primitive::kLines);
    p.integer = true;
    for (int i = 0; i < n; ++i) p.lines.emplace_back(lines[i]);
  }
  void drawPoints(const QPointF* points, int n) override {
    Primitive& p = Add(Primitive::kPoints);
    p.points = QPolygonF(QList<QPointF>(points, points + n));
  }
  void drawPoints(const QPoint* points, int n) override {
    Primitive& p = Add(Primitive::kPoints);
    p.integer = true;
    for (int i = 0; i < n; ++i) p.points.append(QPointF(points[i]));
  }
  // PolylineMode is recorded as a polyline; any other mode is a polygon whose fill rule and
  // convexity Mode stores.
  void drawPolygon(const QPointF* points, int n, PolygonDrawMode mode) override {
    Primitive& p = Add(mode == PolylineMode ? Primitive::kPolyline : Primitive::kPolygon);
    p.points = QPolygonF(QList<QPointF>(points, points + n));
    Mode(p, mode);
  }
  void drawPolygon(const QPoint* points, int n, PolygonDrawMode mode) override {
    Primitive& p = Add(mode == PolylineMode ? Primitive::kPolyline : Primitive::kPolygon);
    p.integer = true;
    for (int i = 0; i < n; ++i) p.points.append(QPointF(points[i]));
    Mode(p, mode);
  }
  void drawEllipse(const QRectF& r) override { Add(Primitive::kEllipse).rects.push_back(r); }
  void drawEllipse(const QRect& r) override {
    Primitive& p = Add(Primitive::kEllipse);
    p.integer = true;
    p.rects.emplace_back(r);
  }
  void drawPath(const QPainterPath& path) override { Add(Primitive::kPath).path = path; }
  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
    Primitive& p = Add(Primitive::kPixmap);
    p.target = r;
    p.pixmap = pm;
    p.source = sr;
  }
  void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF& offset) override {
    Primitive& p = Add(Primitive::kTiled);
    p.target = r;
    p.pixmap = pm;
    // The offset is kept as the top-left of source, with an empty size.
    p.source = QRectF(offset, QSizeF());
  }
  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override {
    Primitive& p = Add(Primitive::kImage);
    p.target = r;
    p.image = image;
    p.source = sr;
    p.imageFlags = flags;
  }
  // Only the text, its font and the baseline start are kept; Prepare lays the text out again.
  void drawTextItem(const QPointF& origin, const QTextItem& item) override {
    Primitive& p = Add(Primitive::kText);
    p.origin = origin;
    p.text = item.text();
    p.font = item.font();
  }

  void NewPage() { m_pages.emplace_back(); }
  // Hands over every recorded page and starts a fresh empty one, so the device can record again;
  // the current painter state is kept.
  std::vector<Page> TakePages() {
    std::vector<Page> pages;
    pages.swap(m_pages);
    m_pages.emplace_back();
    return pages;
  }

 private:
  // NoClip drops every step and disables the clip; ReplaceClip drops the earlier steps before it
  // is appended; any other operation is appended. For example, Replace R1, Intersect R2 gives [R1,
  // R2], and a later Replace R3 gives [R3].
  void Clip(Qt::ClipOperation op, bool isPath, const QRegion& region, const QPainterPath& path) {
    if (op == Qt::NoClip) {
      m_state.clip.clear();
      m_state.clipEnabled = false;
      return;
    }
    if (op == Qt::ReplaceClip) m_state.clip.clear();
    ClipStep step;
    step.op = op;
    step.isPath = isPath;
    step.region = region;
    step.path = path;
    step.transform = m_state.transform;
    m_state.clip.push_back(step);
    m_state.clipEnabled = true;
  }
  // Only WindingMode gives the winding rule; odd-even otherwise. convex is set only for
  // ConvexMode.
  static void Mode(Primitive& p, PolygonDrawMode mode) {
    p.fillRule = mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill;
    p.convex = mode == ConvexMode;
  }
  // A new primitive on the current page, in the state of the moment (kept
  // once for a run of primitives in the same state).
  Primitive& Add(Primitive::Kind kind) {
    Page& page = m_pages.back();
    // A state is stored only when it differs from the page's last one: three rectangles drawn with
    // the same pen and brush share one state, each primitive holding index 0.
    if (page.states.empty() || !(page.states.back() == m_state)) page.states.push_back(m_state);
    page.primitives.emplace_back();
    Primitive& p = page.primitives.back();
    p.kind = kind;
    p.state = static_cast<int>(page.states.size()) - 1;
    return p;
  }

  PaintState m_state;
  std::vector<Page> m_pages;
};

// The 1x1 reference image supplies every metric other than the size.
RecordingDevice::RecordingDevice(QSize size)
    : m_size(size), m_reference(1, 1, QImage::Format_ARGB32_Premultiplied), m_engine(new RecordingEngine) {}
RecordingDevice::~RecordingDevice() = default;
QPaintEngine* RecordingDevice::paintEngine() const { return m_engine.get(); }
void RecordingDevice::NewPage() { m_engine->NewPage(); }
std::vector<Page> RecordingDevice::TakePages() { return m_engine->TakePages(); }

// The millimetre sizes come from the reference image's dots per metre: at 4000 dots per metre, 800
// pixels give 800 * 1000 / 4000 = 200 mm.
int RecordingDevice::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    case PdmWidthMM: return qRound(m_size.width() * 1000.0 / m_reference.dotsPerMeterX());
    case PdmHeightMM: return qRound(m_size.height() * 1000.0 / m_reference.dotsPerMeterY());
    case PdmNumColors: return m_reference.colorCount();
    case PdmDepth: return m_reference.depth();
    case PdmDpiX: return m_reference.logicalDpiX();
    case PdmDpiY: return m_reference.logicalDpiY();
    case PdmPhysicalDpiX: return m_reference.physicalDpiX();
    case PdmPhysicalDpiY: return m_reference.physicalDpiY();
    case PdmDevicePixelRatio: return 1;
    // With a pixel ratio of 1, the scaled ratio is the scale factor itself.
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
  }
  return QPaintDevice::metric(metric);
}

namespace {

// The text laid out on one line in its font, its baseline starting at the
// item's origin, as glyph runs with their places on the page.
QList<QGlyphRun> LayOut(const Primitive& p, const QPaintDevice* device) {
  // One line without wrapping, placed with its top at 0. If no valid line is made, the result is
  // empty and the text draws nothing.
  QTextLayout layout(p.text, p.font, device);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setPosition(QPointF(0, 0));
  layout.endLayout();
  if (!line.isValid()) return {};
  QList<QGlyphRun> runs = layout.glyphRuns();
  // Moves the line's top-left to the origin less the ascent, which puts the baseline on the
  // origin: origin (10, 50) with ascent 12 shifts every glyph by (10, 38).
  const QPointF shift = p.origin - QPointF(0, line.ascent());
  for (QGlyphRun& run : runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& point : positions) point += shift;
    run.setPositions(positions);
  }
  return runs;
}

// The clip with the region steps of one transform that follow each other
// intersected into one, and a path that is a rectangle set as one (the
// toolkit's fast clip); the first step replaces, the others intersect.
std::vector<ClipStep> ReplayClip(const std::vector<ClipStep>& clip) {
  // Consecutive region steps in one transform are intersected into one step. For example, [region
  // A in T, region B in T, path P in U] becomes [A∩B, P]; the first step then replaces and the
  // rest intersect, whatever operation the first step was recorded with.
  std::vector<ClipStep> out;
  for (const ClipStep& step : clip) {
    if (!out.empty() && !step.isPath && !out.back().isPath && out.back().transform == step.transform)
      out.back().region = out.back().region.intersected(step.region);
    else
      out.push_back(step);
  }
  for (size_t i = 0; i < out.size(); ++i) {
    ClipStep& step = out[i];
    step.op = i == 0 ? Qt::ReplaceClip : Qt::IntersectClip;
    // A path equal to its bounding rectangle with the same fill rule is marked isRect, so Apply
    // sets it with setClipRect.
    if (step.isPath) {
      QPainterPath rect;
      rect.addRect(step.path.boundingRect());
      rect.setFillRule(step.path.fillRule());
      step.isRect = rect == step.path;
      step.rect = step.path.boundingRect();
    }
  }
  return out;
}

// What a primitive's drawing reads of the painter's state.
unsigned Needs(const Primitive& p) {
  const unsigned common = kTransform | kClip | kHints | kMode | kOpacity;
  switch (p.kind) {
    case Primitive::kFill: return common | kBrushOrigin;  // the brush is the call's (fill)
    case Primitive::kText: return common | kPen;
    case Primitive::kImage:
    case Primitive::kPixmap:
    case Primitive::kTiled: return common;
    default: return common | kPen | kBrush | kBrushOrigin | kBackground | kBackgroundMode;
  }
}

// Returns a bit for each field that differs. Clip steps are compared only when the clip is
// enabled, so two disabled states with different steps count as equal.
unsigned Differences(const PaintState& a, const PaintState& b) {
  unsigned d = 0;
  if (!(a.pen == b.pen)) d |= kPen;
  if (!(a.brush == b.brush)) d |= kBrush;
  if (a.brushOrigin != b.brushOrigin) d |= kBrushOrigin;
  if (a.transform != b.transform) d |= kTransform;
  if (a.clipEnabled != b.clipEnabled || (a.clipEnabled && a.clip != b.clip)) d |= kClip;
  if (a.hints != b.hints) d |= kHints;
  if (a.mode != b.mode) d |= kMode;
  if (a.opacity != b.opacity) d |= kOpacity;
  if (!(a.background == b.background)) d |= kBackground;
  if (a.backgroundMode != b.backgroundMode) d |= kBackgroundMode;
  return d;
}

// The state of a painter just begun on a page.
PaintState FreshState() {
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  PaintState s;
  s.pen = painter.pen();
  s.brush = painter.brush();
  s.brushOrigin = painter.brushOrigin();
  s.transform = painter.worldTransform();
  s.hints = painter.renderHints();
  s.mode = painter.compositionMode();
  s.opacity = painter.opacity();
  s.background = painter.background();
  s.backgroundMode = painter.backgroundMode();
  return s;
}

// Copies only the fields named by the bits, keeping the enabled flag and the clip steps together.
void Copy(PaintState& to, const PaintState& from, unsigned fields) {
  if (fields & kPen) to.pen = from.pen;
  if (fields & kBrush) to.brush = from.brush;
  if (fields & kBrushOrigin) to.brushOrigin = from.brushOrigin;
  if (fields & kTransform) to.transform = from.transform;
  if (fields & kClip) {
    to.clipEnabled = from.clipEnabled;
    to.clip = from.clip;
  }
  if (fields & kHints) to.hints = from.hints;
  if (fields & kMode) to.mode = from.mode;
  if (fields & kOpacity) to.opacity = from.opacity;
  if (fields & kBackground) to.background = from.background;
  if (fields & kBackgroundMode) to.backgroundMode = from.backgroundMode;
}

}  // namespace

void Prepare(std::vector<Page>& pages, const QPaintDevice* device, const QColor& background) {
  const PaintState fresh = FreshState();
  for (Page& page : pages) {
    // The page cleared first, in a fresh painter's state: the clear sets
    // all of it, whatever the page before left (a dozen calls a page).
    page.states.push_back(fresh);
    Primitive clear;
    clear.kind = Primitive::kFill;
    clear.state = static_cast<int>(page.states.size()) - 1;
    clear.integer = true;
    clear.rects.emplace_back(QRect(0, 0, device->width(), device->height()));
    clear.fill = QBrush(background);
    // Set here because the loop below starts after the clear.
    clear.irects.push_back(clear.rects.front().toRect());
    // The clear sets every field, so each page's replay starts from a known painter, whatever the
    // page before left.
    clear.apply = kAllOfTheState;
    page.primitives.insert(page.primitives.begin(), clear);
    // Every state gets its reduced clip, the fresh one included.
    for (PaintState& state : page.states) state.replayClip = ReplayClip(state.clip);
    PaintState painter = fresh;  // what the replay's painter holds after the clear
    for (size_t i = 1; i < page.primitives.size(); ++i) {
      Primitive& p = page.primitives[i];
      const PaintState& state = page.states[static_cast<size_t>(p.state)];
      // A rectangle with no pen draws only its brush, so it becomes a fill carrying the state's
      // brush; its needs then shrink to the brush origin.
      if (p.kind == Primitive::kRects && state.pen.style() == Qt::NoPen) p.kind = Primitive::kFill;
      if (p.kind == Primitive::kFill) p.fill = state.brush;
      if (p.kind == Primitive::kText) p.runs = LayOut(p, device);
      // These rectangles, lines and points came from integers, so converting back gives the values
      // as given.
      if (p.integer) {
        for (const QRectF& r : p.rects) p.irects.push_back(r.toRect());
        for (const QLineF& l : p.lines) p.ilines.push_back(l.toLine());
        p.ipoints = p.points.toPolygon();
      }
      // Sets only what the primitive reads and the painter lacks. Example: if the tracked painter
      // holds pen P and an image's state has pen Q, the image sets no pen and P is still tracked,
      // so the next rectangle sets Q; Copy changes only the applied fields, so the tracking stays
      // true.
      p.apply = Differences(painter, state) & Needs(p);
      Copy(painter, state, p.apply);
    }
  }
}

// Rectangles, lines and fills count one each, each page's clear among the fills; text counts items
// and glyphs; points, ellipses and paths all count as paths.
Census Count(const std::vector<Page>& pages) {
  Census c;
  for (const Page& page : pages) {
    c.states += static_cast<int>(page.states.size());
    for (const Primitive& p : page.primitives) {
      switch (p.kind) {
        case Primitive::kText:
          ++c.texts;
          for (const QGlyphRun& run : p.runs) c.glyphs += static_cast<int>(run.glyphIndexes().size());
          break;
        case Primitive::kLines: c.lines += static_cast<int>(p.lines.size()); break;
        case Primitive::kRects: c.rects += static_cast<int>(p.rects.size()); break;
        case Primitive::kFill: c.fills += static_cast<int>(p.rects.size()); break;
        case Primitive::kPolygon:
        case Primitive::kPolyline: ++c.polygons; break;
        case Primitive::kImage:
        case Primitive::kPixmap:
        case Primitive::kTiled: ++c.images; break;
        default: ++c.paths; break;
      }
    }
  }
  return c;
}

namespace {

// The clip is replayed step by step, each in the transform it was recorded in, and the state's own
// transform is set again afterwards; setting the clip before the transform lets the clip steps
// change the transform first.
void Apply(QPainter& g, const PaintState& s, unsigned fields) {
  if (fields & kPen) g.setPen(s.pen);
  if (fields & kBrush) g.setBrush(s.brush);
  if (fields & kBrushOrigin) g.setBrushOrigin(s.brushOrigin);
  if (fields & kClip) {
    if (!s.clipEnabled) {
      g.setClipping(false);
    } else {
      for (const ClipStep& step : s.replayClip) {
        // The transform is set only when it differs.
        if (g.worldTransform() != step.transform) g.setWorldTransform(step.transform);
        if (step.isRect)
          g.setClipRect(step.rect, step.op);
        else if (step.isPath)
          g.setClipPath(step.path, step.op);
        else
          g.setClipRegion(step.region, step.op);
      }
      if (g.worldTransform() != s.transform) g.setWorldTransform(s.transform);
    }
  }
  if ((fields & kTransform) && g.worldTransform() != s.transform) g.setWorldTransform(s.transform);
  if (fields & kHints) {
    // First clears every hint the state lacks, then sets the ones it has, so the painter ends with
    // exactly the state's hints.
    g.setRenderHints(~s.hints, false);
    g.setRenderHints(s.hints, true);
  }
  if (fields & kMode) g.setCompositionMode(s.mode);
  if (fields & kOpacity) g.setOpacity(s.opacity);
  if (fields & kBackground) g.setBackground(s.background);
  if (fields & kBackgroundMode) g.setBackgroundMode(s.backgroundMode);
}

}  // namespace

// Sets the fields Prepare chose for each primitive, then draws it with the QPainter call matching
// its kind, using the integer overloads for whole-pixel input.
void Replay(QPainter& g, const Page& page) {
  for (const Primitive& p : page.primitives) {
    const PaintState& s = page.states[static_cast<size_t>(p.state)];
    if (p.apply != 0) Apply(g, s, p.apply);
    switch (p.kind) {
      case Primitive::kRects:
        if (p.integer)
          g.drawRects(p.irects.data(), static_cast<int>(p.irects.size()));
        else
          g.drawRects(p.rects.data(), static_cast<int>(p.rects.size()));
        break;
      case Primitive::kFill:
        if (p.integer)
          for (const QRect& r : p.irects) g.fillRect(r, p.fill);
        else
          for (const QRectF& r : p.rects) g.fillRect(r, p.fill);
        break;
      case Primitive::kLines:
        if (p.integer)
          g.drawLines(p.ilines.data(), static_cast<int>(p.ilines.size()));
        else
          g.drawLines(p.lines.data(), static_cast<int>(p.lines.size()));
        break;
      case Primitive::kPoints:
        if (p.integer)
          g.drawPoints(p.ipoints);
        else
          g.drawPoints(p.points);
        break;
      case Primitive::kPolygon:
        if (p.integer && p.convex)
          g.drawConvexPolygon(p.ipoints);
        else if (p.integer)
          g.drawPolygon(p.ipoints, p.fillRule);
        else if (p.convex)
          g.drawConvexPolygon(p.points);
        else
          g.drawPolygon(p.points, p.fillRule);
        break;
      case Primitive::kPolyline:
        if (p.integer)
          g.drawPolyline(p.ipoints);
        else
          g.drawPolyline(p.points);
        break;
      case Primitive::kEllipse:
        if (p.integer)
          g.drawEllipse(p.rects.front().toRect());
        else
          g.drawEllipse(p.rects.front());
        break;
      case Primitive::kPath: g.drawPath(p.path); break;
      case Primitive::kImage: g.drawImage(p.target, p.image, p.source, p.imageFlags); break;
      case Primitive::kPixmap: g.drawPixmap(p.target, p.pixmap, p.source); break;
      case Primitive::kTiled: g.drawTiledPixmap(p.target, p.pixmap, p.source.topLeft()); break;
      case Primitive::kText:
        // The glyph positions already hold their places on the page, so each run is drawn at (0,
        // 0).
        for (const QGlyphRun& run : p.runs) g.drawGlyphRun(QPointF(0, 0), run);
        break;
    }
  }
}

// Images that differ in size or format, or are not 32 bits deep, count every pixel of the larger
// one as differing, with a largest difference of 255.
PixelDifference Compare(const QImage& a, const QImage& b) {
  PixelDifference d;
  if (a.size() != b.size() || a.format() != b.format() || a.depth() != 32) {
    d.differing = d.pixels = static_cast<long long>(std::max(a.width() * a.height(), b.width() * b.height()));
    d.largest = 255;
    return d;
  }
  d.pixels = static_cast<long long>(a.width()) * a.height();
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    // Identical rows are skipped by memcmp before any pixel is compared.
    if (std::memcmp(ra, rb, static_cast<size_t>(a.width()) * sizeof(QRgb)) == 0) continue;
    for (int x = 0; x < a.width(); ++x) {
      if (ra[x] == rb[x]) continue;
      ++d.differing;
      const QRgb pa = ra[x], pb = rb[x];
      // The largest gap of one channel: 0xFF102030 against 0xFF10202A differs only in blue, by 48
      // - 42 = 6.
      const int channel = std::max({std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                                    std::abs(qBlue(pa) - qBlue(pb)), std::abs(qAlpha(pa) - qAlpha(pb))});
      d.largest = std::max(d.largest, channel);
    }
  }
  return d;
}

}  // namespace pagerecording
