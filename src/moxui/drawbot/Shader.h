#pragma once

#include <utility>
#include <vector>

#include "moxcore/geom/Point.h"
#include "moxui/drawbot/Color.h"

typedef struct _cairo_pattern cairo_pattern_t;

namespace moxui::drawbot {

// What an area is filled with: one colour, or a linear gradient between two points with colour stops
// at offsets from 0 (start point) to 1 (end point).
class Shader {
 public:
  using PointF = moxcore::geom::PointF;

  static Shader Solid(Color const& c);
  static Shader LinearGradient(PointF start, PointF end, Color const& startColor, Color const& endColor);

  // Adds a stop; offsets outside 0..1 are clamped. Has no effect on a solid shader.
  Shader& AddStop(double offset, Color const& c);

  bool IsGradient() const { return mGradient; }
  Color const& SolidColor() const { return mColor; }
  // The colour the shader gives at offset t along its axis (the solid colour for a solid shader).
  Color ColorAt(double t) const;
  // A new cairo pattern for this shader; the caller destroys it.
  cairo_pattern_t* CreatePattern() const;

 private:
  bool mGradient = false;
  Color mColor;
  PointF mStart, mEnd;
  std::vector<std::pair<double, Color>> mStops;  // sorted by offset
};

}  // namespace moxui::drawbot
