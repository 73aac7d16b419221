/*
 * Scales a view's content by a positive factor through its scale matrix and tells the subtree when
 * the factor changes; ignoring the scale makes the matrix the identity.
 */
#include "moxui/ui/OS_ScaledView.h"

namespace moxui::ui {

using moxcore::geom::Matrix;
using moxcore::geom::RectF;

OS_ScaledView::OS_ScaledView() {
  UI_SetNodeID("OS_ScaledView");
}

Matrix OS_ScaledView::UI_GetScaleMatrix() const {
  if (mIgnoreScale) return {};
  return Matrix::Scale(mScale, mScale);
}

void OS_ScaledView::SetScaleFactor(float scale) {
  // !(scale > 0) also rejects NaN, so zero, negative, NaN and unchanged factors leave everything
  // as it was.
  if (!(scale > 0) || scale == mScale) return;
  float from = mScale;
  mScale = scale;
  UI_Invalidate();
  UI_ScaleChanged(from, scale, UI_GetLocalRectF());
}

void OS_ScaledView::SetIgnoreScale(bool ignore) {
  if (ignore == mIgnoreScale) return;
  mIgnoreScale = ignore;
  UI_Invalidate();
}

RectF OS_ScaledView::GetInverseScaledRect(RectF const& r) const {
  return UI_GetInverseScaleMatrix().Apply(r);
}
// With a factor of 2, (10, 10, 20, 20) becomes (20, 20, 40, 40); while the scale is ignored, r
// comes back unchanged.
RectF OS_ScaledView::GetScaledRect(RectF const& r) const {
  return UI_GetScaleMatrix().Apply(r);
}

}  // namespace moxui::ui
