/*
 * Overlay windows that show drag feedback and paint only where the window they are clipped to can
 * be seen on screen. The constructor makes a layered, click-through popup owned by the owner's
 * native window, then computes the clip region once through ClipToVisibleRegion. UI_Draw turns
 * that region into a cairo clip around DrawOverlay, and UI_HitTest refuses every point so input
 * reaches the windows below. A view-only overlay skips window creation and region setup, so it
 * draws DrawOverlay unclipped.
 */
#include "moxworkspace/model/native/OS_OverlayWindow.h"

#include <algorithm>

#include <cairo.h>

#include "moxcore/config/Error.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/model/native/OS_TopLevelWindow.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;
namespace platform = moxui::platform;
using moxcore::geom::Rect;

namespace {

constexpr long kOverlayDomain = 102;
constexpr char kCannotCreateOverlayWindow[] =
    "$$$/moxworkspace/Error/CannotCreateOverlayWindow=Unable to create overlay window.";
constexpr long kCannotCreateOverlayWindowCode = 20;
constexpr char kCannotCreateEmptyOverlayWindow[] =
    "$$$/moxworkspace/Error/CannotCreateEmptyOverlayWindow=Attempted to create empty overlay window.";
constexpr long kCannotCreateEmptyOverlayWindowCode = 21;

// The parts of a that b does not cover (at most four rectangles).
void Subtract(Rect const& a, Rect const& b, std::vector<Rect>& out) {
  // Without overlap a survives whole, so the result is never empty for a non-empty a.
  if (!a.Intersects(b)) {
    out.push_back(a);
    return;
  }
  // Example: a at (0,0) size 100x100 with b covering 40..60 on both axes gives common 40..60; the
  // top strip is 0..100 x 0..40, the bottom 0..100 x 60..100, then the side pieces 0..40 and
  // 60..100 over 40..60 only, so the four pieces never overlap.
  Rect common = a.Intersection(b);
  if (common.top > a.top) out.push_back(Rect::FromEdges(a.left, a.top, a.Right(), common.top));
  if (common.Bottom() < a.Bottom())
    out.push_back(Rect::FromEdges(a.left, common.Bottom(), a.Right(), a.Bottom()));
  // The side pieces span only common's height, because the top and bottom strips already hold the
  // full-width corners.
  if (common.left > a.left) out.push_back(Rect::FromEdges(a.left, common.top, common.left, common.Bottom()));
  if (common.Right() < a.Right())
    out.push_back(Rect::FromEdges(common.Right(), common.top, a.Right(), common.Bottom()));
}

}  // namespace

OS_OverlayWindow::OS_OverlayWindow(OS_TopLevelWindow* owner, OS_TopLevelWindow*, ui::OS_Window* clipTo,
                                   Rect const& rect, bool viewOnly)
    : mWindowBacked(!viewOnly) {
  UI_SetNodeID("OS_OverlayWindow");
  if (viewOnly) return;
  // Checked before any native window exists, so a failed check leaves nothing to clean up.
  if (rect.width < 1 || rect.height < 1) {
    moxcore::config::ThrowError(1, kCannotCreateEmptyOverlayWindow, kOverlayDomain,
                                kCannotCreateEmptyOverlayWindowCode, true, {});
  }
  ui::PlatformWindow ownerWindow = owner != nullptr ? owner->GetPlatformWindow() : 0;
  UI_CreateWindow(u"Gantrymoor - Overlay Window", ownerWindow, rect, platform::style::kPopup,
                  platform::exstyle::kLayered | platform::exstyle::kTransparent);
  if (GetPlatformWindow() == 0) {
    moxcore::config::ThrowError(1, kCannotCreateOverlayWindow, kOverlayDomain, kCannotCreateOverlayWindowCode,
                                true, {});
  }
  // Runs after the native window exists because the region is clipped to this overlay's own global
  // client rectangle.
  if (clipTo != nullptr) ClipToVisibleRegion(*clipTo);
  UI_Invalidate(nullptr);
}

OS_OverlayWindow::~OS_OverlayWindow() = default;

void OS_OverlayWindow::ClipToVisibleRegion(ui::OS_Window& clipTo) {
  clipTo.UI_Invalidate(nullptr);
  // Set before the early returns below, so when the clip window is hidden or has no native window
  // the region stays empty and UI_Draw paints nothing at all.
  mHasWindowRegion = true;
  mWindowRegion.clear();

  ui::OS_Window* clipTop = clipTo.IsTopLevel() ? &clipTo : clipTo.UI_GetTopLevelWindow();
  if (clipTop == nullptr || clipTop->GetPlatformWindow() == 0) return;
  ui::UI_NodeManager* manager = ui::UI_NodeManager::Get(false);
  if (manager == nullptr) return;
  platform::Platform& platform = manager->GetPlatform();
  if (!platform.IsVisible(clipTop->GetPlatformWindow())) return;

  // What of clipTo lies inside its window's client area...
  Rect visible = clipTo.UI_LocalToGlobal(clipTo.UI_GetLocalRect(false));
  visible = visible.Intersection(clipTop->UI_GetGlobalClientRect());
  std::vector<Rect> region;
  if (!visible.IsEmpty()) region.push_back(visible);

  // ...less every window above it. Click-through overlays (this one among them) do not hide anything, nor
  // do translucent windows: the window a drag carries travels so and moves on while the overlay stays.
  for (ui::PlatformWindow window : platform.GetZOrder()) {
    // The z-order is walked until the clip window itself is met; windows after it lie beneath and
    // cannot cover it.
    if (window == clipTop->GetPlatformWindow()) break;
    if (!platform.IsVisible(window) || platform.GetOpacity(window) < 1.0f) continue;
    unsigned long const overlayStyle = platform::exstyle::kLayered | platform::exstyle::kTransparent;
    if ((platform.GetExStyle(window) & overlayStyle) == overlayStyle) continue;
    Rect above = platform.GetWindowRect(window);
    std::vector<Rect> remaining;
    // Each surviving piece may split into up to four, so the region can grow with every covering
    // window.
    for (Rect const& part : region) Subtract(part, above, remaining);
    region.swap(remaining);
  }

  Rect own = UI_GetGlobalClientRect();
  for (Rect const& part : region) {
    Rect clipped = part.Intersection(own);
    // Pieces are shifted into the overlay's own coordinates, the ones UI_Draw hands to cairo.
    if (!clipped.IsEmpty()) mWindowRegion.push_back(clipped.Offset(-own.left, -own.top));
  }
}

void OS_OverlayWindow::UI_Draw(moxui::drawbot::DrawContext& dc) {
  // No region was ever computed (view-only, or no clip window given), so the overlay paints
  // unclipped.
  if (!mHasWindowRegion) {
    DrawOverlay(dc);
    return;
  }
  if (mWindowRegion.empty()) return;
  dc.Save();
  cairo_t* cr = dc.Cairo();
  // Drops any path already on the context so the clip is built from the region rectangles alone.
  cairo_new_path(cr);
  for (Rect const& part : mWindowRegion) {
    cairo_rectangle(cr, static_cast<double>(part.left), static_cast<double>(part.top),
                    static_cast<double>(part.width), static_cast<double>(part.height));
  }
  cairo_clip(cr);
  DrawOverlay(dc);
  // Restore pairs with Save, so the clip does not outlive this draw.
  dc.Restore();
}

bool OS_OverlayWindow::UI_HitTest(moxcore::geom::PointF const&) const {
  return false;
}

}  // namespace moxworkspace::workspace
