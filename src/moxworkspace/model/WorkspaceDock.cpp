#include <algorithm>
#include <set>

#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameHostProxy.h"
#include "moxworkspace/model/DockRequest.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceBorderElement.h"
#include "moxworkspace/model/WorkspaceFrame.h"

// Docking by request: the checks that keep a bad request from changing anything, and the one apply
// step that a mouse drop, a host and the keyboard share.

namespace moxworkspace::workspace {

namespace ui = moxui::ui;
using TabPtr = boost::intrusive_ptr<TabPanel>;
using FramePtr = boost::intrusive_ptr<WorkspaceFrame>;
using WindowPtr = boost::intrusive_ptr<TopLevelWindow>;
using Where = DockRequest::Where;

namespace {

bool IsEdge(DropZone::DropType zone) { return zone >= DropZone::DropTop && zone <= DropZone::DropRight; }

// Drop types 1 to 4 name the same sides as insertion types 0 to 3.
LayoutManager::InsertionType InsertionFor(DropZone::DropType edge) {
  return static_cast<LayoutManager::InsertionType>(edge - 1);
}

long IndexIn(WorkspaceFrame const& group, TabPanel const* panel) {
  for (unsigned long i = 0, n = group.GetTabCount(); i < n; ++i) {
    if (group.GetTabPanel(i) == panel) return static_cast<long>(i);
  }
  return -1;
}

WorkspaceFrame* GroupOf(TabPanel const* panel) {
  return panel != nullptr ? dynamic_cast<WorkspaceFrame*>(panel->GetFrame()) : nullptr;
}

void Unmaximize(TopLevelWindow* window) {
  LayoutManager* manager = window != nullptr ? window->GetLayoutManager() : nullptr;
  if (manager != nullptr && manager->HasMaximizedFrame()) manager->SetMaximizedFrame(nullptr);
}

// The workspace's own way of removing what a dock emptied.
class WorkspaceRemover : public DockRemover {
 public:
  explicit WorkspaceRemover(Workspace& workspace) : mWorkspace(workspace) {}

  void RemoveEmptyGroup(TopLevelWindow* window, WorkspaceFrame* group) override {
    Unmaximize(window);
    // Hidden panels and closed-panel records keep the group, out of sight, for their return.
    bool const keep = group->HasHiddenTabs() || group->HasRemovedTabProxy();
    window->RemoveFrame(boost::intrusive_ptr<OS_WorkspaceFrame>(group), keep);
  }

  void RemoveEmptyWindow(TopLevelWindow* window) override {
    LayoutManager* manager = window->GetLayoutManager();
    mWorkspace.RemoveWindow(window, manager != nullptr && manager->HasAnyReanimatableFrames());
  }

 private:
  Workspace& mWorkspace;
};

// Removes the group when the dock emptied it, then its window when that has no group left.
void RemoveIfEmpty(FramePtr const& group, WindowPtr const& window, DockRemover& remover) {
  if (!window) return;
  if (group && group->GetTabCount() == 0 && group->GetTopLevelWindow() == window.get() &&
      group->UI_GetParentNode() == window.get()) {
    remover.RemoveEmptyGroup(window.get(), group.get());
  }
  if (!window->IsMain() && window->GetLayoutManager() != nullptr && window->GetFrameCount() == 0) {
    remover.RemoveEmptyWindow(window.get());
  }
}

// The panels of a group in strip order once the moved ones stand at index; the order to compare with
// the current one.
std::vector<TabPanel*> OrderAfter(WorkspaceFrame const& group, std::vector<TabPtr> const& moved,
                                  unsigned long index) {
  std::vector<TabPanel*> order;
  for (unsigned long i = 0; i < group.GetTabCount(); ++i) {
    TabPanel* panel = group.GetTabPanel(i);
    if (std::none_of(moved.begin(), moved.end(), [panel](TabPtr const& p) { return p.get() == panel; }))
      order.push_back(panel);
  }
  std::size_t const at = std::min<std::size_t>(index, order.size());
  std::vector<TabPanel*> insert;
  for (TabPtr const& p : moved) insert.push_back(p.get());
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), insert.begin(), insert.end());
  return order;
}

}  // namespace

