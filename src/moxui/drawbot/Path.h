#pragma once

#include <vector>

#include "moxcore/geom/Rect.h"

typedef struct _cairo cairo_t;

namespace moxui::drawbot {

// A geometric outline built from segments, kept independent of any surface so that it can be made
// once and stroked, filled or used as a clip on any context.
class Path {
 public:
  using PointF = moxcore::geom::PointF;
  using RectF = moxcore::geom::RectF;

  Path& MoveTo(PointF p);
  Path& LineTo(PointF p);
  Path& CurveTo(PointF c1, PointF c2, PointF end);
  Path& Close();
  Path& AddRect(RectF const& r);
  Path& AddRoundedRect(RectF const& r, double radius);
  Path& AddEllipse(RectF const& r);
  // A closed polygon; consecutive duplicate points add nothing. Fewer than two distinct points add
  // nothing at all.
  Path& AddPolygon(std::vector<PointF> const& points);

  bool IsEmpty() const { return mOps.empty(); }
  void Clear() { mOps.clear(); }
  // The smallest rectangle holding every point of the path (control points included).
  RectF Bounds() const;
  // Replaces the current path of cr by this one.
  void Apply(cairo_t* cr) const;

 private:
  enum class Op { kMove, kLine, kCurve, kClose };
  struct Segment {
    Op op;
    PointF p[3];
  };
  std::vector<Segment> mOps;
};

}  // namespace moxui::drawbot
