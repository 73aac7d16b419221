/*
 * Wraps a cairo context for the views' drawing: transforms, clipping, fills, strokes, images and
 * text all go to cairo, and save/restore pairs keep pen and source changes local. Laid-out text
 * and painted pictures live in two caches held in static locals, keyed by their inputs. Both
 * caches are emptied when TextLayout's measurement generation changes or when they reach their
 * size limit. NeedsDrawing tests rectangles against the clip and against the mDamage list. A
 * context made from a Surface owns its cairo_t; one made from a cairo_t only borrows it.
 */
#include "moxui/drawbot/DrawContext.h"

#include <cairo.h>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "moxui/drawbot/Surface.h"
#include "moxui/drawbot/TextLayout.h"

namespace moxui::drawbot {

// This overload creates its own cairo_t and destroys it in the destructor. The cairo_t overload
// only borrows one, as DrawCached does when it paints off-screen.
DrawContext::DrawContext(Surface& surface) : mCr(cairo_create(surface.Cairo())), mOwned(true) {}
DrawContext::DrawContext(cairo_t* cr) : mCr(cr), mOwned(false) {}
DrawContext::~DrawContext() {
  if (mOwned) cairo_destroy(mCr);
}

void DrawContext::Save() {
  cairo_save(mCr);
}
void DrawContext::Restore() {
  cairo_restore(mCr);
}
void DrawContext::Translate(double dx, double dy) {
  cairo_translate(mCr, dx, dy);
}
void DrawContext::Scale(double sx, double sy) {
  if (sx == 0 || sy == 0) return;  // a degenerate matrix would put the context in an error state
  cairo_scale(mCr, sx, sy);
}

void DrawContext::Rotate(double radians) {
  cairo_rotate(mCr, radians);
}

moxcore::geom::PointF DrawContext::UserToDevice(PointF p) const {
  double x = p.x, y = p.y;
  cairo_user_to_device(mCr, &x, &y);
  return {static_cast<float>(x), static_cast<float>(y)};
}

moxcore::geom::PointF DrawContext::DeviceToUser(PointF p) const {
  double x = p.x, y = p.y;
  cairo_device_to_user(mCr, &x, &y);
  return {static_cast<float>(x), static_cast<float>(y)};
}

void DrawContext::ClipRect(moxcore::geom::RectF const& r) {
  cairo_rectangle(mCr, r.left, r.top, r.width, r.height);
  cairo_clip(mCr);
}

void DrawContext::ClipPath(Path const& path) {
  path.Apply(mCr);
  cairo_clip(mCr);
}

// Clips to the current clip's bounding box with r cut out as a hole. Under the even-odd rule the
// area r covers is inside two rectangles, so it falls outside the clip. The path is cleared first
// so no earlier path joins the clip, and the old fill rule is put back for later fills. An already
// empty clip is left as it is.
void DrawContext::ClipOutRect(RectF const& r) {
  double x1, y1, x2, y2;
  cairo_clip_extents(mCr, &x1, &y1, &x2, &y2);
  if (x2 <= x1 || y2 <= y1) return;
  cairo_new_path(mCr);
  cairo_rectangle(mCr, x1, y1, x2 - x1, y2 - y1);
  cairo_rectangle(mCr, r.left, r.top, r.width, r.height);
  cairo_fill_rule_t old = cairo_get_fill_rule(mCr);
  cairo_set_fill_rule(mCr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(mCr);
  cairo_set_fill_rule(mCr, old);
}

// The new clip is the union of the rectangles, intersected with the old clip. An empty list gives
// an empty path, which clips everything out.
void DrawContext::ClipRects(std::vector<RectF> const& rects) {
  cairo_new_path(mCr);
  for (RectF const& r : rects) cairo_rectangle(mCr, r.left, r.top, r.width, r.height);
  cairo_clip(mCr);
}

// The bounding box of the clip in user space; an empty clip returns an empty RectF.
moxcore::geom::RectF DrawContext::ClipBounds() const {
  double x1, y1, x2, y2;
  cairo_clip_extents(mCr, &x1, &y1, &x2, &y2);
  if (x2 <= x1 || y2 <= y1) return RectF();
  return RectF::FromEdges(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                          static_cast<float>(y2));
}

bool DrawContext::NeedsDrawing(RectF const& r) const {
  // Empty rectangles and those wholly outside the clip never need drawing. With no damage
  // rectangles, everything else does.
  if (r.IsEmpty()) return false;
  if (ClipBounds().Intersection(r).IsEmpty()) return false;
  if (mDamage.empty()) return true;
  // r's box in device space (the context is translated and scaled; a rotation only widens the box).
  double xs[4] = {r.left, r.Right(), r.left, r.Right()};
  double ys[4] = {r.top, r.top, r.Bottom(), r.Bottom()};
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The first corner sets the box, and each later corner widens it.
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(mCr, &xs[i], &ys[i]);
    if (i == 0 || xs[i] < x1) x1 = xs[i];
    if (i == 0 || xs[i] > x2) x2 = xs[i];
    if (i == 0 || ys[i] < y1) y1 = ys[i];
    if (i == 0 || ys[i] > y2) y2 = ys[i];
  }
  RectF const device = RectF::FromEdges(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                        static_cast<float>(y2));
  for (RectF const& d : mDamage)
    if (!d.Intersection(device).IsEmpty()) return true;
  return false;
}

void DrawContext::SetSource(Color const& c) {
  cairo_set_source_rgba(mCr, c.r, c.g, c.b, c.a);
}

void DrawContext::ApplyPen(Pen const& pen) {
  SetSource(pen.color);
  // A width of zero or less draws one unit wide.
  cairo_set_line_width(mCr, pen.width > 0 ? pen.width : 1.0);
  // Pen's cap and join values are used as indexes here, so their order must be butt, round, square
  // and miter, round, bevel.
  static constexpr cairo_line_cap_t kCaps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND,
                                               CAIRO_LINE_CAP_SQUARE};
  static constexpr cairo_line_join_t kJoins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                                 CAIRO_LINE_JOIN_BEVEL};
  cairo_set_line_cap(mCr, kCaps[static_cast<int>(pen.cap)]);
  cairo_set_line_join(mCr, kJoins[static_cast<int>(pen.join)]);
  // cairo rejects dash patterns of negative lengths or all zeros; such a pattern draws a solid line.
  bool validDash = !pen.dashes.empty();
  double total = 0;
  for (double d : pen.dashes) {
    if (d < 0) validDash = false;
    total += d;
  }
  // Example: {4, 2} dashes the line, while {0, 0} or {-1, 3} fall back to a solid line.
  if (validDash && total > 0) {
    cairo_set_dash(mCr, pen.dashes.data(), static_cast<int>(pen.dashes.size()), pen.dashOffset);
  } else {
    cairo_set_dash(mCr, nullptr, 0, 0);
  }
}