DockRefusal Workspace::CheckDock(DockRequest const& request) const {
  std::vector<TopLevelWindow*> const windows = GetTopLevelWindows();
  auto openWindow = [&windows](TopLevelWindow const* window) {
    return window != nullptr && window->GetLayoutManager() != nullptr &&
           std::find(windows.begin(), windows.end(), window) != windows.end();
  };
  auto openGroup = [&openWindow](WorkspaceFrame const* group) {
    return group != nullptr && openWindow(group->GetTopLevelWindow()) &&
           group->UI_GetParentNode() == group->GetTopLevelWindow();
  };

  // What moves.
  if (request.group) {
    if (!openGroup(request.group.get()) || request.group->GetTabCount() == 0) return DockRefusal::kGroupNotOpen;
  } else {
    if (request.panels.empty()) return DockRefusal::kNothingToMove;
    std::set<TabPanel const*> seen;
    for (TabPtr const& panel : request.panels) {
      WorkspaceFrame const* group = GroupOf(panel.get());
      if (!openGroup(group) || IndexIn(*group, panel.get()) < 0) return DockRefusal::kPanelNotOpen;
      if (!seen.insert(panel.get()).second) return DockRefusal::kPanelTwice;
    }
  }
  auto movedIn = [&request](WorkspaceFrame const* group) {
    if (request.group) return request.group.get() == group ? group->GetTabCount() : 0ul;
    return static_cast<unsigned long>(std::count_if(request.panels.begin(), request.panels.end(),
                                                    [group](TabPtr const& p) { return GroupOf(p.get()) == group; }));
  };

  // Where to.
  switch (request.where) {
    case Where::kNowhere:
      return DockRefusal::kNoPlace;
    case Where::kGroup: {
      WorkspaceFrame const* target = request.targetGroup.get();
      if (!openGroup(target)) return DockRefusal::kUnknownGroup;
      TopLevelWindow const* window = target->GetTopLevelWindow();
      if (window->IsInterim() || !window->AcceptsTabs()) return DockRefusal::kWindowTakesNoPanels;
      if (!IsEdge(request.zone) && request.zone != DropZone::DropCenter && request.zone != DropZone::DropTabWell)
        return DockRefusal::kBadZone;
      if (request.group.get() == target) return DockRefusal::kIntoItself;
      unsigned long const here = movedIn(target);
      unsigned long const others = target->GetTabCount() - here;
      // A group emptied by the move cannot stand beside itself.
      if (IsEdge(request.zone) && others == 0) return DockRefusal::kIntoItself;
      unsigned long const moving = request.group ? request.group->GetTabCount()
                                                 : static_cast<unsigned long>(request.panels.size());
      if (request.zone == DropZone::DropCenter && here == moving) return DockRefusal::kAlreadyThere;
      if (request.zone == DropZone::DropTabWell) {
        if (request.index != DockRequest::kAtEnd && request.index > others) return DockRefusal::kIndexOutOfRange;
        if (!request.group && here == moving) {
          std::vector<TabPanel*> current;
          for (unsigned long i = 0; i < target->GetTabCount(); ++i) current.push_back(target->GetTabPanel(i));
          if (OrderAfter(*target, request.panels, request.index) == current) return DockRefusal::kAlreadyThere;
        }
      }
      return DockRefusal::kNone;
    }
    case Where::kWindowEdge: {
      TopLevelWindow const* window = request.targetWindow.get();
      if (!openWindow(window)) return DockRefusal::kUnknownWindow;
      if (window->IsInterim() || !window->AcceptsTabs()) return DockRefusal::kWindowTakesNoPanels;
      if (!IsEdge(request.zone)) return DockRefusal::kBadZone;
      // The whole content of a window cannot go along that window's own edge.
      unsigned long total = 0, moved = 0;
      for (WorkspaceFrame const* group : window->GetFrames()) {
        total += group->GetTabCount();
        moved += movedIn(group);
      }
      if (total > 0 && moved == total) return DockRefusal::kIntoItself;
      return DockRefusal::kNone;
    }
    case Where::kNewWindow:
      if (request.rect.width <= 0 || request.rect.height <= 0) return DockRefusal::kEmptyRect;
      return DockRefusal::kNone;
  }
  return DockRefusal::kNoPlace;
}

namespace {

// The apply step, once the request has passed its checks. It works in four steps: take what moves out of
// where it is, remove what that emptied, put it in its place, and bring the front panel to the front.
class DockApply {
 public:
  DockApply(DockRequest const& request, DockRemover& remover, WindowPtr newWindow)
      : mRequest(request),
        mRemover(remover),
        mFront(request.GetFront()),
        mTarget(request.targetGroup),
        mTargetWindow(mTarget ? WindowPtr(mTarget->GetTopLevelWindow()) : request.targetWindow),
        mJoins(request.where == Where::kGroup && !IsEdge(request.zone)),
        mNewWindow(std::move(newWindow)) {}

