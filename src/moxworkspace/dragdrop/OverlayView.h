#pragma once

#include "moxcore/geom/Rect.h"
#include "moxworkspace/model/native/OS_OverlayWindow.h"

namespace moxworkspace::workspace {

class OS_TopLevelWindow;

// An overlay drawn as a view inside a window rather than as a window of its own; it has the same
// operations as OverlayWindow, for hosts that draw their feedback in place.
class OverlayView : public OS_OverlayWindow {
 public:
  OverlayView(OS_TopLevelWindow* owner, OS_TopLevelWindow* other, moxui::ui::OS_Window* parent,
              moxcore::geom::RectT<long> const& globalRect, bool viewOnly);
  ~OverlayView() override;

  void UI_Show(bool show) override;
  void UI_SetOpacity(float opacity);
  void UI_Invalidate(moxcore::geom::RectF const* r = nullptr) override;
  void BringToTop() override;
  void DetachFromParent() override;
};

}  // namespace moxworkspace::workspace
