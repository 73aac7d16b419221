#include <algorithm>
#include <optional>

#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/dragdrop/DropResolver.h"
#include "moxworkspace/dragdrop/DropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/EdgeDropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/FrameDropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/ScIncDec.h"
#include "moxworkspace/dragdrop/TabDragger.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"

// Where the panels of a tab drag change place: torn off into the interim window, moved along their own
// tab strip, or dropped into a zone of the window under the pointer.

namespace moxworkspace::workspace {

namespace ui = moxui::ui;
using TabPtr = boost::intrusive_ptr<TabPanel>;
using FramePtr = boost::intrusive_ptr<WorkspaceFrame>;
using WindowPtr = boost::intrusive_ptr<TopLevelWindow>;

void TabDragger::ApplyMove(ui::KeyboardEvent const* event, bool final) {
  if (mInProgress != 0 || mWorkspace == nullptr) return;
  ScIncDec guard(&mInProgress);
  ui::UI_NodeManager::GroupingFocusChanges grouping;

  bool const mainWithoutRoot =
      mTargetWindow && mTargetWindow->IsMain() && mTargetWindow->GetRootFrame() == nullptr;
  if (!mDragSrcWindow && (!mTargetWindow || mainWithoutRoot || IsNoDock(event))) {
    TearOff();
    return;
  }
  if (!final && IsWholeFloatingContent()) {
    TearOff();
    return;
  }
  Drop(final);
}

void TabDragger::RemoveIfEmpty(FramePtr const& group, WindowPtr const& window) {
  if (!window) return;
  if (group && group->GetTabCount() == 0 && group->GetTopLevelWindow() == window.get() &&
      group->UI_GetParentNode() == window.get()) {
    RemoveGroupHook(window.get(), group.get());
  }
  if (!window->IsMain() && window->GetLayoutManager() != nullptr && window->GetFrameCount() == 0) {
    RemoveWindowHook(window.get());
  }
}

void TabDragger::TearOff() {
  FramePtr const source = mSourceGroup;
  if (!source || mDragSrcWindow) return;
  WindowPtr const window(source->GetTopLevelWindow());
  if (mTargetWindow) mTargetWindow->DestroyDropZoneOverlay();
  if (mWholeGroup) {
    if (window) {
      if (LayoutManager* manager = window->GetLayoutManager();
          manager != nullptr && manager->HasMaximizedFrame()) {
        manager->SetMaximizedFrame(nullptr);
      }
      window->RemoveFrame(boost::intrusive_ptr<OS_WorkspaceFrame>(source.get()), false);
    }
    mSourceGroup.reset();
    RemoveIfEmpty(nullptr, window);
    mDragSrcWindow = mWorkspace->CreateDragSrcWindow(mDragRect, mLastPoint, source);
  } else {
    std::vector<TabPtr> tabs;
    if (TabPtr tab = source->DetachTabPanel(mTabIndex)) tabs.push_back(tab);
    if (tabs.empty()) return;
    mSourceGroup.reset();
    RemoveIfEmpty(source, window);
    mDragSrcWindow = mWorkspace->CreateDragSrcWindow(mDragRect, mLastPoint, tabs);
    // Loose panels arrive in a window not yet on screen; it travels translucent, as a dragged group does.
    if (mDragSrcWindow) {
      mDragSrcWindow->UI_SetOpacity(0.8f);
      mDragSrcWindow->UI_Show(true);
    }
  }
  mTargetGroup = nullptr;
  mTabWellChanged = true;
  // Any zone may take the panels now, the one they came from included.
  mLastAppliedGroup.reset();
  mLastAppliedDropType = DropZone::DropNone;
}

namespace {

// Emptied groups and windows leave a drag through the dragger's hooks, which keep the native windows
// the drag still needs.
class HookRemover : public DockRemover {
 public:
  explicit HookRemover(TabDragger& dragger) : mDragger(dragger) {}
  void RemoveEmptyGroup(TopLevelWindow* window, WorkspaceFrame* group) override {
    mDragger.RemoveGroupHook(window, group);
  }
  void RemoveEmptyWindow(TopLevelWindow* window) override { mDragger.RemoveWindowHook(window); }

 private:
  TabDragger& mDragger;
};

}  // namespace

std::optional<DropResolver::Target> TabDragger::ResolveTarget() const {
  if (!mTargetWindow) return std::nullopt;
  WorkspaceFrame* group = mTargetGroup;
  DropZone::DropType type = mDropType;
  DropZoneOverlayWindow* overlay = mTargetWindow->GetDropZoneOverlay();
  if (EdgeDropZoneOverlayWindow* edge = mTargetWindow->GetEdgeDropZoneOverlay()) {
    type = edge->GetActiveDropZone();
    group = nullptr;
  } else if (FrameDropZoneOverlayWindow* frame = mTargetWindow->GetFrameDropZoneOverlay()) {
    type = frame->GetActiveDropZone();
    group = frame->GetRootFrame();
  } else if (group == nullptr) {
    // Without an overlay only a group's strip under the pointer takes the tabs.
    return std::nullopt;
  }
  return DropResolver::Resolve(mTargetWindow.get(), group, type, overlay != nullptr, mLastPoint, GetCarried(),
                               mTabWellChanged ? nullptr : &mTabRects);
}

void TabDragger::Drop(bool final) {
  std::optional<DropResolver::Target> const resolved = ResolveTarget();
  if (!resolved) return;
  WindowPtr const target = mTargetWindow;
  DropZone::DropType const type = resolved->zone;
  FramePtr const targetGroup(resolved->group);
  if (targetGroup == mLastAppliedGroup && type == mLastAppliedDropType &&
      (!resolved->ownStrip || resolved->insertIndex == mTabIndex)) {
    return;
  }
  // While the drag goes on only a move along the tab's own strip is applied; the rest waits for the drop.
  if (!final && !resolved->ownStrip) return;

  HookRemover remover(*this);
  DockResult const result = mWorkspace->Dock(resolved->request, &remover);
  if (!result) return;
  if (resolved->ownStrip) {
    mTabIndex = resolved->insertIndex;
    mTabWellChanged = true;
  } else {
    // The dragged tabs have left the group they came from.
    mSourceGroup.reset();
  }
  mLastAppliedGroup = targetGroup;
  mLastAppliedDropType = type;
  if (DropZoneOverlayWindow* shown = target->GetDropZoneOverlay()) shown->BringToTop();
  Feedback(1);
}

}  // namespace moxworkspace::workspace