void DrawContext::FillRect(moxcore::geom::RectF const& r, Color const& c) {
  SetSource(c);
  cairo_rectangle(mCr, r.left, r.top, r.width, r.height);
  cairo_fill(mCr);
}

void DrawContext::FillRect(RectF const& r, Shader const& shader) {
  Path p;
  p.AddRect(r);
  FillPath(p, shader);
}

void DrawContext::StrokeRect(moxcore::geom::RectF const& r, Color const& c, double width) {
  StrokeRect(r, Pen(c, width));
}

void DrawContext::StrokeRect(RectF const& r, Pen const& pen) {
  // The pen settings stay inside this save/restore pair, so they do not leak into later drawing.
  cairo_save(mCr);
  ApplyPen(pen);
  double w = pen.width > 0 ? pen.width : 1.0;
  // A stroke is centred on its path, so the rectangle is inset by half the width to keep the line
  // inside r: a 2-wide pen on (0, 0, 10, 10) strokes (1, 1, 8, 8).
  cairo_rectangle(mCr, r.left + w / 2, r.top + w / 2, r.width - w, r.height - w);
  cairo_stroke(mCr);
  cairo_restore(mCr);
}

void DrawContext::DrawLine(PointF from, PointF to, Pen const& pen) {
  cairo_save(mCr);
  ApplyPen(pen);
  cairo_new_path(mCr);
  cairo_move_to(mCr, from.x, from.y);
  cairo_line_to(mCr, to.x, to.y);
  cairo_stroke(mCr);
  cairo_restore(mCr);
}

void DrawContext::FillPath(Path const& path, Color const& c) {
  SetSource(c);
  path.Apply(mCr);
  cairo_fill(mCr);
}

void DrawContext::FillPath(Path const& path, Shader const& shader) {
  if (!shader.IsGradient() || !mSupportsShaders) {
    // Without shader support a gradient degrades to its middle colour.
    FillPath(path, shader.IsGradient() ? shader.ColorAt(0.5) : shader.SolidColor());
    return;
  }
  // A new pattern is made for each fill and released after it; the save/restore pair keeps it from
  // staying as the source.
  cairo_pattern_t* pattern = shader.CreatePattern();
  cairo_save(mCr);
  cairo_set_source(mCr, pattern);
  path.Apply(mCr);
  cairo_fill(mCr);
  cairo_restore(mCr);
  cairo_pattern_destroy(pattern);
}

void DrawContext::StrokePath(Path const& path, Pen const& pen) {
  cairo_save(mCr);
  ApplyPen(pen);
  path.Apply(mCr);
  cairo_stroke(mCr);
  cairo_restore(mCr);
}

