#pragma once

#include <string>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxcore/geom/Rect.h"
#include "moxworkspace/layout/DropZone.h"

namespace moxworkspace::workspace {

class TabPanel;
class TopLevelWindow;
class WorkspaceFrame;

// One docking move as a value: what moves (some open panels, or a whole panel group) and where to (a
// zone of a group, an edge of a window, or a new floating window). A drop of the mouse, a host's call
// and the keyboard's docking mode all end in one of these, checked and applied by Workspace::Dock.
//   workspace.Dock(DockRequest::Panel(effects).ToGroup(timelineGroup, DropZone::DropLeft));
//   workspace.Dock(DockRequest::Group(bins).ToWindowEdge(main, DropZone::DropBottom));
//   workspace.Dock(DockRequest::Panel(info).ToNewWindow(Rect(1200, 300, 400, 300)));
// The request holds what it names, so a panel or group closed in the meantime is refused, not touched.
class DockRequest {
 public:
  using Rect = moxcore::geom::RectT<long>;
  using TabPtr = boost::intrusive_ptr<TabPanel>;
  using FramePtr = boost::intrusive_ptr<WorkspaceFrame>;
  using WindowPtr = boost::intrusive_ptr<TopLevelWindow>;

  enum class Where {
    // Not said yet: refused.
    kNowhere,
    // A zone of a group: an edge (the panels become a new group beside it), the centre (they join
    // its tabs), or its tab strip at an index.
    kGroup,
    // An edge of a window: the panels become a new group along that edge.
    kWindowEdge,
    // A new floating window whose panel area has the global rectangle.
    kNewWindow,
  };

  // The place in a tab strip after its last tab.
  static constexpr unsigned long kAtEnd = static_cast<unsigned long>(-1);

  // ---- What moves ----
  static DockRequest Panel(TabPanel* panel);
  // Several panels, in this order; front is the one shown afterwards (the first when null).
  static DockRequest Panels(std::vector<TabPtr> panels, TabPanel* front = nullptr);
  // A whole group: it keeps its identity, its hidden panels and its closed-panel records.
  static DockRequest Group(WorkspaceFrame* group);

  // ---- Where to ----
  // zone: DropTop, DropLeft, DropBottom, DropRight, DropCenter, or DropTabWell (after its last tab).
  DockRequest& ToGroup(WorkspaceFrame* group, DropZone::DropType zone);
  // Into a group's tab strip so that the first moved panel stands at index afterwards.
  DockRequest& ToTabIndex(WorkspaceFrame* group, unsigned long index);
  // edge: DropTop, DropLeft, DropBottom or DropRight of the window.
  DockRequest& ToWindowEdge(TopLevelWindow* window, DropZone::DropType edge);
  // panelArea: where the panels' area of the new window lies on screen (the window is built around it).
  DockRequest& ToNewWindow(Rect const& panelArea);

  // The front panel: the one named, else the first panel, else the group's front panel.
  TabPanel* GetFront() const;
  bool MovesWholeGroup() const { return static_cast<bool>(group); }

  std::vector<TabPtr> panels;
  TabPtr front;
  FramePtr group;
  Where where = Where::kNowhere;
  FramePtr targetGroup;
  WindowPtr targetWindow;
  DropZone::DropType zone = DropZone::DropNone;
  unsigned long index = kAtEnd;
  Rect rect;
};

// Why a dock request was refused; nothing was changed then.
enum class DockRefusal {
  kNone = 0,
  kNothingToMove,
  kPanelNotOpen,
  kGroupNotOpen,
  kPanelTwice,
  kNoPlace,
  kUnknownWindow,
  kUnknownGroup,
  kWindowTakesNoPanels,
  kBadZone,
  kIndexOutOfRange,
  kIntoItself,
  kAlreadyThere,
  kEmptyRect,
  kNoNewWindow,
};

// What Workspace::Dock did.
struct DockResult {
  enum class Outcome {
    kDocked,
    kFloated,
    kRefused,
  };

  Outcome outcome = Outcome::kRefused;
  DockRefusal refusal = DockRefusal::kNone;
  // Where the front panel (or the moved group) is now; null when refused.
  boost::intrusive_ptr<WorkspaceFrame> group;
  boost::intrusive_ptr<TopLevelWindow> window;

  explicit operator bool() const { return outcome != Outcome::kRefused; }
  static DockResult Refused(DockRefusal why);
  // One sentence in English, for logs and test messages.
  std::string Describe() const;
};

// Removes what a dock leaves empty. The workspace's own way removes an emptied group from its window
// (kept hidden when it still has hidden panels or closed-panel records) and an emptied floating window
// from the workspace; a running drag supplies its own, which keeps the native windows it still needs.
class DockRemover {
 public:
  virtual ~DockRemover() = default;
  virtual void RemoveEmptyGroup(TopLevelWindow* window, WorkspaceFrame* group) = 0;
  virtual void RemoveEmptyWindow(TopLevelWindow* window) = 0;
};

}  // namespace moxworkspace::workspace
