#pragma once

#include <string>
#include <vector>

#include "moxcore/geom/Point.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxworkspace/layout/DropZone.h"

namespace moxworkspace::workspace {
class TopLevelWindow;
class Workspace;
class WorkspaceFrame;
}  // namespace moxworkspace::workspace

namespace moxworkspace::testkit {

// Where a dragged tab is dropped, relative to a group or a window.
enum class Edge { Top, Left, Bottom, Right, Centre, TabStrip };

// The gestures of a person, injected as input on the headless desktop: every point is taken from what is
// on screen, and the normal event path delivers the presses, moves and releases. The gestures by name
// check their effect and answer an empty string when it happened, otherwise what went wrong, so a test
// reads   EXPECT_EQ(input.DragTab("timeline", "project", Edge::Left), "");
// Names are tab types or display names (see FindPanel).
class Input {
 public:
  using Point = moxcore::geom::PointT<long>;

  Input(moxui::platform::headless::HeadlessPlatform& desktop, workspace::Workspace& workspace);

  // ---- Plain input, in global coordinates ----
  // A click; time moves on a second first, so two clicks never make a double click.
  void Click(Point p);
  // Press at from, move through the points (in steps), release at the last one.
  void Drag(Point from, std::vector<Point> const& path, unsigned modKeys = 0, int steps = 3);
  // Press and move without releasing (to look at overlays in the middle of a drag).
  void PressAndMove(Point from, std::vector<Point> const& path, unsigned modKeys = 0, int steps = 3);
  // Text typed into the focused view, and single keys.
  void Type(std::u16string const& text);
  void Key(long key, unsigned modKeys = 0);

  // ---- Where things are, in global coordinates ----
  static Point TabPoint(workspace::WorkspaceFrame* group, unsigned long index);
  static Point GripperPoint(workspace::WorkspaceFrame* group);
  static Point PanelPoint(workspace::WorkspaceFrame* group);
  // A point well inside one of a group's drop zones, as its overlay offers them.
  static Point ZonePoint(workspace::WorkspaceFrame* group, Edge edge);
  // A point inside a window's edge zone (Top, Left, Bottom or Right).
  static Point WindowEdgePoint(workspace::TopLevelWindow* window, Edge edge);

  // ---- Gestures by name ----
  // Clicks the panel's tab; the panel is then its group's front panel.
  std::string ClickTab(std::string const& panel);
  // Drags the panel's tab onto an edge of the group holding target: the panel then stands in a new group
  // on that side of it (Top, Left, Bottom, Right), or joins the target's tabs (Centre, TabStrip).
  std::string DragTab(std::string const& panel, std::string const& target, Edge edge);
  // Drags the panel's tab onto an edge of a window; it then stands in a group along that edge.
  std::string DragTabToWindowEdge(std::string const& panel, workspace::TopLevelWindow* window, Edge edge);
  // Drags the panel's tab to a point outside every window; it then stands in a floating window.
  std::string TearOff(std::string const& panel, Point to);
  // Drags the dividing line between the groups holding two panels by delta pixels (right or down for a
  // positive delta). The line must move; snapping may take it somewhat further or less far.
  std::string DragSplitter(std::string const& first, std::string const& second, long delta);

 private:
  moxui::platform::headless::HeadlessPlatform& mDesktop;
  workspace::Workspace& mWorkspace;
};

// The drop-zone type of an edge, and the edge of a drop-zone type (Centre for a type without an edge).
workspace::DropZone::DropType ToDropType(Edge edge);
Edge ToEdge(workspace::DropZone::DropType type);

}  // namespace moxworkspace::testkit