  // The group the moved panels are in afterwards (null for a panel that became a fixed bar).
  FramePtr Apply() {
    FramePtr result;
    if (mRequest.group) {
      result = mJoins ? JoinWholeGroup() : PlaceWholeGroup();
    } else if (IsMoveAlongOwnStrip()) {
      result = MoveAlongOwnStrip();
    } else {
      result = PlacePanels(TakePanelsOut());
    }
    if (result && mFront && mFront->GetFrame() == result.get()) result->BringTabToFront(mFront.get());
    return result;
  }

 private:
  // The panels of a whole group join the target's tabs; the group, emptied, goes.
  FramePtr JoinWholeGroup() {
    FramePtr const group = mRequest.group;
    WindowPtr const from(group->GetTopLevelWindow());
    if (mRequest.zone == DropZone::DropCenter || mRequest.index == DockRequest::kAtEnd) {
      mTarget->AddTabs(group.get());
    } else {
      // The group's hidden panels and closed-panel records go along, as they do for the centre.
      auto& removed = group->GetRemovedTabs();
      mTarget->GetRemovedTabs().insert(mTarget->GetRemovedTabs().end(), removed.begin(), removed.end());
      removed.clear();
      for (auto& hidden : group->GetHiddenTabs()) mTarget->GetHiddenTabs().push_back(hidden);
      group->GetHiddenTabs().clear();
      for (unsigned long k = 0; group->GetTabCount() > 0; ++k) {
        TabPtr panel = group->DetachTabPanel(0);
        if (!panel) break;
        mTarget->AddTab(panel, mRequest.index + k, false);
      }
    }
    RemoveIfEmpty(group, from, mRemover);
    return mTarget;
  }

  // The group itself leaves its window and stands beside the target, along the window edge or in a new
  // window.
  FramePtr PlaceWholeGroup() {
    FramePtr const group = mRequest.group;
    WindowPtr const from(group->GetTopLevelWindow());
    Unmaximize(from.get());
    from->RemoveFrame(boost::intrusive_ptr<OS_WorkspaceFrame>(group.get()), false);
    RemoveIfEmpty(nullptr, from, mRemover);
    if (mNewWindow) {
      mNewWindow->SetRootFrame(group, false);
      mNewWindow->SetToGlobalTabSize(mRequest.rect);
      mNewWindow->UI_Show(true);
    } else {
      mTargetWindow->AddTabbedFrame(mRequest.where == Where::kGroup ? mTarget.get() : nullptr, group,
                                    InsertionFor(mRequest.zone));
    }
    return group;
  }

  bool IsMoveAlongOwnStrip() const {
    return mJoins && mRequest.zone == DropZone::DropTabWell && mRequest.panels.size() == 1 &&
           GroupOf(mRequest.panels.front().get()) == mTarget.get();
  }

  // Along its own strip a panel only changes its place.
  FramePtr MoveAlongOwnStrip() {
    TabPanel* panel = mRequest.panels.front().get();
    unsigned long const from = static_cast<unsigned long>(IndexIn(*mTarget, panel));
    mTarget->MoveTabPanel(from, std::min(mRequest.index, mTarget->GetTabCount() - 1));
    mTarget->BringTabToFront(panel);
    return mTarget;
  }

  // Detaches the panels from their groups and removes the groups and windows that leaves empty (the
  // target group stays: it takes panels back).
  std::vector<TabPtr> TakePanelsOut() {
    std::vector<std::pair<FramePtr, WindowPtr>> sources;
    for (TabPtr const& panel : mRequest.panels) {
      FramePtr const group(GroupOf(panel.get()));
      if (std::none_of(sources.begin(), sources.end(), [&group](auto const& s) { return s.first == group; }))
        sources.emplace_back(group, WindowPtr(group->GetTopLevelWindow()));
      group->DetachTabPanel(static_cast<unsigned long>(IndexIn(*group, panel.get())));
    }
    for (auto const& [group, window] : sources) {
      if (group != mTarget) RemoveIfEmpty(group, window, mRemover);
    }
    return mRequest.panels;
  }

