#pragma once

#include <vector>

#include "moxcore/geom/Rect.h"
#include "moxui/ui/OS_Window.h"

namespace moxworkspace::workspace {

class OS_TopLevelWindow;

// A borderless, click-through window over another window that shows drag feedback. When it is clipped
// to a window it never paints outside the part of that window that is visible on screen; overlays
// therefore paint in DrawOverlay, inside that clip. A view-only overlay has no window of its own.
class OS_OverlayWindow : public moxui::ui::OS_Window {
 public:
  // Raises "CannotCreateEmptyOverlayWindow" (102, 21) for an empty rectangle and
  // "CannotCreateOverlayWindow" (102, 20) when the platform makes no window.
  OS_OverlayWindow(OS_TopLevelWindow* owner, OS_TopLevelWindow* other, moxui::ui::OS_Window* clipTo,
                   moxcore::geom::RectT<long> const& rect, bool viewOnly);
  ~OS_OverlayWindow() override;

  virtual void BringToTop() {}
  virtual void DetachFromParent() {}
  virtual bool OSWindowBacked() const { return mWindowBacked; }

  // Where the overlay may paint, in its own coordinates; empty when it is not clipped to a window.
  std::vector<moxcore::geom::RectT<long>> const& GetWindowRegion() const { return mWindowRegion; }
  bool HasWindowRegion() const { return mHasWindowRegion; }

  // Paints the overlay through DrawOverlay within the window region.
  void UI_Draw(moxui::drawbot::DrawContext& dc) final;
  // Input goes to the windows below.
  bool UI_HitTest(moxcore::geom::PointF const& local) const override;

 protected:
  virtual void DrawOverlay(moxui::drawbot::DrawContext&) {}

 private:
  void ClipToVisibleRegion(moxui::ui::OS_Window& clipTo);

  bool mWindowBacked;
  bool mHasWindowRegion = false;
  std::vector<moxcore::geom::RectT<long>> mWindowRegion;
};

}  // namespace moxworkspace::workspace
