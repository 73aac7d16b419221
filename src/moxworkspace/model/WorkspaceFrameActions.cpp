/*
 * Handles what the user does on a group's tab strip and in its panel menu. HandleTabItemAction
 * turns each strip action into one of these: selecting, dragging, closing, showing or hiding a
 * panel, toggling its lock, or opening the menu. DoTabMenu builds the menu from the panel's and
 * the group's current permissions and runs it as a popup or a context menu. It passes the chosen
 * id to DoMenuCommand, which sends the group's own negative ids to removal, maximizing or Undock
 * and gives every other id to the panel. Undock moves one panel, or the whole group, into a new
 * floating window placed from the panel's on-screen rectangle.
 */
#include "moxworkspace/model/WorkspaceFrame.h"

#include <algorithm>
#include <cmath>

#include "moxcore/config/Localizer.h"
#include "moxcore/proplist/PropList.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/PopupMenu.h"
#include "moxui/ui/Theme.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/utility/OS_Menu.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TabPanelContainer.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "moxworkspace/model/native/OS_Tracker.h"

namespace moxworkspace::workspace {

using moxcore::geom::Point;
using moxcore::geom::PointF;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxui::controls::UI_TabWell;

// ---------------------------------------------------------------------------------------------------------
// Tab strip actions

void WorkspaceFrame::HandleTabItemAction(moxui::controls::TabItemAction action, unsigned long index,
                                         Rect const* rect) {
  using namespace moxui::controls;
  // Keeps the group alive to the end of the call, since closing, dragging or menu commands can
  // take it out of its window and drop the other references to it.
  boost::intrusive_ptr<WorkspaceFrame> self(this);
  // Each case that uses the panel checks it for null before touching it.
  boost::intrusive_ptr<TabPanel> tab(GetTabPanel(index));
  // A null rect gives a default Rect, so drags and multi-pane clicks still have a position to
  // start from.
  Rect const where = rect ? *rect : Rect();
  auto select = [&] {
    BringTabToFront(index);
    if (mWorkspace && tab) mWorkspace->SetFocusedTabPanel(tab.get());
  };
  auto drag = [&](bool wholeGroup) {
    // The drag starts only when the workspace hands out a dragger for this group; wholeGroup
    // chooses between dragging the whole group and dragging only the tab at index.
    if (!mWorkspace || !mWorkspace->AcquireTabDragger(this, wholeGroup, index)) return;
    OS_Tracker* tracker = mWorkspace->GetTracker();
    if (!tracker) return;
    bool done = false;
    // done tells whether tracking already finished inside Begin, and only then is the tracker
    // released here.
    tracker->Begin(where.TopLeft(), &done);
    if (done) mWorkspace->ReleaseTracker(false);
  };
  switch (action) {
    case kTabItemPress:
      if (!tab) return;
      select();
      // A press both brings the tab forward and starts dragging that single tab.
      drag(false);
      break;
    case kTabItemSelect:
    case kTabItemSelectOnly:
      if (tab) select();
      break;
    case kTabItemGroupGripperPress:
      drag(true);
      break;
    case kTabItemClose:
      if (!tab || !mWorkspace) return;
      // The panel keeps its focus until it is detached: the group then sees that it had the focus and
      // hands it to the tab that slides in, as every other road to closing does.
      mWorkspace->RemoveTab(this, static_cast<long>(index), true, true);
      break;
    case kTabItemMultiPaneClick:
      if (tab && tab->IsMultiPaned()) tab->HandleMultiPaneClick(where);
      break;
    case kTabItemMenu:
      if (!tab) return;
      if (mWorkspace) mWorkspace->SetFocusedTabPanel(tab.get());
      DoTabMenu(static_cast<int>(index), false, where);
      break;
    case kTabItemShow:
      // The shown state is checked first, so a panel is never shown or hidden twice in a row.
      if (tab && !tab->UI_IsShown()) tab->UI_Show(true);
      break;
    case kTabItemHide:
      if (tab && tab->UI_IsShown()) tab->UI_Show(false);
      break;
    case kTabItemToggleLock:
      if (tab && tab->IsLockable()) {
        // The lock change is announced only when ToggleLock really changed the state.
        bool const was = tab->GetLocked();
        tab->ToggleLock();
        if (tab->GetLocked() != was) TabPanelLockedChanged(*tab);
      }
      break;
    case kTabItemContextMenu:
      if (!tab) return;
      select();
      DoTabMenu(static_cast<int>(index), true, where);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------------------
// The panel menu

namespace {

std::u16string Localize(char const* key) {
  return moxcore::config::Localizer::Get().Localize(key);
}

unsigned long MenuId(int command) {
  return static_cast<unsigned long>(static_cast<long>(command));
}

}  // namespace

void WorkspaceFrame::DoTabMenu(int index, bool asContextMenu, Rect const& globalRect) {
  // The group's own checks stay here because DoMenuCommand dereferences mWorkspace without testing
  // it.
  if (index < 0 || !mWorkspace) return;
  boost::intrusive_ptr<WorkspaceFrame> self(this);
  boost::intrusive_ptr<TabPanel> tab(GetTabPanel(static_cast<unsigned long>(index)));
  if (!tab) return;
  // These three values decide which undock and maximize items appear and which are enabled.
  bool const isFront = GetFrontTabPanel() == tab.get();
  bool const isMain = mTopLevelWindow && mTopLevelWindow == mWorkspace->GetMainTopLevelWindow();
  unsigned long const frameCount = mTopLevelWindow ? mTopLevelWindow->GetFrameCount() : 0;

  std::unique_ptr<moxui::utility::OS_Menu> menu = moxui::utility::CreateOSMenu();
  menu->AppendItem(
      Localize("$$$/moxworkspace/workspace/WorkspaceFrame/FrameFlyoutMenuItem/ClosePanel=Close Panel"),
      MenuId(kClose_id), tab->AllowClose());
  if (tab->IsCloseOtherSimilarPanelsEnabled()) {
    std::u16string text = tab->GetCustomCloseOtherSimilarPanelsDisplayString();
    if (text.empty()) {
      text = Localize(
          "$$$/moxworkspace/workspace/WorkspaceFrame/FrameFlyoutMenuItem/CloseOtherSimilarPanels=Close Other "
          "Similar "
          "Panels");
    }
    menu->AppendItem(text, MenuId(kClose_other_similar_id), AllowCloseOtherSimilar(index));
  }
  menu->AppendItem(
      Localize(
          "$$$/moxworkspace/workspace/WorkspaceFrame/FrameFlyoutMenuItem/ClosePanelGroup=Close Panel Group"),
      MenuId(kClose_all_id), AllowFrameClose());
  if (isFront) {
    LayoutManager* manager = mTopLevelWindow ? mTopLevelWindow->GetLayoutManager() : nullptr;
    // The label reads "Restore" only when this group's layout frame is the one the window has
    // maximized.
    bool const maximized = manager && manager->IsTheMaximizedFrame(&mLMFrame);
    menu->AppendItem(
        Localize(maximized ? "$$$/moxworkspace/workspace/Frame/RestorePanelGroupSize=Restore Panel Group Size"
                           : "$$$/moxworkspace/workspace/Frame/MaximizeGroup=Maximize Panel Group"),
        MenuId(kMaximize_frame), WorkspaceUtils::CanHaveMaximizedFrame(mTopLevelWindow));
  }
  menu->AppendItem(
      Localize("$$$/moxworkspace/workspace/WorkspaceFrame/FrameFlyoutMenuItem/UndockPanel=Undock Panel"),
      MenuId(kUndock_id), isMain || GetTabCount() > 1 || frameCount > 1);
  // Undocking the group is enabled in the main window, or when the window holds another group that
  // would stay.
  menu->AppendItem(Localize("$$$/moxworkspace/workspace/WorkspaceFrame/FrameFlyoutMenuItem/"
                            "UndockPanelGroup=Undock Panel Group"),
                   MenuId(kUndock_all_id), isMain || frameCount > 1);
  // Only the front panel adds its own commands, after the group's items.
  if (isFront) {
    tab->PopulateFlyoutMenu(*menu);
    if (tab->IsMultiPaned()) tab->AddMultipaneMenuItemsToTabMenu(*menu);
  }

  // The menu is placed in the group's local coordinates, converted from the global rectangle of
  // the tab.
  RectF const local = UI_GlobalToLocal(moxcore::geom::ToFloat(globalRect));
  unsigned long chosen = asContextMenu ? moxui::ui::UI_DoContextMenu(*menu, this, local.TopLeft())
                                       : moxui::ui::UI_DoPopupMenu(*menu, this, local, true);
  // A command that was not offered, or was offered disabled, is not carried out.
  if (chosen == 0 || !menu->IsChoosable(chosen)) return;
  DoMenuCommand(static_cast<int>(static_cast<long>(chosen)), index, *tab);
}

// Runs only after DoTabMenu has checked mWorkspace and confirmed the command was enabled in the
// menu.
void WorkspaceFrame::DoMenuCommand(int command, long index, TabPanel& tab) {
  switch (command) {
    case kMaximize_frame:
      WorkspaceUtils::ToggleThisFrameMaximizationState(*mWorkspace, this);
      break;
    case kClose_all_id:
      RemoveAllTabs(false);
      break;
    case kClose_other_similar_id:
      RemoveOtherSimilarTabs(index, false);
      break;
    case kClose_id:
      mWorkspace->RemoveTab(this, index, true, true);
      break;
    case kUndock_id:
    case kUndock_all_id:
      Undock(index, command == kUndock_all_id);
      break;
    default:
      // A panel-defined id goes first to the flyout handler, and reaches the multi-pane handler
      // only when the flyout did not take it.
      if (!tab.DoFlyoutMenuCommand(static_cast<unsigned long>(static_cast<long>(command)))) {
        tab.DoMultiPaneMenuCommand(static_cast<unsigned long>(static_cast<long>(command)));
      }
      break;
  }
}

void WorkspaceFrame::Undock(long index, bool wholeGroup) {
  if (!mWorkspace || !mTopLevelWindow || index < 0) return;
  // Focus changes caused by moving panels between windows are grouped for as long as this object
  // lives.
  moxui::ui::UI_NodeManager::GroupingFocusChanges grouping(moxui::ui::UI_NodeManager::Get());
  boost::intrusive_ptr<WorkspaceFrame> self(this);
  // The panel is held for the whole command: taking it out of the group drops the group's reference.
  boost::intrusive_ptr<TabPanel> tab(GetTabPanel(static_cast<unsigned long>(index)));
  if (!tab) return;
  boost::intrusive_ptr<TopLevelWindow> oldWindow(mTopLevelWindow);
  // Taken before the panel moves, in global coordinates, so the new window can cover the same
  // screen area.
  Rect rect = tab->UI_LocalToGlobal(tab->UI_GetLocalRect(false));
  boost::intrusive_ptr<TopLevelWindow> newWindow = mWorkspace->AddTopLevelWindow(false, nullptr);
  if (!newWindow) return;

  boost::intrusive_ptr<WorkspaceFrame> group;
  if (wholeGroup) {
    // The whole group leaves its old window and becomes the root of the new one; self keeps it
    // alive in between.
    oldWindow->RemoveFrame(boost::intrusive_ptr<OS_WorkspaceFrame>(this), false);
    newWindow->SetRootFrame(self, false);
    group = self;
  } else {
    // Only this panel leaves the group, kept alive by tab, and a fresh root group is made for it
    // in the new window.
    mWorkspace->RemoveTab(this, index, false, false);
    group = newWindow->CreateRootFrame(tab, false);
  }
  if (!group) return;

  // The panel size is fitted to the group's greatest snap size before the new window is given that
  // size.
  group->SizeTabRectToSnap(rect);
  newWindow->SetToGlobalTabSize(rect);
  // A window undocked from a floating window is shifted by 20 on each axis, so it does not sit
  // exactly over the panel's old place.
  if (!oldWindow->IsMain()) {
    Rect structure = newWindow->UI_GetGlobalStructureRect();
    newWindow->UI_SetGlobalStructureRect(structure.Offset(20, 20));
  }
  newWindow->UI_Show(true);
  // The undocked panel keeps the focus in its new window.
  TabPanel* focus = wholeGroup ? group->GetFrontTabPanel() : tab.get();
  if (focus) mWorkspace->SetFocusedTabPanel(focus);
}

}  // namespace moxworkspace::workspace
