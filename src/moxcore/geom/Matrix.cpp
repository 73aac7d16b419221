/*
 * Inverts the affine matrices declared in Matrix.h and maps rectangles through them. The rectangle
 * map transforms all four corners, because a rotation or skew can carry any corner to the outside.
 */
#include "moxcore/geom/Matrix.h"

#include <algorithm>

#include "moxcore/config/Error.h"

namespace moxcore::geom {

Matrix Matrix::Inverse() const {
  if (!IsInvertible()) {
    config::ThrowError(1, config::errors::kNonInvertableMatrix, config::errors::kCoreDomain,
                       config::errors::kNonInvertableMatrixCode, true);
  }
  double det = Determinant();
  Matrix m;
  m.a = d / det;
  m.b = -b / det;
  m.c = -c / det;
  m.d = a / det;
  // The new translation is the old one passed through the inverted linear part and negated, so
  // applying the result after this matrix brings every point back.
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  return m;
}

RectF Matrix::Apply(RectF const& r) const {
  PointF p[4] = {Apply(PointF(r.left, r.top)), Apply(PointF(r.Right(), r.top)),
                 Apply(PointF(r.left, r.Bottom())), Apply(PointF(r.Right(), r.Bottom()))};
  float l = p[0].x, t = p[0].y, rr = p[0].x, b = p[0].y;
  for (auto const& q : p) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    rr = std::max(rr, q.x);
    b = std::max(b, q.y);
  }
  return RectF::FromEdges(l, t, rr, b);
}

}  // namespace moxcore::geom
