#pragma once

#include "moxcore/geom/Rect.h"
#include "moxworkspace/model/native/OS_OverlayWindow.h"

namespace moxworkspace::workspace {

class OS_TopLevelWindow;

// A translucent, click-through window over part of another window. Show, opacity and invalidation
// reach the framework only while a native window backs the overlay.
class OverlayWindow : public OS_OverlayWindow {
 public:
  // The rectangle is global; viewOnly makes an overlay without a native window.
  OverlayWindow(OS_TopLevelWindow* owner, OS_TopLevelWindow* other, moxui::ui::OS_Window* parent,
                moxcore::geom::RectT<long> const& globalRect, bool viewOnly);
  ~OverlayWindow() override;

  void UI_Show(bool show) override;
  void UI_SetOpacity(float opacity);
  void UI_Invalidate(moxcore::geom::RectF const* r = nullptr) override;
  void BringToTop() override;
  // Takes the overlay off the screen for good.
  void DetachFromParent() override;
};

}  // namespace moxworkspace::workspace
