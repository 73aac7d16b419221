#include <algorithm>

#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/dragdrop/DropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/EdgeDropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/FrameDropZoneOverlayWindow.h"
#include "moxworkspace/dragdrop/ScIncDec.h"
#include "moxworkspace/dragdrop/TabDragger.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceBorderElement.h"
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

std::vector<TabPtr> TabDragger::TakeDraggedPanels() {
  std::vector<TabPtr> tabs;
  FramePtr const carrier(CarrierGroup());
  if (!carrier) return tabs;
  WindowPtr const window(carrier->GetTopLevelWindow());
  if (mSourceGroup && !mWholeGroup) {
    if (TabPtr tab = carrier->DetachTabPanel(mTabIndex)) tabs.push_back(tab);
    mSourceGroup.reset();
  } else {
    // The interim window carries exactly the dragged panels, the front one in front.
    while (carrier->GetTabCount() > 0) {
      TabPtr tab = carrier->DetachTabPanel(0);
      if (!tab) break;
      tabs.push_back(tab);
    }
  }
  RemoveIfEmpty(carrier, window);
  return tabs;
}

void TabDragger::Drop(bool final) {
  if (!mTargetWindow) return;
  WindowPtr const target = mTargetWindow;
  FramePtr group(mTargetGroup);
  DropZone::DropType type = mDropType;
  bool windowEdge = false;
  DropZoneOverlayWindow* overlay = target->GetDropZoneOverlay();
  if (EdgeDropZoneOverlayWindow* edge = target->GetEdgeDropZoneOverlay()) {
    type = edge->GetActiveDropZone();
    group.reset();
    windowEdge = true;
  } else if (FrameDropZoneOverlayWindow* frame = target->GetFrameDropZoneOverlay()) {
    type = frame->GetActiveDropZone();
    group = frame->GetRootFrame();
  }
  if (type == DropZone::DropNone) return;
  if (!windowEdge && !group) return;
  FramePtr const carrier(CarrierGroup());
  if (!carrier) return;

  unsigned long insertIndex = 0;
  if (type == DropZone::DropTabWell) {
    // Without an overlay the pointer itself must be over the strip.
    if (overlay == nullptr) {
      Rect const well = group->UI_LocalToGlobal(group->GetTabWellRect());
      if (well.IsEmpty() || !well.Contains(mLastPoint)) return;
    }
    bool const ownStrip = group == mSourceGroup;
    std::vector<Rect> const rects = ownStrip && !mTabWellChanged ? mTabRects : group->GetTabRects();
    insertIndex = InsertIndexFor(*group, mLastPoint, rects);
    unsigned long const count = group->GetTabCount();
    if (ownStrip) {
      // Within its own strip the dragged tab itself is counted: the places after it move up by one.
      if (insertIndex > mTabIndex) --insertIndex;
      if (count > 0) insertIndex = std::min(insertIndex, count - 1);
    } else {
      insertIndex = std::min(insertIndex, count);
    }
  }
  if (group == mLastAppliedGroup && type == mLastAppliedDropType &&
      (type != DropZone::DropTabWell || group != mSourceGroup || insertIndex == mTabIndex)) {
    return;
  }

  // Moving the tab along its own strip, or dropping a group onto itself, changes nothing else.
  if (group == carrier && (type == DropZone::DropTabWell || type == DropZone::DropCenter)) {
    if (type == DropZone::DropTabWell && group == mSourceGroup && !mWholeGroup && insertIndex != mTabIndex) {
      group->MoveTabPanel(mTabIndex, insertIndex);
      mTabIndex = insertIndex;
      mTabWellChanged = true;
      if (mDraggedPanel) group->BringTabToFront(mDraggedPanel.get());
      mLastAppliedGroup = group;
      mLastAppliedDropType = type;
      Feedback(1);
    }
    return;
  }
  if (!final) return;

  TabPtr const front = mDraggedPanel;
  if (type == DropZone::DropTabWell || type == DropZone::DropCenter) {
    if (mWholeGroup) {
      WindowPtr const from(carrier->GetTopLevelWindow());
      group->AddTabs(carrier.get());
      mSourceGroup.reset();
      RemoveIfEmpty(carrier, from);
    } else {
      std::vector<TabPtr> tabs = TakeDraggedPanels();
      if (type == DropZone::DropTabWell) {
        for (std::size_t k = 0; k < tabs.size(); ++k) group->AddTab(tabs[k], insertIndex + k, false);
      } else {
        group->AddTabs(tabs);
      }
    }
    if (front && front->GetFrame() == group.get()) group->BringTabToFront(front.get());
  } else {
    auto const insertion = static_cast<LayoutManager::InsertionType>(type - 1);
    WorkspaceFrame* base = windowEdge ? nullptr : group.get();
    if (mWholeGroup) {
      WindowPtr const from(carrier->GetTopLevelWindow());
      if (from) {
        if (LayoutManager* manager = from->GetLayoutManager();
            manager != nullptr && manager->HasMaximizedFrame()) {
          manager->SetMaximizedFrame(nullptr);
        }
        from->RemoveFrame(boost::intrusive_ptr<OS_WorkspaceFrame>(carrier.get()), false);
      }
      mSourceGroup.reset();
      RemoveIfEmpty(nullptr, from);
      target->AddTabbedFrame(base, carrier, insertion);
    } else {
      std::vector<TabPtr> tabs = TakeDraggedPanels();
      if (tabs.empty()) return;
      // A bar dropped on the main window's top edge becomes its top bar, unless it has one already.
      auto* bar = tabs.size() == 1 ? dynamic_cast<WorkspaceBorderElement*>(tabs.front().get()) : nullptr;
      if (windowEdge && bar != nullptr && type == DropZone::DropTop && target->IsMain() &&
          !target->HasStaticElement(LayoutManager::InsertionTop)) {
        target->SetStaticElement(tabs.front(), LayoutManager::InsertionTop, true);
      } else {
        target->AddTabbedFrame(base, tabs, front.get(), insertion);
      }
    }
  }
  mLastAppliedGroup = group;
  mLastAppliedDropType = type;
  if (DropZoneOverlayWindow* shown = target->GetDropZoneOverlay()) shown->BringToTop();
  Feedback(1);
}

}  // namespace moxworkspace::workspace
