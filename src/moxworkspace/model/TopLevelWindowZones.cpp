/*
 * Computes window geometry for mega-zoom and for the drop zones along the window's edges.
 * MegaZoomToggle picks a zoom type from the current state (window filling its monitor, single
 * group already at preferred size), and MegaZoom turns that type into a new structure rect against
 * the monitor from GetMegaZoomMonitor. The preferred-size queries share HasSingleWorkspaceFrame
 * and the layout frame's greatest snap size, converted to a tab size. GetEdgeDropZoneRect gives
 * each edge's band in global coordinates, narrower for hit testing than for drawing.
 * GetEdgeDropZone hit-tests those bands in a fixed order, and CalculateDropZoneExclusionsForEdges
 * turns them into per-edge insets of a frame.
 */
#include "moxworkspace/model/TopLevelWindow.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "moxcore/geom/Rounding.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxui/ui/Theme.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/utility/MonitorInfo.h"
#include "moxui/utility/ResourceManager.h"
#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameDataProxy.h"
#include "moxworkspace/layout/LayoutManagerV1.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TablessWorkspaceFrame.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceBorderElement.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/native/OS_OverlayWindow.h"
#include "moxworkspace/model/native/OS_Tracker.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;
using moxcore::geom::PointF;
using moxcore::geom::RectF;
using Rect = TopLevelWindow::Rect;
using Point = TopLevelWindow::Point;

// ---------------------------------------------------------------------------------------------------------
// Mega-zoom

bool TopLevelWindow::CanMegaZoom() const {
  // Reports mega-zoom as unavailable whatever the window's state; no other method in this file
  // consults it.
  return false;
}

// Returns monitor 0 when firstMonitor is set and that monitor has a non-empty rect. Otherwise it
// returns the monitor that GetMonitorRectFromRect picks for the window, and an empty rect when
// there is no monitor info.
Rect TopLevelWindow::GetMegaZoomMonitor(bool firstMonitor) {
  Rect monitor;
  moxui::utility::MonitorInfo* info = mWorkspaceModel ? mWorkspaceModel->MOX_GetMonitorInfo() : nullptr;
  if (!info) return monitor;
  // Refreshed first so that displays added, removed or rearranged since the last query are seen.
  info->Refresh();
  if (firstMonitor && info->GetMonitorRect(0, monitor) && !monitor.IsEmpty()) return monitor;
  // Cleared because the failed or empty first-monitor lookup may have written into it.
  monitor = Rect();
  info->GetMonitorRectFromRect(UI_GetGlobalStructureRect(), monitor);
  return monitor;
}

// A maximized layout frame takes precedence; its host is returned only if it is a WorkspaceFrame,
// otherwise null. Without one, the window must hold exactly one group and it must be shown.
WorkspaceFrame* TopLevelWindow::HasSingleWorkspaceFrame() const {
  if (mLayoutManager && mLayoutManager->HasMaximizedFrame()) {
    Frame const* maximized = mLayoutManager->GetMaximizedFrame();
    return dynamic_cast<WorkspaceFrame*>(maximized->GetHostInterface());
  }
  std::vector<WorkspaceFrame*> frames = GetFrames();
  if (frames.size() == 1 && frames.front()->UI_IsShown()) return frames.front();
  return nullptr;
}

// A zero Point means "no preferred size": the main window, no single group, or a snap size with a
// zero dimension.
Point TopLevelWindow::GetSingleWorkspaceFramePreferredTabSize() const {
  if (mMain) return Point();
  WorkspaceFrame* single = HasSingleWorkspaceFrame();
  if (!single) return Point();
  Point snap;
  single->GetLMFrame()->GetGreatestSnapSize(snap);
  if (snap.x == 0 || snap.y == 0) return Point();
  // Converted to a tab size without the scrollbar, so that it compares directly with
  // GetSingleWorkspaceFrameTabSize.
  single->ConvertFrameToTabSizeIgnoreScrollbar(snap);
  return snap;
}

bool TopLevelWindow::CanZoomToPreferredPanelSize() const {
  return GetSingleWorkspaceFramePreferredTabSize() != Point();
}

Point TopLevelWindow::GetSingleWorkspaceFrameTabSize(WorkspaceFrame* single) const {
  Point size = single->UI_GetLocalRect().Size();
  single->ConvertFrameToTabSizeIgnoreScrollbar(size);
  return size;
}

bool TopLevelWindow::IsMegaZoomedToPreferredSize() const {
  Point const preferred = GetSingleWorkspaceFramePreferredTabSize();
  if (preferred == Point()) return false;
  WorkspaceFrame* single = HasSingleWorkspaceFrame();
  // Exact equality: a group one pixel off its preferred size counts as not zoomed.
  return single && GetSingleWorkspaceFrameTabSize(single) == preferred;
}

