#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "moxcore/geom/Rect.h"
#include "moxui/drawbot/Color.h"
#include "moxui/drawbot/FileImage.h"
#include "moxui/drawbot/Font.h"
#include "moxui/drawbot/Path.h"
#include "moxui/drawbot/Pen.h"
#include "moxui/drawbot/Shader.h"
#include "moxui/drawbot/TextLayout.h"

typedef struct _cairo cairo_t;

namespace moxui::drawbot {

class Surface;

// What a view draws with: a cairo context whose origin and clip are the view's own. Views receive
// one in UI_Draw; the framework translates and clips it for each view of the tree.
class DrawContext {
 public:
  using PointF = moxcore::geom::PointF;
  using RectF = moxcore::geom::RectF;

  explicit DrawContext(Surface& surface);
  explicit DrawContext(cairo_t* cr);  // borrows cr
  ~DrawContext();
  DrawContext(DrawContext const&) = delete;
  DrawContext& operator=(DrawContext const&) = delete;

  cairo_t* Cairo() const { return mCr; }

  // Whether gradients may be used; a context that answers false gets flat fills from its callers.
  bool SupportsShaders() const { return mSupportsShaders; }
  void SetSupportsShaders(bool on) { mSupportsShaders = on; }

  void Save();
  void Restore();
  void Translate(double dx, double dy);
  void Scale(double sx, double sy);
  void Rotate(double radians);
  // A point of this context's user space in the device (surface) space, and back.
  PointF UserToDevice(PointF p) const;
  PointF DeviceToUser(PointF p) const;

  // Clipping narrows the current clip; Save/Restore bring a wider one back.
  void ClipRect(moxcore::geom::RectF const& r);
  // Narrows the clip to the area the rectangles cover together.
  void ClipRects(std::vector<moxcore::geom::RectF> const& rects);
  void ClipPath(Path const& path);
  // Keeps everything but r (for example the area of a native child that paints itself).
  void ClipOutRect(RectF const& r);
  // The current clip in user space; empty when everything is clipped away.
  RectF ClipBounds() const;
  // The parts of the surface a partial repaint draws, in device space (empty: all of it). Views wholly
  // outside them are not drawn; ClipRects clips to them, this only tells which views can be skipped.
  void SetDamage(std::vector<RectF> deviceRects) { mDamage = std::move(deviceRects); }
  std::vector<RectF> const& Damage() const { return mDamage; }
  // Whether anything of r (user space) is inside the clip and, in a partial repaint, one of the damaged
  // parts.
  bool NeedsDrawing(RectF const& r) const;

  void FillRect(moxcore::geom::RectF const& r, Color const& c);
  void FillRect(RectF const& r, Shader const& shader);
  void StrokeRect(moxcore::geom::RectF const& r, Color const& c, double width = 1.0);
  // Strokes inside r: the pen's outer edge lies on r's edge.
  void StrokeRect(RectF const& r, Pen const& pen);
  void DrawLine(PointF from, PointF to, Pen const& pen);
  void FillPath(Path const& path, Color const& c);
  void FillPath(Path const& path, Shader const& shader);
  void StrokePath(Path const& path, Pen const& pen);
  void FillPolygon(std::vector<PointF> const& points, Color const& c);
  void StrokePolygon(std::vector<PointF> const& points, Pen const& pen);

  // Draws the whole image scaled into dest, with an overall opacity.
  void DrawImage(FileImage const& image, RectF const& dest, double alpha = 1.0);
  // Draws the image at its own size with its top-left at p.
  void DrawImage(FileImage const& image, PointF p, double alpha = 1.0);

  // Draws text on one line inside r, vertically centred, aligned horizontally, shortened with an
  // ellipsis when it is wider than r (unless mode is kNone). Answers whether it was shortened.
  bool DrawText(std::u16string const& text, RectF const& r, Font const& font, Color const& c,
                TextAlign align = TextAlign::kLeft, Ellipsize mode = Ellipsize::kEnd);
  PointF MeasureText(std::u16string const& text, Font const& font) const;

  // Draws what paint draws into (0, 0, width, height) of user space from an image kept per key and
  // device scale: the first call paints the image, later ones with the same key copy it. The key must
  // name everything the picture depends on (text, colours, fonts, state, size). Where the context is
  // rotated or its origin is not on a whole device pixel, paint draws directly instead. The images are
  // dropped with the text measurements (fonts, theme or a window's scale changed) and when there are
  // many of them.
  void DrawCached(std::string_view key, float width, float height,
                  std::function<void(DrawContext&)> const& paint);
  // How many cached images were painted (not copied) so far; for checks that a repaint reused them.
  static unsigned long CachedImagesPainted();

 private:
  void SetSource(Color const& c);
  void ApplyPen(Pen const& pen);

  cairo_t* mCr;
  bool mOwned;
  std::vector<RectF> mDamage;
  bool mSupportsShaders = true;
};

// The name the window classes use for the context handed to UI_Draw.
using Drawbot = DrawContext;

}  // namespace moxui::drawbot
