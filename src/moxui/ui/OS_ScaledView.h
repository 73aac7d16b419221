#pragma once

#include "moxui/ui/OS_Window.h"

namespace moxui::ui {

// A view whose content is drawn at a scale factor: its children's rectangles are in unscaled units
// and are multiplied by the factor on the way to this view's coordinates.
class OS_ScaledView : public OS_Window {
 public:
  OS_ScaledView();

  moxcore::geom::Matrix UI_GetScaleMatrix() const override;
  float GetScaleFactor() const { return mScale; }
  // Changes the factor and tells the subtree (UI_ScaleChanged).
  void SetScaleFactor(float scale);
  // While set the content is not scaled.
  void SetIgnoreScale(bool ignore);
  bool GetIgnoreScale() const { return mIgnoreScale; }
  moxcore::geom::RectF GetInverseScaledRect(moxcore::geom::RectF const& r) const;
  moxcore::geom::RectF GetScaledRect(moxcore::geom::RectF const& r) const;

 private:
  float mScale = 1.0f;
  bool mIgnoreScale = false;
};

}  // namespace moxui::ui
