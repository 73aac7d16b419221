#pragma once

#include "moxcore/geom/Rect.h"
#include "moxui/ui/OS_Window.h"

namespace moxworkspace::workspace {

class OS_TopLevelWindow;

// A borderless, click-through window over another window that shows drag feedback. It never paints
// outside the visible part of the window it is clipped to. A view-only overlay has no window of its own.
class OS_OverlayWindow : public moxui::ui::OS_Window {
 public:
  // Raises "CannotCreateEmptyOverlayWindow" for an empty rectangle and "CannotCreateOverlayWindow" when the
  // platform makes no window.
  OS_OverlayWindow(OS_TopLevelWindow* owner, OS_TopLevelWindow* other, moxui::ui::OS_Window* clipTo,
                   moxcore::geom::RectT<long> const& rect, bool viewOnly);
  ~OS_OverlayWindow() override;

  virtual void BringToTop() {}
  virtual void DetachFromParent() {}
  virtual bool OSWindowBacked() const { return mWindowBacked; }

 private:
  bool mWindowBacked;
};

}  // namespace moxworkspace::workspace