  FramePtr PlacePanels(std::vector<TabPtr> tabs) {
    if (mJoins && mRequest.zone == DropZone::DropCenter) {
      mTarget->AddTabs(tabs);
      return mTarget;
    }
    if (mJoins) {
      unsigned long const at = std::min(mRequest.index, mTarget->GetTabCount());
      for (std::size_t k = 0; k < tabs.size(); ++k) mTarget->AddTab(tabs[k], at + k, false);
      return mTarget;
    }
    if (mNewWindow) {
      FramePtr const group = mNewWindow->CreateRootFrame(tabs, false);
      if (group && mFront) group->BringTabToFront(mFront.get());
      mNewWindow->SetToGlobalTabSize(mRequest.rect);
      mNewWindow->UI_Show(true);
      return group;
    }
    // A bar dropped on the main window's top edge becomes its top bar, unless it has one already.
    auto* bar = tabs.size() == 1 ? dynamic_cast<WorkspaceBorderElement*>(tabs.front().get()) : nullptr;
    if (mRequest.where == Where::kWindowEdge && bar != nullptr && mRequest.zone == DropZone::DropTop &&
        mTargetWindow->IsMain() && !mTargetWindow->HasStaticElement(LayoutManager::InsertionTop)) {
      mTargetWindow->SetStaticElement(tabs.front(), LayoutManager::InsertionTop, true);
      return nullptr;
    }
    return mTargetWindow->AddTabbedFrame(mRequest.where == Where::kGroup ? mTarget.get() : nullptr, tabs,
                                         mFront.get(), InsertionFor(mRequest.zone));
  }

  DockRequest const& mRequest;
  DockRemover& mRemover;
  TabPtr const mFront;
  FramePtr const mTarget;
  WindowPtr const mTargetWindow;
  bool const mJoins;
  // The window a float goes to, made before anything moves.
  WindowPtr const mNewWindow;
};

}  // namespace

DockResult Workspace::Dock(DockRequest const& request, DockRemover* remover) {
  DockRefusal const refusal = CheckDock(request);
  if (refusal != DockRefusal::kNone) return DockResult::Refused(refusal);
  ui::UI_NodeManager::GroupingFocusChanges grouping(ui::UI_NodeManager::Get());
  WorkspaceRemover own(*this);

  // A moved panel that had the keyboard keeps it in its new place.
  TabPtr const front(request.GetFront());
  TabPanel* const focused = GetFocusedTabPanel();
  bool const hadFocus =
      focused != nullptr &&
      (request.group ? GroupOf(focused) == request.group.get()
                     : std::any_of(request.panels.begin(), request.panels.end(),
                                   [focused](TabPtr const& p) { return p.get() == focused; }));

  DockResult result;
  result.outcome =
      request.where == Where::kNewWindow ? DockResult::Outcome::kFloated : DockResult::Outcome::kDocked;
  WindowPtr newWindow;
  if (request.where == Where::kNewWindow) {
    // Made first, so that panels never leave their place for a window that could not be made.
    newWindow = AddTopLevelWindow(false, nullptr);
    if (!newWindow) return DockResult::Refused(DockRefusal::kNoNewWindow);
  }
  result.group = DockApply(request, remover != nullptr ? *remover : own, newWindow).Apply();
  result.window = result.group ? WindowPtr(result.group->GetTopLevelWindow())
                               : request.targetGroup ? WindowPtr(request.targetGroup->GetTopLevelWindow())
                                                     : request.targetWindow;
  if (hadFocus && front && GroupOf(front.get()) != nullptr) SetFocusedTabPanel(front.get());
  return result;
}

moxcore::geom::RectT<long> Workspace::PreviewDock(DockRequest const& request) const {
  using Rect = moxcore::geom::RectT<long>;
  if (CheckDock(request) != DockRefusal::kNone) return Rect();
  if (request.where == Where::kNewWindow) return request.rect;
  if (request.where == Where::kGroup && !IsEdge(request.zone)) {
    return request.targetGroup->UI_LocalToGlobal(request.targetGroup->GetFrameZoneRect(FrameZones::kWhole));
  }
  TopLevelWindow* window =
      request.targetGroup ? request.targetGroup->GetTopLevelWindow() : request.targetWindow.get();
  LayoutManager* manager = window->GetLayoutManager();
  Frame* target = request.targetGroup ? request.targetGroup->GetLMFrame() : nullptr;
  WorkspaceFrame* source = request.group ? request.group.get() : GroupOf(request.panels.front().get());
  // The preview takes a frame of this window out of its place before adding it again, as a group moved
  // whole or emptied by the move leaves. Panels that leave some behind come in a frame of their own that
  // measures its panel area as their group does.
  unsigned long moving = 0;
  for (TabPtr const& panel : request.panels) moving += GroupOf(panel.get()) == source ? 1 : 0;
  bool const sourceLeaves = request.group || moving == source->GetTabCount();
  FrameHostProxy sourceHost(source->GetLMFrame()->GetHostInterface());
  Frame newcomer(manager, &sourceHost);
  Frame* moved = sourceLeaves ? source->GetLMFrame() : &newcomer;
  Rect const local = manager->PreviewAddFrame(target, InsertionFor(request.zone), moved);
  return window->UI_LocalToGlobal(local);
}

}  // namespace moxworkspace::workspace
