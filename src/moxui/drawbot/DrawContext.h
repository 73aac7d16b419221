#pragma once

#include <cstdint>

#include "moxcore/geom/Rect.h"

typedef struct _cairo cairo_t;

namespace moxui::drawbot {

class Surface;

// An RGBA colour with components from 0 to 1.
struct Color {
  double r = 0, g = 0, b = 0, a = 1;
  static Color FromRGB(std::uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
  }
  bool operator==(Color const&) const = default;
};

// What a view draws with: a cairo context whose origin and clip are the view's own. Views receive
// one in UI_Draw; the framework translates and clips it for each view of the tree.
class DrawContext {
 public:
  explicit DrawContext(Surface& surface);
  explicit DrawContext(cairo_t* cr);  // borrows cr
  ~DrawContext();
  DrawContext(DrawContext const&) = delete;
  DrawContext& operator=(DrawContext const&) = delete;

  cairo_t* Cairo() const { return mCr; }

  void Save();
  void Restore();
  void Translate(double dx, double dy);
  void Scale(double sx, double sy);
  void ClipRect(moxcore::geom::RectF const& r);

  void FillRect(moxcore::geom::RectF const& r, Color const& c);
  void StrokeRect(moxcore::geom::RectF const& r, Color const& c, double width = 1.0);

 private:
  cairo_t* mCr;
  bool mOwned;
};

}  // namespace moxui::drawbot