void DrawContext::FillPolygon(std::vector<PointF> const& points, Color const& c) {
  Path p;
  p.AddPolygon(points);
  // A polygon that gives an empty path draws nothing.
  if (!p.IsEmpty()) FillPath(p, c);
}

void DrawContext::StrokePolygon(std::vector<PointF> const& points, Pen const& pen) {
  Path p;
  p.AddPolygon(points);
  if (!p.IsEmpty()) StrokePath(p, pen);
}

void DrawContext::DrawImage(FileImage const& image, RectF const& dest, double alpha) {
  // Nothing is drawn into an empty rectangle or from an empty image; the size check also keeps the
  // scale below from dividing by zero.
  if (dest.IsEmpty() || image.Width() <= 0 || image.Height() <= 0) return;
  cairo_save(mCr);
  cairo_rectangle(mCr, dest.left, dest.top, dest.width, dest.height);
  cairo_clip(mCr);
  cairo_translate(mCr, dest.left, dest.top);
  // The image is stretched to fill dest: a 16x16 image into a 32x24 rectangle scales by 2 across
  // and 1.5 down. The clip keeps filtered edges from spilling outside dest.
  cairo_scale(mCr, dest.width / image.Width(), dest.height / image.Height());
  cairo_set_source_surface(mCr, image.Cairo(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(mCr), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(mCr, alpha);
  cairo_restore(mCr);
}

void DrawContext::DrawImage(FileImage const& image, PointF p, double alpha) {
  DrawImage(image, RectF(p.x, p.y, static_cast<float>(image.Width()), static_cast<float>(image.Height())),
            alpha);
}

namespace {
// Text drawn is laid out once per text, font, width and mode and the layout reused at every repaint (a
// tab strip draws the same labels at every frame of a drag). Kept on the UI thread only, and dropped
// with the text measurements when the fonts, the theme or a window's scale change.
struct DrawnText {
  std::unique_ptr<TextLayout> layout;
  moxcore::geom::PointF size;
  float offset = 0;  // x of the text within the rectangle when it is aligned by hand
  bool ellipsized = false;
};
struct DrawnTextCache {
  // The key is the text, font family, size, style bits (bold 1, italic 2), width, alignment and
  // ellipsis mode.
  std::map<std::tuple<std::u16string, std::string, double, int, float, int, int>, DrawnText> entries;
  unsigned long generation = 0;
};
// At this many layouts the whole cache is emptied rather than trimmed.
constexpr std::size_t kMaxDrawnTexts = 512;

DrawnText const& LayoutForDrawing(std::u16string const& text, float width, Font const& font, TextAlign align,
                                  Ellipsize mode) {
  static DrawnTextCache cache;
  // A new measurement generation makes every stored layout stale, so the cache starts afresh.
  if (cache.generation != TextLayout::MeasurementGeneration()) {
    cache.entries.clear();
    cache.generation = TextLayout::MeasurementGeneration();
  }
  auto key = std::make_tuple(text, font.family, font.size, (font.bold ? 1 : 0) | (font.italic ? 2 : 0), width,
                             static_cast<int>(align), static_cast<int>(mode));
  // The returned reference stays valid until a later call empties the cache, so callers use it at
  // once.
  if (auto it = cache.entries.find(key); it != cache.entries.end()) return it->second;
  if (cache.entries.size() >= kMaxDrawnTexts) cache.entries.clear();
  DrawnText drawn;
  drawn.layout = std::make_unique<TextLayout>(text, font);
  drawn.layout->SetSingleLine(true);
  if (mode == Ellipsize::kNone) {
    // Without an ellipsis the text keeps its length and is clipped; align it by hand, since a
    // width would make pango wrap it.
    float w = drawn.layout->Size().x;
    // Example: text 60 wide in a width of 100 gets offset 20 when centred and 40 when
    // right-aligned. Text wider than the width gets a negative offset and is clipped by the
    // rectangle.
    if (align == TextAlign::kCenter) drawn.offset = (width - w) / 2;
    if (align == TextAlign::kRight) drawn.offset = width - w;
  } else {
    drawn.layout->SetWidth(width);
    drawn.layout->SetAlignment(align);
    drawn.layout->SetEllipsize(mode);
  }
  drawn.size = drawn.layout->Size();
  drawn.ellipsized = drawn.layout->IsEllipsized();
  return cache.entries.emplace(std::move(key), std::move(drawn)).first->second;
}
}  // namespace

bool DrawContext::DrawText(std::u16string const& text, RectF const& r, Font const& font, Color const& c,
                           TextAlign align, Ellipsize mode) {
  // Empty text or an empty rectangle draws nothing and returns false.
  if (text.empty() || r.width <= 0 || r.height <= 0) return false;
  DrawnText const& drawn = LayoutForDrawing(text, r.width, font, align, mode);
  cairo_save(mCr);
  ClipRect(r);
  // The text is centred vertically: 15-high text in a 24-high rectangle starts 4.5 below its top.
  // The return value tells whether it was shortened with an ellipsis.
  drawn.layout->Draw(mCr, {r.left + drawn.offset, r.top + (r.height - drawn.size.y) / 2}, c);
  cairo_restore(mCr);
  return drawn.ellipsized;
}

moxcore::geom::PointF DrawContext::MeasureText(std::u16string const& text, Font const& font) const {
  return TextLayout::Measure(text, font);
}

namespace {
// Cached pictures, made and used on the UI thread only.
struct CachedImages {
  // Each entry owns its cairo surface: Clear and the destructor release them all.
  struct Entry {
    cairo_surface_t* image = nullptr;
  };
  std::unordered_map<std::string, Entry> entries;
  unsigned long generation = 0;
  // This counts pictures painted into the cache. Clearing the cache does not reset it.
  unsigned long painted = 0;
  void Clear() {
    for (auto& [key, e] : entries) cairo_surface_destroy(e.image);
    entries.clear();
  }
  ~CachedImages() { Clear(); }
};
CachedImages& Images() {
  static CachedImages images;
  return images;
}
// Enough for every tab of a large arrangement in each of its looks; beyond it the cache starts afresh.
constexpr std::size_t kMaxCachedImages = 1024;

// True when v is within 1e-4 of a whole number, which absorbs float error in scaled sizes.
bool WholePixel(double v) {
  return std::abs(v - std::round(v)) < 1e-4;
}
}  // namespace

void DrawContext::DrawCached(std::string_view key, float width, float height,
                             std::function<void(DrawContext&)> const& paint) {
  if (width <= 0 || height <= 0) return;
  cairo_matrix_t m;
  cairo_get_matrix(mCr, &m);
  double const scale = m.xx;
  // The cache is used only when the matrix is a uniform scale plus a whole-pixel offset and the
  // size comes to whole pixels, so the stored picture lines up with device pixels. Otherwise paint
  // runs directly. At scale 2, a width of 10.5 (21 pixels) is cached, but 10.25 (20.5 pixels) is
  // painted directly.
  if (m.xy != 0 || m.yx != 0 || scale <= 0 || m.yy != scale || !WholePixel(m.x0) || !WholePixel(m.y0) ||
      !WholePixel(width * scale) || !WholePixel(height * scale)) {
    paint(*this);
    return;
  }
  CachedImages& images = Images();
  if (images.generation != TextLayout::MeasurementGeneration()) {
    images.Clear();
    images.generation = TextLayout::MeasurementGeneration();
  }
  // The key starts with the raw bytes of scale, width and height, then adds the caller's key. The
  // same picture at another size or scale is therefore stored separately.
  std::string fullKey;
  fullKey.reserve(key.size() + 24);
  fullKey.append(reinterpret_cast<char const*>(&scale), sizeof scale);
  fullKey.append(reinterpret_cast<char const*>(&width), sizeof width);
  fullKey.append(reinterpret_cast<char const*>(&height), sizeof height);
  fullKey.append(key);
  auto it = images.entries.find(fullKey);
  if (it == images.entries.end()) {
    // At the limit the whole cache is emptied before the new picture is added.
    if (images.entries.size() >= kMaxCachedImages) images.Clear();
    int const pw = static_cast<int>(std::lround(width * scale));
    int const ph = static_cast<int>(std::lround(height * scale));
    // The surface has device pixels (width 10 at scale 2 gives 20) and a device scale, so paint
    // draws in the caller's units.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_surface_set_device_scale(image, scale, scale);
    {
      cairo_t* cr = cairo_create(image);
      // dc only borrows cr, so cr is destroyed here by hand. dc gets the shader setting so the
      // cached picture looks the same as a direct paint.
      DrawContext dc(cr);
      dc.SetSupportsShaders(mSupportsShaders);
      paint(dc);
      cairo_destroy(cr);
    }
    // The surface is flushed so the drawing is complete before it is used as a source.
    cairo_surface_flush(image);
    ++images.painted;
    it = images.entries.emplace(std::move(fullKey), CachedImages::Entry{image}).first;
  }
  cairo_save(mCr);
  // The picture is placed at the current origin and fills (0, 0, width, height) in user units.
  cairo_set_source_surface(mCr, it->second.image, 0, 0);
  cairo_rectangle(mCr, 0, 0, width, height);
  cairo_fill(mCr);
  cairo_restore(mCr);
}

unsigned long DrawContext::CachedImagesPainted() {
  return Images().painted;
}

}  // namespace moxui::drawbot
