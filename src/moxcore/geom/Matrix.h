#pragma once

#include <cmath>

#include "moxcore/geom/Rect.h"

namespace moxcore::geom {

// A 2-D affine transformation: x' = a*x + c*y + tx, y' = b*x + d*y + ty. Views use it to map between
// their own coordinates and their parent's, and to apply scale factors.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix Identity() { return {}; }
  static Matrix Translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
  static Matrix Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

  // This transformation followed by other.
  Matrix Then(Matrix const& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
            c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
  }
  double Determinant() const { return a * d - b * c; }
  bool IsInvertible() const { return std::abs(Determinant()) > 1e-12 && std::isfinite(Determinant()); }
  // Raises NonInvertableMatrix when the matrix has no inverse.
  Matrix Inverse() const;

  PointF Apply(PointF const& p) const {
    return {static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty)};
  }
  // The bounding box of the transformed rectangle.
  RectF Apply(RectF const& r) const;
  // Integer rectangles map through float and snap outward.
  Rect Apply(Rect const& r) const { return SnapOutward(Apply(ToFloat(r))); }
  Point Apply(Point const& p) const {
    PointF f = Apply(PointF(static_cast<float>(p.x), static_cast<float>(p.y)));
    return {static_cast<long>(std::floor(f.x)), static_cast<long>(std::floor(f.y))};
  }

  bool operator==(Matrix const&) const = default;
};

}  // namespace moxcore::geom
