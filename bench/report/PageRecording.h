// PageRecording.h - what a drawing puts on a page, recorded once and drawn
// again with bare QPainter: the floor of a drawing layer over the toolkit.
//
// A RecordingDevice is a paint device of a page's size whose engine keeps
// every primitive the painter hands it (rectangles, lines, points,
// polygons and polylines, ellipses, paths, images, pixmaps, text items)
// with the state it is drawn in (pen, brush and its origin, transform,
// clip as the painter's sequence of clip operations, render hints,
// composition mode, opacity, background). Prepare then makes the least
// drawing of it: each page cleared first, each text item laid out once
// into glyph runs at its place, fills without a pen as fills, a primitive
// setting only what of its state the painter does not hold yet, and a clip
// reduced to as few operations as give the same clip. Replay draws one page
// of that with a QPainter that stays active from page to page.
#pragma once

#include <QBrush>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QRegion>
#include <QTransform>

#include <memory>
#include <vector>

namespace pagerecording {

// One clip operation as the painter gave it, in the transform of the time.
struct ClipStep {
  Qt::ClipOperation op = Qt::NoClip;
  bool isPath = false;
  QRegion region;
  QPainterPath path;
  QTransform transform;
  bool operator==(const ClipStep& o) const;
  // A path that is one rectangle, set as that rectangle (Prepare).
  bool isRect = false;
  QRectF rect;
};

struct PaintState {
  QPen pen;
  QBrush brush;
  QPointF brushOrigin;
  QTransform transform;
  bool clipEnabled = false;
  std::vector<ClipStep> clip;  // since the last ReplaceClip
  QPainter::RenderHints hints;
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  qreal opacity = 1.0;
  QBrush background;
  Qt::BGMode backgroundMode = Qt::TransparentMode;
  bool operator==(const PaintState& o) const;
  // The clip as the replay sets it (Prepare): the steps of the same
  // transform that are regions intersected into one.
  std::vector<ClipStep> replayClip;
};

// What of a state a primitive's replay sets on the painter first.
enum Change : unsigned {
  kPen = 1,
  kBrush = 2,
  kBrushOrigin = 4,
  kTransform = 8,
  kClip = 16,
  kHints = 32,
  kMode = 64,
  kOpacity = 128,
  kBackground = 256,
  kBackgroundMode = 512,
  kAllOfTheState = 1023
};

struct Primitive {
  enum Kind { kRects, kFill, kLines, kPoints, kPolygon, kPolyline, kEllipse, kPath, kImage, kPixmap, kTiled, kText };
  Kind kind = kRects;
  int state = 0;              // index into the page's states
  unsigned apply = 0;         // Change bits: what the replay sets before it (Prepare)
  bool integer = false;       // given in whole pixels (kRects, kFill, kLines, kPoints, kPolygon, kPolyline, kEllipse)
  bool convex = false;        // kPolygon
  std::vector<QRectF> rects;  // kRects, kFill, kEllipse (one)
  std::vector<QLineF> lines;  // kLines
  QPolygonF points;           // kPoints, kPolygon, kPolyline
  std::vector<QRect> irects;  // the whole-pixel ones as given (Prepare)
  std::vector<QLine> ilines;
  QPolygon ipoints;
  Qt::FillRule fillRule = Qt::OddEvenFill;  // kPolygon
  QPainterPath path;                        // kPath
  QBrush fill;                              // kFill
  QRectF target, source;                    // kImage, kPixmap, kTiled (source.topLeft(): the offset)
  QImage image;                             // kImage
  QPixmap pixmap;                           // kPixmap, kTiled
  Qt::ImageConversionFlags imageFlags;      // kImage
  QPointF origin;                           // kText: the baseline's start
  QString text;                             // kText
  QFont font;                               // kText
  QList<QGlyphRun> runs;                    // kText, laid out by Prepare
};

struct Page {
  std::vector<PaintState> states;
  std::vector<Primitive> primitives;
};

// Counts of what pages hold, for a bench's counters.
struct Census {
  int texts = 0, glyphs = 0, lines = 0, rects = 0, fills = 0, polygons = 0, images = 0, paths = 0, states = 0;
};

class RecordingEngine;

// A page of the given size in pixels, with the paint metrics of a QImage of
// that size (its logical resolution), recording what is painted on it.
class RecordingDevice : public QPaintDevice {
 public:
  explicit RecordingDevice(QSize size);
  ~RecordingDevice() override;
  QPaintEngine* paintEngine() const override;
  // The next page starts: what is painted from now on goes to it.
  void NewPage();
  // The pages recorded; the device is left empty.
  std::vector<Page> TakePages();

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QSize m_size;
  QImage m_reference;  // its metrics are the page's
  std::unique_ptr<RecordingEngine> m_engine;
};

// Makes the pages ready to be replayed in turn, over and over, through one
// painter that stays active (as a memory DC keeps its painter): each page
// starts with its device's area filled with the background in a fresh
// painter's state, as a page cleared before it is drawn; the texts are laid
// out into glyph runs (in fonts resolved for device), pen-less rectangles
// become fills, the clips are reduced, and each primitive sets only what of
// its state the painter does not hold yet.
void Prepare(std::vector<Page>& pages, const QPaintDevice* device, const QColor& background);
Census Count(const std::vector<Page>& pages);
// Draws the page (cleared and its primitives) with the painter: one begun
// on a page of the device Prepare was given, in whatever state (the
// page's clear sets all of it).
void Replay(QPainter& painter, const Page& page);

// How two pages of pixels differ: the pixels whose colour differs at all,
// and the largest difference of one channel.
struct PixelDifference {
  long long pixels = 0;
  long long differing = 0;
  int largest = 0;
};
PixelDifference Compare(const QImage& a, const QImage& b);

}  // namespace pagerecording
