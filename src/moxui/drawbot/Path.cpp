/*
 * Records an outline as a list of segments (move, line, cubic curve, close) with no cairo state of
 * its own, and replays it onto any cairo context with Apply. The shape helpers are built only from
 * MoveTo, LineTo, CurveTo and Close, so Bounds and Apply treat every shape the same way. Rounded
 * rectangles and ellipses are each made of four cubic curves joined by lines or by nothing.
 */
#include "moxui/drawbot/Path.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace moxui::drawbot {

Path& Path::MoveTo(PointF p) {
  mOps.push_back({Op::kMove, {p, {}, {}}});
  return *this;
}

Path& Path::LineTo(PointF p) {
  mOps.push_back({Op::kLine, {p, {}, {}}});
  return *this;
}

Path& Path::CurveTo(PointF c1, PointF c2, PointF end) {
  mOps.push_back({Op::kCurve, {c1, c2, end}});
  return *this;
}

Path& Path::Close() {
  mOps.push_back({Op::kClose, {}});
  return *this;
}

Path& Path::AddRect(RectF const& r) {
  MoveTo({r.left, r.top});
  LineTo({r.Right(), r.top});
  LineTo({r.Right(), r.Bottom()});
  LineTo({r.left, r.Bottom()});
  return Close();
}

Path& Path::AddRoundedRect(RectF const& r, double radius) {
  // The radius is clamped to half the smaller side so opposite corners never overlap: for a 100 by
  // 20 rectangle, radius 15 becomes 10. A zero or negative radius gives a plain rectangle.
  double rad = std::max(0.0, std::min({radius, r.width / 2.0, r.height / 2.0}));
  if (rad <= 0) return AddRect(r);
  float k = static_cast<float>(rad * 0.5523);  // bezier approximation of a quarter circle
  float rr = static_cast<float>(rad);
  float l = r.left, t = r.top, ri = r.Right(), b = r.Bottom();
  MoveTo({l + rr, t});
  LineTo({ri - rr, t});
  CurveTo({ri - rr + k, t}, {ri, t + rr - k}, {ri, t + rr});
  LineTo({ri, b - rr});
  CurveTo({ri, b - rr + k}, {ri - rr + k, b}, {ri - rr, b});
  LineTo({l + rr, b});
  CurveTo({l + rr - k, b}, {l, b - rr + k}, {l, b - rr});
  LineTo({l, t + rr});
  CurveTo({l, t + rr - k}, {l + rr - k, t}, {l + rr, t});
  return Close();
}

Path& Path::AddEllipse(RectF const& r) {
  float cx = r.left + r.width / 2, cy = r.top + r.height / 2;
  float rx = r.width / 2, ry = r.height / 2;
  float kx = rx * 0.5523f, ky = ry * 0.5523f;
  MoveTo({cx + rx, cy});
  CurveTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
  CurveTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
  CurveTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
  CurveTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
  return Close();
}

Path& Path::AddPolygon(std::vector<PointF> const& points) {
  std::vector<PointF> pts;
  for (PointF const& p : points) {
    // Consecutive repeats are dropped, then trailing points equal to the first, because Close
    // already joins back to it. For example, {A, A, B, A} becomes {A, B}, which still draws a
    // closed two-point outline, while a lone point or an empty list adds nothing.
    if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
  }
  while (pts.size() > 1 && pts.back() == pts.front()) pts.pop_back();
  if (pts.size() < 2) return *this;
  MoveTo(pts[0]);
  for (std::size_t i = 1; i < pts.size(); ++i) LineTo(pts[i]);
  return Close();
}

moxcore::geom::RectF Path::Bounds() const {
  float l = std::numeric_limits<float>::max(), t = l;
  float r = std::numeric_limits<float>::lowest(), b = r;
  bool any = false;
  for (Segment const& s : mOps) {
    // Each kind of segment stores a different number of points in p: three for a curve, none for
    // close and one otherwise. Only those points are counted, so curve control points widen the
    // bounds too.
    int n = s.op == Op::kCurve ? 3 : (s.op == Op::kClose ? 0 : 1);
    for (int i = 0; i < n; ++i) {
      l = std::min(l, s.p[i].x);
      t = std::min(t, s.p[i].y);
      r = std::max(r, s.p[i].x);
      b = std::max(b, s.p[i].y);
      any = true;
    }
  }
  // A path with no points, including an empty path, has an empty rectangle as its bounds.
  return any ? RectF::FromEdges(l, t, r, b) : RectF();
}

void Path::Apply(cairo_t* cr) const {
  // Starting a new path drops whatever path cr held, so the result is this path alone.
  cairo_new_path(cr);
  for (Segment const& s : mOps) {
    switch (s.op) {
      case Op::kMove:
        cairo_move_to(cr, s.p[0].x, s.p[0].y);
        break;
      case Op::kLine:
        cairo_line_to(cr, s.p[0].x, s.p[0].y);
        break;
      case Op::kCurve:
        cairo_curve_to(cr, s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y);
        break;
      case Op::kClose:
        cairo_close_path(cr);
        break;
    }
  }
}

}  // namespace moxui::drawbot
