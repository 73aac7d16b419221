/*
 * Builds DockRequest values and reports DockResult outcomes. Panel, Panels and Group each start a
 * fresh request that names what moves, and the To methods then set the destination. Each To method
 * clears the fields of the other destinations, so retargeting a request keeps only the last place
 * chosen. GetFront picks the panel shown after docking, and Describe turns a result into one
 * English sentence.
 */
#include "moxworkspace/model/DockRequest.h"

#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace moxworkspace::workspace {

DockRequest DockRequest::Panel(TabPanel* panel) {
  DockRequest request;
  request.panels.emplace_back(panel);
  return request;
}

DockRequest DockRequest::Panels(std::vector<TabPtr> panels, TabPanel* front) {
  DockRequest request;
  request.panels = std::move(panels);
  request.front = front;
  return request;
}

DockRequest DockRequest::Group(WorkspaceFrame* group) {
  DockRequest request;
  request.group = group;
  return request;
}

DockRequest& DockRequest::ToGroup(WorkspaceFrame* target, DropZone::DropType dropZone) {
  where = Where::kGroup;
  targetGroup = target;
  targetWindow.reset();
  zone = dropZone;
  // Resetting index to kAtEnd makes a plain ToGroup append after the last tab.
  index = kAtEnd;
  return *this;
}

DockRequest& DockRequest::ToTabIndex(WorkspaceFrame* target, unsigned long at) {
  // Going through ToGroup clears the other targets, and only then is kAtEnd replaced, so
  // ToTabIndex(g, 0) puts the first moved panel at the front of g's strip.
  ToGroup(target, DropZone::DropTabWell);
  index = at;
  return *this;
}

DockRequest& DockRequest::ToWindowEdge(TopLevelWindow* window, DropZone::DropType edge) {
  where = Where::kWindowEdge;
  targetGroup.reset();
  targetWindow = window;
  zone = edge;
  return *this;
}

DockRequest& DockRequest::ToNewWindow(Rect const& panelArea) {
  where = Where::kNewWindow;
  targetGroup.reset();
  targetWindow.reset();
  // A new window has no zone, so rect alone carries the place.
  zone = DropZone::DropNone;
  rect = panelArea;
  return *this;
}

TabPanel* DockRequest::GetFront() const {
  // Falls back from the named front to the first listed panel and then to the moved group's front
  // panel, giving null when the request names nothing.
  if (front) return front.get();
  if (!panels.empty()) return panels.front().get();
  return group ? group->GetFrontTabPanel() : nullptr;
}

DockResult DockResult::Refused(DockRefusal why) {
  DockResult result;
  result.outcome = Outcome::kRefused;
  result.refusal = why;
  return result;
}

std::string DockResult::Describe() const {
  switch (outcome) {
    case Outcome::kDocked: return "docked";
    case Outcome::kFloated: return "floated in a new window";
    case Outcome::kRefused: break;
  }
  // Only refusals get here, because the first switch returns for every other outcome.
  switch (refusal) {
    case DockRefusal::kNone: return "refused";
    case DockRefusal::kNothingToMove: return "refused: the request names no panel and no group";
    case DockRefusal::kPanelNotOpen: return "refused: a panel is not open in a group of this workspace";
    case DockRefusal::kGroupNotOpen: return "refused: the group is not open in a window of this workspace";
    case DockRefusal::kPanelTwice: return "refused: a panel is named twice";
    case DockRefusal::kNoPlace: return "refused: the request names no place";
    case DockRefusal::kUnknownWindow: return "refused: the window is not an open window of this workspace";
    case DockRefusal::kUnknownGroup: return "refused: the target group is not open in this workspace";
    case DockRefusal::kWindowTakesNoPanels: return "refused: the window takes no panels";
    case DockRefusal::kBadZone: return "refused: the zone is not one of that place";
    case DockRefusal::kIndexOutOfRange: return "refused: the tab index is past the end of the strip";
    case DockRefusal::kIntoItself: return "refused: the panels cannot be docked beside or into themselves";
    case DockRefusal::kAlreadyThere: return "refused: the panels are there already";
    case DockRefusal::kEmptyRect: return "refused: the new window's rectangle is empty";
    case DockRefusal::kNoNewWindow: return "refused: no new window could be made";
  }
  // Reached only for a refusal value outside the enumerators.
  return "refused";
}

}  // namespace moxworkspace::workspace
