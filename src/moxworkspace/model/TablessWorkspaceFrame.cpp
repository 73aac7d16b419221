/*
 * Implements the one-panel group that holds a window's edge bars. AddTab takes a panel out of any
 * tabbed group it still stands in, replaces the previous panel and decides from the panel whether
 * the gripper shows. Place then lays the gripper down the left edge and gives the panel the rest.
 * The gripper's callback runs HandleTabItemAction: the element turns back into a regular tab and
 * is detached into a new floating window sized from the layout frame's snap size, the edge bar is
 * removed, and a drag tracker starts.
 */
#include "moxworkspace/model/TablessWorkspaceFrame.h"

#include <cmath>

#include "moxui/controls/UI_TablessDragger.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceBorderElement.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/native/OS_Tracker.h"

namespace moxworkspace::workspace {

using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxui::controls::UI_TablessDragger;

TablessWorkspaceFrame::TablessWorkspaceFrame(TopLevelWindow* window, Rect const& rect,
                                             DPISelectionType dpiType)
    : WorkspaceFrameBase(window, rect), mDPISelectionType(dpiType) {
  UI_SetNodeID("TablessWorkspaceFrame");
  // The gripper is the group's child, so it never outlives the group it calls back into.
  moxui::controls::TabItemCallback callback = [this](moxui::controls::TabItemAction action, int index,
                                                     Rect const* r) {
    // A negative index becomes 0, since the group has only one slot.
    HandleTabItemAction(action, index < 0 ? 0 : static_cast<unsigned long>(index), r);
  };
  // The gripper is pushed before any panel, so it is always child 0, which GetGripper relies on.
  boost::intrusive_ptr<UI_TablessDragger> gripper(new UI_TablessDragger(callback, true));
  gripper->UI_Show(true);
  ChildPushBack(gripper);
  // With a layout manager, the rectangle is turned into frame zones and applied at once through
  // SetSizeAndPos.
  if (LayoutManager* manager = window ? window->GetLayoutManager() : nullptr) {
    SetSizeAndPos(manager->ConstructFrameZones(rect));
  }
}

TablessWorkspaceFrame::~TablessWorkspaceFrame() {
  // The panel may have moved to another group by now, so its link is cleared only while it still
  // points here.
  if (mTab && mTab->GetFrame() == this) mTab->SetFrame(nullptr);
  mTab.reset();
}

UI_TablessDragger* TablessWorkspaceFrame::GetGripper() const {
  if (ChildSize() == 0) return nullptr;
  return ChildGetAs<UI_TablessDragger>(0);
}

// The one test that drawing, draw segments and placement all use: the current panel must be
// rippable and the gripper must exist.
bool TablessWorkspaceFrame::GripperShown() const {
  return mRippable && GetGripper() != nullptr;
}

RectF TablessWorkspaceFrame::GetGripperRect() const {
  if (!GripperShown()) return RectF();
  RectF const local = UI_GetLocalRectF(false);
  // The strip spans the full height, e.g. a 300×24 group gives an 8×24 strip at its left edge.
  return RectF(local.left, local.top, kGripperWidth, local.height);
}

boost::intrusive_ptr<TabPanel> TablessWorkspaceFrame::GetTab() const {
  return mTab;
}

TabPanel* TablessWorkspaceFrame::GetTabPanel(unsigned long index) const {
  return index == 0 ? mTab.get() : nullptr;
}

TabPanel* TablessWorkspaceFrame::GetFrontTabPanel() const {
  return mTab.get();
}

void TablessWorkspaceFrame::AddTab(boost::intrusive_ptr<TabPanel>& tab) {
  if (!tab) return;
  // The local reference keeps the panel alive while it leaves its old group, which may drop that
  // group's reference to it.
  boost::intrusive_ptr<TabPanel> keep(tab);
  // A panel still standing as a tab elsewhere leaves that group first.
  if (auto* other = dynamic_cast<WorkspaceFrame*>(keep->GetFrame())) {
    for (unsigned long i = 0, n = other->GetTabCount(); i < n; ++i) {
      if (other->GetTabPanel(i) == keep.get()) {
        other->DetachTabPanel(i);
        break;
      }
    }
  }
  // The group holds one panel: one that was here before goes.
  if (mTab && mTab != keep && mTab->UI_GetParentNode() == this) ChildRemove(mTab.get());
  mTab = keep;
  // Adding the panel that is already here again does not push it a second time.
  if (keep->UI_GetParentNode() != this) ChildPushBack(keep);
  keep->SetFrame(this);
  keep->UI_Show(true);
  UI_Invalidate();

  // Only a border element that says it is rippable gets the gripper; the gripper's visibility is
  // set before Place sizes it.
  auto* element = dynamic_cast<WorkspaceBorderElement*>(keep.get());
  mRippable = element != nullptr && element->IsRippable();
  if (UI_TablessDragger* gripper = GetGripper()) gripper->UI_Show(mRippable);
  Place();
}

void TablessWorkspaceFrame::AddTab(std::string tabType) {
  if (!mWorkspace) return;
  TabCreator const* creator = mWorkspace->FindCreator(tabType);
  if (!creator) return;
  // The creator's raw pointer goes straight into a reference-counted pointer, which takes
  // ownership of it.
  boost::intrusive_ptr<TabPanel> tab(creator->CreateTabPanel(mWorkspace, this));
  if (!tab) return;
  AddTab(tab);
  UI_Invalidate();
}

// Returns null for any index but 0 or when the group is empty. The panel is hidden and loses
// keyboard focus while still in the tree, then leaves it. Its back link is cleared, and the
// gripper hides because the group no longer has a panel.
boost::intrusive_ptr<TabPanel> TablessWorkspaceFrame::DetachTabPanel(unsigned long index) {
  if (index != 0 || !mTab) return nullptr;
  boost::intrusive_ptr<TabPanel> tab = mTab;
  tab->UI_Show(false);
  if (tab->UI_HasKeyboardFocus(false)) tab->UI_LoseKeyboardFocus();
  if (tab->UI_GetParentNode() == this) ChildRemove(tab.get());
  tab->SetFrame(nullptr);
  if (mWorkspace) mWorkspace->SetFocusedTabPanel(nullptr);
  mTab.reset();
  mRippable = false;
  if (UI_TablessDragger* gripper = GetGripper()) gripper->UI_Show(false);
  return tab;
}

// The first snap size the panel reports stands as the minimum; with no panel, or a panel with no
// snap sizes, the result is 0×0.
Point TablessWorkspaceFrame::GetMinimumSize() {
  if (!mTab) return Point();
  std::vector<Point> sizes;
  mTab->GetSnapSizes(sizes);
  return sizes.empty() ? Point() : sizes.front();
}

void TablessWorkspaceFrame::GetSnapSizes(std::vector<Point>& sizes) const {
  if (mTab) mTab->GetSnapSizes(sizes);
}

// The zones are stored so that GetTabPanelRect and the tear-off can read the inner zone. The node
// is resized only when the whole zone differs, then the children are placed.
void TablessWorkspaceFrame::SetSizeAndPos(FrameZones const& zones) {
  mZones = zones;
  if (UI_GetLocalRect() != zones[FrameZones::kWhole]) UI_SetLocalRect(zones[FrameZones::kWhole]);
  Place();
}

void TablessWorkspaceFrame::Place() {
  RectF const local = UI_GetLocalRectF(false);
  bool const gripperPlaced = GripperShown();
  if (gripperPlaced) GetGripper()->UI_SetLocalRectF(GetGripperRect());
  if (mTab) {
    RectF panel = local;
    if (gripperPlaced) {
      // E.g. a 300-wide group places the panel from x 8 with width 292; in a group narrower than 8
      // the panel's width clamps to 0.
      panel.left += kGripperWidth;
      panel.width -= kGripperWidth;
      if (panel.width < 0) panel.width = 0;
    }
    mTab->UI_SetLocalRectF(panel);
  }
  UI_Invalidate();
}

// The element's face drawer paints the gripper before the base draws the group.
void TablessWorkspaceFrame::UI_Draw(moxui::drawbot::DrawContext& dc) {
  if (GripperShown()) {
    if (auto* element = dynamic_cast<WorkspaceBorderElement*>(mTab.get())) {
      if (std::unique_ptr<DrawGripperFace> face = element->GetGripperFaceDrawer())
        face->Draw(&dc, GetGripperRect());
    }
  }
  WorkspaceFrameBase::UI_Draw(dc);
}

void TablessWorkspaceFrame::UI_GetDrawSegments(std::vector<Rect>& segments) {
  // Only the gripper strip is reported, snapped outward to whole pixels.
  if (GripperShown()) segments.push_back(moxcore::geom::SnapOutward(GetGripperRect()));
}

void TablessWorkspaceFrame::UI_ScaleChanged(float from, float to, RectF const& rect) {
  // Only this group's rectangle is scaled by to/from; e.g. going from 1 to 2 doubles every edge
  // and size. A zero or unchanged scale leaves it as it is, and the panel is told in every case.
  if (from > 0 && to > 0 && from != to) {
    RectF r = UI_GetLocalRectF();
    float const f = to / from;
    UI_SetLocalRectF(RectF(r.left * f, r.top * f, r.width * f, r.height * f));
  }
  if (mTab) mTab->UI_ScaleChanged(from, to, rect);
}

void TablessWorkspaceFrame::HandleTabItemAction(moxui::controls::TabItemAction, unsigned long,
                                                Rect const* rect) {
  // The action and index are not used: any gripper action tears the element off, as long as there
  // is a panel, a workspace and a window.
  if (!mTab || !mWorkspace || !mTopLevelWindow) return;
  // These references keep the group and the window alive while the panel is detached and the edge
  // bar removed, since either step can drop the last reference held elsewhere.
  boost::intrusive_ptr<TablessWorkspaceFrame> self(this);
  boost::intrusive_ptr<TopLevelWindow> window(mTopLevelWindow);
  if (auto* element = dynamic_cast<WorkspaceBorderElement*>(mTab.get())) element->ConvertToRegularTab();

  // The floating window starts from the inner zone in global coordinates and is moved right by 1.5
  // times the window's horizontal chrome, e.g. chrome 16 moves it by 24. A nonzero snap size sets
  // the width or height, with the chrome added.
  Rect r = UI_LocalToGlobal(mZones[FrameZones::kInner]);
  Rect const structure = window->UI_GetGlobalStructureRect();
  Rect const client = window->UI_GetLocalRect(false);
  long const chromeWidth = structure.width - client.width;
  long const chromeHeight = structure.height - client.height + 19;
  r.left += std::lround(chromeWidth * 1.5);
  Point snap;
  mLMFrame.GetGreatestSnapSize(snap);
  if (snap.x != 0) r.width = snap.x + chromeWidth;
  if (snap.y != 0) r.height = snap.y + chromeHeight;

  // The bar this group stands for goes, whichever edge it sits on.
  LayoutManager* manager = window->GetLayoutManager();
  LayoutManager::InsertionType edge = LayoutManager::InsertionTop;
  bool standing = false;
  // Checks insertion types 0 to 3 for the edge whose static frame is this group's layout frame,
  // and stops at the first match.
  for (int type = 0; manager && type < 4 && !standing; ++type) {
    edge = static_cast<LayoutManager::InsertionType>(type);
    standing = manager->GetStaticBorderFrame(edge) == &mLMFrame;
  }
  // The panel leaves this group before the floating window is made, so it can join that window.
  std::vector<boost::intrusive_ptr<TabPanel>> tabs{DetachTabPanel(0)};
  boost::intrusive_ptr<TopLevelWindow> floating = mWorkspace->CreateDragSrcWindow(r, r.TopLeft(), tabs);
  // The bar is removed even when no floating window came back.
  if (standing) window->RemoveStaticElement(edge, true);
  if (!floating) return;
  floating->UI_Show(true);
  WorkspaceFrame* root = floating->GetRootFrame();
  // The drag starts at the corner of the rectangle the gripper passed, or else at the window's own
  // corner. A tracker that reports itself done at once is released straight away.
  if (root && mWorkspace->AcquireTabDragger(root, false, 0)) {
    if (OS_Tracker* tracker = mWorkspace->GetTracker()) {
      bool done = false;
      tracker->Begin(rect ? rect->TopLeft() : r.TopLeft(), &done);
      if (done) mWorkspace->ReleaseTracker(false);
    }
  }
}

}  // namespace moxworkspace::workspace
