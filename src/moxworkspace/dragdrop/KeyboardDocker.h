#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxworkspace/dragdrop/Tracker.h"
#include "moxworkspace/layout/DropZone.h"
#include "moxworkspace/model/DockRequest.h"

namespace moxworkspace::workspace {

class TabPanel;
class TopLevelWindow;
class Workspace;
class WorkspaceFrame;

// Docking from the keyboard: a tracker, so that it gets every key the way a running drag does. Up and
// Down walk the places a panel can go (each group, each window's edges, a new floating window), Left
// and Right walk the zones of the place; the window shows the drop-zone overlay of the current zone as it
// does under the pointer of a drag. Return docks the panel there (Workspace::Dock); Escape, a click or a
// loss of the mouse leave everything as it was.
class KeyboardDocker : public Tracker {
 public:
  using Point = moxcore::geom::PointT<long>;
  using Rect = moxcore::geom::RectT<long>;

  // A place the panel can go: a group, the edges of a window (no group), or a new floating window
  // (neither), and the zones it offers in the order the arrow keys walk them.
  struct Place {
    boost::intrusive_ptr<TopLevelWindow> window;
    boost::intrusive_ptr<WorkspaceFrame> group;
    std::vector<DropZone::DropType> zones;
    bool IsFloat() const { return !window; }
  };

  // Makes a docker for the panel (null: the focused panel) the workspace's tracker and begins it.
  // Answers false, changing nothing, when there is no such panel, a drag is running, or the panel has
  // nowhere else to go.
  static bool Start(Workspace& workspace, TabPanel* panel = nullptr);

  KeyboardDocker(Workspace& workspace, TabPanel* panel);
  ~KeyboardDocker() override;

  // ---- Tracker ----
  void Begin(Point const& point, bool* endNow) override;
  // The pointer plays no part.
  void Track(Point const&, moxui::ui::KeyboardEvent const*) override {}
  void End() override;
  void DoKeyEvent(moxui::ui::KeyboardEvent const& event) override;

  // ---- Queries ----
  TabPanel* GetPanel() const { return mPanel.get(); }
  std::vector<Place> const& GetPlaces() const { return mPlaces; }
  Place const* GetPlace() const;
  DropZone::DropType GetZone() const;
  // The request Return would apply.
  DockRequest GetRequest() const;
  // Whether Return has docked the panel; the docker lets itself go at the next turn of the event loop.
  bool HasDocked() const { return mDocked; }

 private:
  void CollectPlaces();
  // Moves by places (Up, Down) or by zones of the place (Left, Right), wrapping around.
  void Step(int places, int zones);
  void ShowTarget();
  void HideTarget();
  void DockHere();
  // The new floating window's panel area: where the panel is now, moved down and right a little.
  Rect FloatArea() const;

  Workspace& mWorkspace;
  boost::intrusive_ptr<TabPanel> mPanel;
  std::vector<Place> mPlaces;
  std::size_t mPlace = 0;
  std::size_t mZone = 0;
  boost::intrusive_ptr<TopLevelWindow> mOverlayWindow;
  bool mDocked = false;
  bool mEnded = false;
  // Lets the queued release know whether this docker still exists.
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace moxworkspace::workspace