bool TopLevelWindow::IsMegaZoomedToWindow() const {
  // A zoomed main window counts as filling its monitor. Otherwise the structure rect must equal
  // the monitor rect exactly.
  if (mMain && UI_IsZoomed()) return true;
  moxui::utility::MonitorInfo* info = mWorkspaceModel ? mWorkspaceModel->MOX_GetMonitorInfo() : nullptr;
  if (!info) return false;
  Rect const window = UI_GetGlobalStructureRect();
  Rect monitor;
  return info->GetMonitorRectFromRect(window, monitor) && window == monitor;
}

// Cycles the zoom. A window already filling its monitor goes to content zoom. Otherwise it goes to
// whole-window zoom, unless it already covers the monitor and a preferred size exists that is not
// yet reached, in which case it goes to preferred size.
void TopLevelWindow::MegaZoomToggle(bool firstMonitor) {
  MegaZoomType type = kMegaZoomWindow;
  if (IsMegaZoomedToWindow()) {
    type = kMegaZoomContent;
  } else {
    Rect const monitor = GetMegaZoomMonitor(firstMonitor);
    // "Covers" means the monitor lies entirely inside the window, since their intersection is the
    // whole monitor.
    bool const covers = !monitor.IsEmpty() && UI_GetGlobalStructureRect().Intersection(monitor) == monitor;
    if (covers && !IsMegaZoomedToPreferredSize() && CanZoomToPreferredPanelSize())
      type = kMegaZoomPreferredSize;
  }
  MegaZoom(type, firstMonitor, nullptr);
}

void TopLevelWindow::MegaZoom(MegaZoomType type, bool firstMonitor, Rect const* monitorRect) {
  // An explicit monitor rect overrides the lookup; an empty monitor leaves the window unchanged.
  Rect const monitor = monitorRect ? *monitorRect : GetMegaZoomMonitor(firstMonitor);
  if (monitor.IsEmpty()) return;
  Rect window = UI_GetGlobalStructureRect();
  switch (type) {
    case kMegaZoomWindow:
      window = monitor;
      break;
    // Grows the window by the gap between the content and the monitor on each edge, so that the
    // content lands exactly on the monitor.
    case kMegaZoomContent: {
      Rect content;
      WorkspaceFrame* single = HasSingleWorkspaceFrame();
      TabPanel* front = single ? single->GetFrontTabPanel() : nullptr;
      if (single && front) {
        TabPanel::MegaZoomContentTrim const trim = front->GetMegaZoomContentTrim();
        content = single->GetTabPanelFrameGlobalRect();
        // The front panel's trim insets the group's panel rect on all four sides before it is
        // matched to the monitor.
        content = Rect::FromEdges(content.left + trim.left, content.top + trim.top,
                                  content.Right() - trim.right, content.Bottom() - trim.bottom);
      }
      // Falls back to the window's own local area in global coordinates when there is no single
      // group, no front panel or an empty trimmed rect.
      if (!single || content.IsEmpty()) {
        content = UI_LocalToGlobal(UI_GetLocalRect(false));
        if (mMain) {
          // The menu bar stays on the monitor.
          long const bottom = content.Bottom();
          content.top -= ui::UI_NodeManager::Get()->GetPlatform().GetMenuBarHeight();
          // The bottom is kept where it was, so only the top moves up by the menu bar height.
          content.height = bottom - content.top;
        }
      }
      // For example, window left 100, content left 110, monitor left 0 gives a new window left of
      // 100+0-110 = -10, which puts the content at 0.
      window =
          Rect::FromEdges(window.left + monitor.left - content.left, window.top + monitor.top - content.top,
                          window.Right() + monitor.Right() - content.Right(),
                          window.Bottom() + monitor.Bottom() - content.Bottom());
      break;
    }
    case kMegaZoomPreferredSize: {
      WorkspaceFrame* single = HasSingleWorkspaceFrame();
      Point const preferred = GetSingleWorkspaceFramePreferredTabSize();
      if (!single || preferred == Point()) return;
      Point const current = GetSingleWorkspaceFrameTabSize(single);
      // The window grows or shrinks by the difference between the preferred and current tab sizes.
      // The height also gains the tab scrollbar height, which the tab-size conversion ignores.
      window.width += preferred.x - current.x;
      window.height +=
          preferred.y - current.y + static_cast<long>(single->GetTabWell()->GetTabScrollbarHeight(0));
      // The result is centred on the monitor: monitor 0..1920 with window width 800 gives left
      // 960-400 = 560.
      window.left = monitor.left + monitor.width / 2 - window.width / 2;
      window.top = monitor.top + monitor.height / 2 - window.height / 2;
      break;
    }
  }
  UI_SetGlobalStructureRect(window);
}

