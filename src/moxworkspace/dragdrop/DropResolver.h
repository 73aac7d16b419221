#pragma once

#include <optional>
#include <vector>

#include "moxcore/geom/Point.h"
#include "moxcore/geom/Rect.h"
#include "moxworkspace/layout/DropZone.h"
#include "moxworkspace/model/DockRequest.h"

namespace moxworkspace::workspace {

class TabPanel;
class TopLevelWindow;
class WorkspaceFrame;

// The rules that turn where a drag points into a dock request: which zones are offered, the place in a
// tab strip, and the modifier that keeps panels out of every window. The tab dragger and the keyboard's
// docking mode ask here; Workspace::Dock applies what comes out.
class DropResolver {
 public:
  using Point = moxcore::geom::PointT<long>;
  using Rect = moxcore::geom::RectT<long>;

  // The modifier key that keeps the dragged panels out of every window while it is held.
  static constexpr unsigned kNoDockModKey = 4;

  // What a drag carries at the moment.
  struct Carried {
    // The group that still holds the dragged tabs in its window; null once they travel in the interim
    // window.
    WorkspaceFrame* source = nullptr;
    // The group that holds them now: the source group, else the interim window's.
    WorkspaceFrame* carrier = nullptr;
    // The panel that was picked up; it is shown in front wherever the panels go.
    TabPanel* dragged = nullptr;
    bool wholeGroup = false;
    // Index of the dragged tab in the source group.
    unsigned long tabIndex = 0;
  };

  // A place the pointer resolved to.
  struct Target {
    DockRequest request;
    // The group or window whose zone it is (no group for a window edge) and the zone.
    WorkspaceFrame* group = nullptr;
    DropZone::DropType zone = DropZone::DropNone;
    // In a tab strip: the place the first dragged tab takes there.
    unsigned long insertIndex = 0;
    // A move along the source group's own strip, applied while the drag goes on.
    bool ownStrip = false;
  };

  static bool IsNoDock(unsigned modKeys) { return (modKeys & kNoDockModKey) != 0; }

  // Where dragged tabs would go in a group's strip: before the first tab whose middle lies beyond the
  // pointer along the strip, else after the last. Tab rectangles are in the group's coordinates.
  static unsigned long InsertIndexFor(WorkspaceFrame const& group, Point const& globalPoint,
                                      std::vector<Rect> const& tabRects);
  // Whether the global point lies on the group's tab strip.
  static bool InTabWell(WorkspaceFrame const* group, Point const& globalPoint);
  // The dragged tabs are the whole content of the window: its own edges are not offered then.
  static bool IsWholeContentOf(TopLevelWindow const* window, Carried const& carried);
  // The group whose zones the overlay offers when the pointer is over pointed: none when it is the
  // source group and the drag would empty it.
  static WorkspaceFrame* OverlayGroup(WorkspaceFrame* pointed, Carried const& carried);

  // The target of a drop on window's overlay: zone of group (null group: the window edge zone) at the
  // global point. overShownOverlay says whether an overlay is shown; without one a tab strip counts only
  // while the pointer is on it. stripRects: the source group's strip as measured when the drag entered
  // it (used for the source group only; other groups are measured now). Nothing for no zone.
  static std::optional<Target> Resolve(TopLevelWindow* window, WorkspaceFrame* group, DropZone::DropType zone,
                                       bool overShownOverlay, Point const& point, Carried const& carried,
                                       std::vector<Rect> const* stripRects);

  // The request that moves what the drag carries, with no place yet.
  static DockRequest WhatMoves(Carried const& carried);
};

}  // namespace moxworkspace::workspace
