/*
 * Describes a fill as either one solid colour or a linear gradient with colour stops. It answers
 * its colour at any offset by interpolating between neighbouring stops, and makes a matching cairo
 * pattern for drawing.
 */
#include "moxui/drawbot/Shader.h"

#include <cairo.h>

#include <algorithm>

namespace moxui::drawbot {

Shader Shader::Solid(Color const& c) {
  Shader s;
  s.mColor = c;
  return s;
}

Shader Shader::LinearGradient(PointF start, PointF end, Color const& startColor, Color const& endColor) {
  Shader s;
  s.mGradient = true;
  // A gradient's SolidColor answers its start colour.
  s.mColor = startColor;
  s.mStart = start;
  s.mEnd = end;
  s.AddStop(0.0, startColor);
  s.AddStop(1.0, endColor);
  return s;
}

Shader& Shader::AddStop(double offset, Color const& c) {
  if (!mGradient) return *this;
  offset = std::clamp(offset, 0.0, 1.0);
  // upper_bound places a new stop after any existing stops with the same offset, so the stops stay
  // sorted and equal offsets keep the order in which they were added.
  auto it = std::upper_bound(mStops.begin(), mStops.end(), offset,
                             [](double o, std::pair<double, Color> const& s) { return o < s.first; });
  mStops.insert(it, {offset, c});
  return *this;
}

Color Shader::ColorAt(double t) const {
  if (!mGradient || mStops.empty()) return mColor;
  if (t <= mStops.front().first) return mStops.front().second;
  if (t >= mStops.back().first) return mStops.back().second;
  for (std::size_t i = 1; i < mStops.size(); ++i) {
    if (t <= mStops[i].first) {
      double span = mStops[i].first - mStops[i - 1].first;
      // u is the position between the two neighbouring stops: with stops at 0 and 1 and t = 0.25,
      // u is 0.25. Two stops at the same offset give u = 1, which picks the later stop's colour.
      double u = span > 0 ? (t - mStops[i - 1].first) / span : 1.0;
      return mStops[i - 1].second.Mix(mStops[i].second, u);
    }
  }
  return mStops.back().second;
}

cairo_pattern_t* Shader::CreatePattern() const {
  if (!mGradient) return cairo_pattern_create_rgba(mColor.r, mColor.g, mColor.b, mColor.a);
  cairo_pattern_t* p = cairo_pattern_create_linear(mStart.x, mStart.y, mEnd.x, mEnd.y);
  for (auto const& [offset, c] : mStops) cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
  return p;
}

}  // namespace moxui::drawbot
