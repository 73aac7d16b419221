#pragma once

#include <set>
#include <string>
#include <vector>

#include "moxworkspace/layout/DropZone.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {

// A workspace on the headless desktop and the gestures of a person dragging in it: every helper
// answers screen points taken from what is on screen, and the drags are injected input only.
class DragFixture : public WorkspaceFixture {
 protected:
  using Point = moxcore::geom::PointT<long>;
  using Rect = moxcore::geom::RectT<long>;

  void SetUp() override;

  // The middle of a tab, of the gripper that drags a whole group, of a group's panel area.
  static Point TabPoint(ws::WorkspaceFrame* group, unsigned long index);
  static Point GripperPoint(ws::WorkspaceFrame* group);
  static Point PanelPoint(ws::WorkspaceFrame* group);
  // A point well inside one drop zone of a group, as the group's overlay would offer it.
  static Point ZonePoint(ws::WorkspaceFrame* group, ws::DropZone::DropType type);
  // A point inside a window's edge zone.
  static Point EdgePoint(ws::TopLevelWindow* window, ws::DropZone::DropType type);
  // A point in the strip just before (fraction 0.25) or after (0.75) the middle of a tab.
  static Point StripPoint(ws::WorkspaceFrame* group, unsigned long index, double fraction);

  // Press at from, move through the points (in steps), release at the last one; the modifier keys are held
  // from the press to the release.
  void Drag(Point from, std::vector<Point> const& path, unsigned modKeys = 0, int steps = 3);
  // Press and move without releasing.
  void PressAndMove(Point from, std::vector<Point> const& path, unsigned modKeys = 0, int steps = 3);

  // Every panel in a group of some window, in window, group and tab order.
  std::vector<TestPanel*> AllPanels();
  std::multiset<unsigned long> PanelIDs();
  std::vector<ws::TopLevelWindow*> FloatingWindows();
  // The workspace's structure check, with every window's tree when it finds a fault.
  std::string CheckAll();
  std::vector<unsigned long> IDs(ws::WorkspaceFrame* group);
};

}  // namespace moxworkspace::test