void TopLevelWindow::SetToGlobalTabSize(Rect const& target) {
  // Moves and resizes the window by the difference between the front panel's global rect and the
  // target. A second pass corrects any difference left after the first resize relays out the
  // panel. The loop stops early once the rects match or there is no front panel.
  for (int pass = 0; pass < 2; ++pass) {
    WorkspaceFrame* root = GetRootFrame();
    TabPanel* front = root ? root->GetFrontTabPanel() : nullptr;
    if (!front) return;
    Rect const current = front->UI_LocalToGlobal(front->UI_GetLocalRect(false));
    if (current == target) return;
    Rect window = UI_GetGlobalStructureRect();
    window.left += target.left - current.left;
    window.top += target.top - current.top;
    window.width += target.width - current.width;
    window.height += target.height - current.height;
    UI_SetGlobalStructureRect(window);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Window-edge drop zones

void TopLevelWindow::GetEdgeDropZoneRect(DropZone::DropType type, Rect& rect, bool hitTest) const {
  // The bands are measured from the area inside the static frames, in global coordinates.
  Rect const area = UI_LocalToGlobal(GetAreaInsideStaticFrames());
  // Hit-test bands are half as thick as drawn ones (10 against 20); the top band is thinner in
  // both cases.
  long const thickness = hitTest ? 10 : 20;
  switch (type) {
    case DropZone::DropTop:
      rect = Rect(area.left, area.top, area.width, hitTest ? 7 : 12);
      break;
    case DropZone::DropLeft:
      // The left band starts one pixel outside the area and is one pixel wider. With area left 50
      // and hit testing, the band is 49 with width 11.
      rect = Rect(area.left - 1, area.top, thickness + 1, area.height);
      break;
    case DropZone::DropBottom:
      // The bottom and right bands end one pixel past the area's far edge, like the left band.
      rect = Rect(area.left, area.Bottom() - thickness, area.width, thickness + 1);
      break;
    case DropZone::DropRight:
      rect = Rect(area.Right() - thickness, area.top, thickness + 1, area.height);
      break;
    default:
      // Any other drop type yields an empty rect, which GetEdgeDropZone skips.
      rect = Rect();
      break;
  }
}

DropZone::DropType TopLevelWindow::GetEdgeDropZone(Point const& globalPoint, Rect& rect,
                                                   std::vector<Point>& polygon) const {
  // In a corner the side zones win over the top and bottom ones.
  for (DropZone::DropType type :
       {DropZone::DropLeft, DropZone::DropTop, DropZone::DropRight, DropZone::DropBottom}) {
    // The hit-test band decides the match; the caller then gets the wider drawn band and a
    // trapezoid for it. On no match rect and polygon are left untouched.
    Rect hit;
    GetEdgeDropZoneRect(type, hit, true);
    if (hit.IsEmpty() || !hit.Contains(globalPoint)) continue;
    GetEdgeDropZoneRect(type, rect, false);
    // The zone reaches its own thickness into the window.
    bool const across = type == DropZone::DropTop || type == DropZone::DropBottom;
    // The trapezoid's depth is the drawn band's height for top and bottom and its width for left
    // and right.
    polygon = DropZone::EdgeTrapezoid(type, rect, across ? rect.height : rect.width);
    return type;
  }
  return DropZone::DropNone;
}

void TopLevelWindow::CalculateDropZoneExclusionsForEdges(Rect const& frame,
                                                         std::vector<long>& exclusions) const {
  // The four entries are, in order, the insets for top, left, bottom and right. Each is how far
  // that edge's hit band reaches into the frame, less one, and never below zero.
  exclusions.assign(4, 0);
  Rect top, left, bottom, right;
  GetEdgeDropZoneRect(DropZone::DropTop, top, true);
  GetEdgeDropZoneRect(DropZone::DropLeft, left, true);
  GetEdgeDropZoneRect(DropZone::DropBottom, bottom, true);
  GetEdgeDropZoneRect(DropZone::DropRight, right, true);
  // For example, a top band reaching down to 7 over a frame whose top is 0 gives an inset of 6.
  exclusions[0] = std::max(0L, top.Bottom() - frame.top - 1);
  exclusions[1] = std::max(0L, left.Right() - frame.left - 1);
  exclusions[2] = std::max(0L, frame.Bottom() - bottom.top - 1);
  exclusions[3] = std::max(0L, frame.Right() - right.left - 1);
}

}  // namespace moxworkspace::workspace
