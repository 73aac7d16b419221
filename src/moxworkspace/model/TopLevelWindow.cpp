/*
 * Implements the workspace window, which owns a layout manager and the panel groups laid out by
 * it. Groups are child nodes of the window, and their layout frames are linked into the manager's
 * tree. A group removed while it holds hidden tabs is kept in mHiddenFrames, so that a placeholder
 * in the tree can bring it back (reanimation). Static elements are tabless groups registered with
 * the manager, one per edge. The splitter width and border size are always scaled from the
 * defaults read at construction. Destruction, closing and manager replacement first unlink the
 * groups from the tree, so no group points into a deleted manager.
 */
#include "moxworkspace/model/TopLevelWindow.h"

#include <algorithm>
#include <cmath>

#include "moxcore/geom/Rounding.h"
#include "moxcore/utility/NestingCount.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxui/ui/Theme.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/utility/MonitorInfo.h"
#include "moxui/utility/ResourceManager.h"
#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameDataProxy.h"
#include "moxworkspace/layout/LayoutManagerV1.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TablessWorkspaceFrame.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceBorderElement.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/native/OS_OverlayWindow.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;
using moxcore::geom::PointF;
using moxcore::geom::RectF;
using Rect = TopLevelWindow::Rect;
using Point = TopLevelWindow::Point;

namespace {

// Used when no rectangle is given for a secondary window, both here and in ConstructWindow.
Rect const kDefaultWindowRect(100, 100, 640, 480);

// Held while a floating window hands focus to one of its panels on activation, so that an activation
// caused by that hand-over does nothing.
moxcore::utility::NestingCount gFocusingOnActivation;

}  // namespace

// The main window is never interim and has no owner window.
TopLevelWindow::TopLevelWindow(Workspace* workspace, void (*osEventFunc)(ui::OS_Event*), bool applyScaling)
    : OS_TopLevelWindow(workspace, applyScaling), mInterim(false), mMain(true), mWorkspaceModel(workspace) {
  CommonConstruction(osEventFunc, applyScaling);
}

// A secondary window is owned by the workspace's main window, when there is a workspace.
TopLevelWindow::TopLevelWindow(Workspace* workspace, bool interim, Rect const* rect,
                               void (*osEventFunc)(ui::OS_Event*), bool applyScaling)
    : OS_TopLevelWindow(workspace, workspace ? workspace->GetMainTopLevelWindow() : nullptr,
                        rect ? *rect : kDefaultWindowRect, applyScaling),
      mInterim(interim),
      mMain(false),
      mWorkspaceModel(workspace) {
  CommonConstruction(osEventFunc, applyScaling);
}

// Both constructors end here. The manager's defaults are read before any scaling, so later
// rescaling in ApplyConstructionScaling and UI_ScaleChanged starts from unscaled values.
void TopLevelWindow::CommonConstruction(void (*osEventFunc)(ui::OS_Event*), bool applyScaling) {
  UI_SetNodeID("TopLevelWindow");
  if (osEventFunc) UI_SetClientOSEventFunc(osEventFunc);
  mLayoutManager = std::make_unique<LayoutManagerV1>(this);
  mDefaultSplitterHalfWidth = mLayoutManager->GetSplitterHalfWidth();
  mDefaultBorderSize = mLayoutManager->GetBorderSize();
  if (applyScaling) ApplyConstructionScaling();
}

TopLevelWindow::~TopLevelWindow() {
  // Groups outlive neither the tree nor the placeholders that point at them.
  if (mLayoutManager) DetachFramesFromLayout();
  mLayoutManager.reset();
  mHiddenFrames.clear();
}

// Scaling runs here only if the constructor did not apply it, so the recommended factor is read
// once the OS window exists.
void TopLevelWindow::ConstructWindow(Rect const* rect) {
  if (!mMain) {
    auto* main = mWorkspaceModel ? mWorkspaceModel->GetMainTopLevelWindow() : nullptr;
    ConstructOSWindow(main, rect ? *rect : kDefaultWindowRect);
  } else {
    ConstructOSWindow();
  }
  if (!mConstructionScalingApplied) ApplyConstructionScaling();
}

// A null manager is ignored. Groups are unlinked from the old tree before it is destroyed. The new
// manager's defaults are read unscaled and scaled again only if scaling was already applied.
void TopLevelWindow::ReplaceLayoutManager(std::unique_ptr<LayoutManager> manager) {
  if (!manager) return;
  if (mLayoutManager) DetachFramesFromLayout();
  mLayoutManager = std::move(manager);
  mDefaultSplitterHalfWidth = mLayoutManager->GetSplitterHalfWidth();
  mDefaultBorderSize = mLayoutManager->GetBorderSize();
  if (mConstructionScalingApplied) ApplyConstructionScaling();
}

void TopLevelWindow::ApplyConstructionScaling() {
  // The splitter half width rounds up, e.g. a default of 3 at scale 1.25 gives ceil(3.75) = 4; the
  // border size uses the shared scaled rounding.
  double const s = GetRecommendedScaleFactor();
  if (mLayoutManager) {
    mLayoutManager->SetSplitterHalfWidth(static_cast<long>(std::ceil(mDefaultSplitterHalfWidth * s)));
    mLayoutManager->SetBorderSize(moxcore::geom::RoundScaled(mDefaultBorderSize * s));
  }
  mConstructionScalingApplied = true;
}

// ---------------------------------------------------------------------------------------------------------
// Layout host

bool TopLevelWindow::GetSplitterSnappingEnabled() {
  bool enabled = mWorkspaceModel ? mWorkspaceModel->GetSplitterSnappingEnabled() : true;
  // Holding the toggle modifier inverts the workspace setting; without a workspace, snapping
  // starts out enabled.
  if ((ui::GetCurrentModKeys() & kSnappingToggleModKey) != 0) enabled = !enabled;
  return enabled;
}

bool TopLevelWindow::GetLayoutEnabled() {
  return mWorkspaceModel ? mWorkspaceModel->GetLayoutEnabled() : true;
}

long TopLevelWindow::GetTabMinHeight() {
  return static_cast<long>(moxui::controls::GetTabWellMinHeight());
}

long TopLevelWindow::GetTabMinWidth() {
  return mWorkspaceModel ? mWorkspaceModel->GetTabMinWidth() : 35;
}

void TopLevelWindow::TreeLaidOut() {
  moxui::ui::UI_NodeManager* manager = moxui::ui::UI_NodeManager::Get(false);
  // Does nothing before the platform window exists or while a minimum-size hold is active. The
  // platform minimum is set only when the computed minimum changes.
  if (!mLayoutManager || !manager || !GetPlatformWindow() || mMinimumSizeHolds > 0) return;
  Point const minimum = mLayoutManager->GetMinimumAreaSize();
  if (minimum != mMinimumClientSize) {
    mMinimumClientSize = minimum;
    manager->GetPlatform().SetMinimumClientSize(GetPlatformWindow(), minimum.x, minimum.y);
  }
  // A window made smaller than its groups need (by a document, or by the host) grows to their minimum,
  // keeping its top-left corner; the layout that follows places the groups in it.
  if (UI_IsMinimized() || UI_IsMaximized()) return;
  Rect const client = UI_GetLocalRect(false);
  if (client.width >= minimum.x && client.height >= minimum.y) return;
  // The structure rectangle grows only by the shortfall, e.g. a 500×300 client with a 600×300
  // minimum gains 100 in width and none in height.
  Rect grown = UI_GetGlobalStructureRect();
  grown.width += std::max(0L, minimum.x - client.width);
  grown.height += std::max(0L, minimum.y - client.height);
  UI_SetGlobalStructureRect(grown);
}

// ---------------------------------------------------------------------------------------------------------
// Activation

void TopLevelWindow::MakePermanent() {
  // Turns an interim window into a normal one: fully opaque, listeners told, the root group's
  // default margin restored, then activated with focus on its front panel.
  UI_SetOpacity(1.0f);
  UI_DispatchNodeChange(windowchange::kBecamePermanent);
  mInterim = false;
  if (WorkspaceFrame* root = GetRootFrame()) root->RestoreDefaultMargin();
  Activate(true);
}

void TopLevelWindow::Activate(bool focusPanel) {
  UI_Activate();
  // Focus moves only when asked and with a workspace, and it goes to the root group's front panel.
  if (!focusPanel || !mWorkspaceModel) return;
  if (WorkspaceFrame* root = GetRootFrame()) {
    if (TabPanel* front = root->GetFrontTabPanel()) mWorkspaceModel->SetFocusedTabPanel(front);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Panel groups

std::vector<WorkspaceFrame*> TopLevelWindow::GetFrames() const {
  // Only tabbed groups are collected, in child order; tabless groups and other nodes are skipped,
  // so the count and index functions below cover tabbed groups only.
  std::vector<WorkspaceFrame*> frames;
  for (auto const& child : Children()) {
    if (auto* frame = dynamic_cast<WorkspaceFrame*>(child.get())) frames.push_back(frame);
  }
  return frames;
}

unsigned long TopLevelWindow::GetFrameCount() const {
  return static_cast<unsigned long>(GetFrames().size());
}

WorkspaceFrame* TopLevelWindow::GetFrame(unsigned long index) const {
  // The list is built again on each call.
  std::vector<WorkspaceFrame*> frames = GetFrames();
  return index < frames.size() ? frames[index] : nullptr;
}

WorkspaceFrame* TopLevelWindow::GetRootFrame() const {
  // The first shown tabbed group is the root. If none is shown, the last group is returned, and
  // null when there are none.
  WorkspaceFrame* last = nullptr;
  for (WorkspaceFrame* frame : GetFrames()) {
    if (frame->UI_IsShown()) return frame;
    last = frame;
  }
  return last;
}

WorkspaceFrame* TopLevelWindow::GetFrameFromLMFrame(Frame const* lmFrame) const {
  // Laid-out groups are searched first, then the hidden ones.
  if (!lmFrame) return nullptr;
  for (WorkspaceFrame* frame : GetFrames()) {
    if (frame->GetLMFrame() == lmFrame) return frame;
  }
  for (auto const& frame : mHiddenFrames) {
    if (frame->GetLMFrame() == lmFrame) return frame.get();
  }
  return nullptr;
}

WorkspaceFrame* TopLevelWindow::GetFrameFromPos(Point const& globalPoint) const {
  for (WorkspaceFrame* frame : GetFrames()) {
    // Hidden groups are skipped. The rectangle is inset by one pixel, so a point on a group's
    // outermost edge belongs to no group.
    if (!frame->IsFrameShown()) continue;
    Rect const global = frame->UI_LocalToGlobal(frame->UI_GetLocalRect(false)).Inset(1, 1);
    if (!global.IsEmpty() && global.Contains(globalPoint)) return frame;
  }
  return nullptr;
}

TabPanel* TopLevelWindow::GetLastTouchedTabPanel() const {
  // Picks the front panel with the largest time stamp. Groups are walked from last to first and
  // only a strictly larger stamp wins, so on a tie the later group's panel is kept.
  TabPanel* best = nullptr;
  std::vector<WorkspaceFrame*> frames = GetFrames();
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
    TabPanel* front = (*it)->GetFrontTabPanel();
    if (front && (!best || front->GetTimeStamp() > best->GetTimeStamp())) best = front;
  }
  return best;
}

TopLevelWindow::FramePtr TopLevelWindow::CreateWorkspaceFrame(Rect const& rect) {
  return FramePtr(new WorkspaceFrame(this, rect));
}

TopLevelWindow::FramePtr TopLevelWindow::CreateWorkspaceFrame() {
  return CreateWorkspaceFrame(Rect());
}

TopLevelWindow::FramePtr TopLevelWindow::CreateWorkspaceFrame(std::string const& tabType) {
  // The group is made at 1×1 and gets its panel at once.
  FramePtr frame = CreateWorkspaceFrame(Rect(0, 0, 1, 1));
  frame->AddTab(tabType, true);
  return frame;
}

TopLevelWindow::FramePtr TopLevelWindow::CreateWorkspaceFrame(TabPtr tab) {
  std::vector<TabPtr> tabs{tab};
  return CreateWorkspaceFrame(tabs);
}

TopLevelWindow::FramePtr TopLevelWindow::CreateWorkspaceFrame(std::vector<TabPtr>& tabs) {
  FramePtr frame = CreateWorkspaceFrame();
  frame->AddTabs(tabs);
  return frame;
}

TopLevelWindow::FramePtr TopLevelWindow::CreateWorkspaceFrame(std::vector<std::string>& tabTypes) {
  FramePtr frame = CreateWorkspaceFrame();
  frame->AddTabs(tabTypes);
  return frame;
}

boost::intrusive_ptr<TablessWorkspaceFrame> TopLevelWindow::CreateTablessFrame(Rect const& rect,
                                                                               DPISelectionType dpiType) {
  return boost::intrusive_ptr<TablessWorkspaceFrame>(new TablessWorkspaceFrame(this, rect, dpiType));
}

void TopLevelWindow::AdoptFrame(WorkspaceFrameBase* frame) {
  if (!frame) return;
  // Adopting twice does not add a second child. The layout frame is pointed at this window's
  // manager when there is one.
  if (frame->UI_GetParentNode() != this) ChildPushBack(boost::intrusive_ptr<ui::UI_Node>(frame));
  if (mLayoutManager) frame->GetLMFrame()->SetLayoutManager(mLayoutManager.get());
}

void TopLevelWindow::SetRootFrame(FramePtr frame, bool show) {
  if (!frame) return;
  AdoptFrame(frame.get());
  if (show) UI_Show(true);
  if (mLayoutManager) mLayoutManager->SetRootFrame(frame->GetLMFrame(), UI_GetLocalRect(false));
}

TopLevelWindow::FramePtr TopLevelWindow::CreateRootFrame(std::string const& tabType, bool show,
                                                         bool sizeToSnap) {
  // Focus changes are grouped while the root is built. The root is set in the layout before the
  // panel is added. With sizeToSnap, the window is resized when the group fits the panel's global
  // rectangle to a snap size.
  ui::UI_NodeManager::GroupingFocusChanges grouping(ui::UI_NodeManager::Get());
  FramePtr frame = CreateWorkspaceFrame();
  AdoptFrame(frame.get());
  if (mLayoutManager) mLayoutManager->SetRootFrame(frame->GetLMFrame(), UI_GetLocalRect(false));
  TabPanel* tab = frame->AddTab(tabType, true);
  if (tab && sizeToSnap) {
    Rect rect = tab->UI_LocalToGlobal(tab->UI_GetLocalRect(false));
    if (frame->SizeTabRectToSnap(rect)) SetToGlobalTabSize(rect);
  }
  if (show) UI_Show(true);
  return frame;
}

TopLevelWindow::FramePtr TopLevelWindow::CreateRootFrame(TabPtr tab, bool show) {
  std::vector<TabPtr> tabs{tab};
  return CreateRootFrame(tabs, show);
}

TopLevelWindow::FramePtr TopLevelWindow::CreateRootFrame(std::vector<std::string>& tabTypes, bool show) {
  FramePtr frame = CreateWorkspaceFrame(tabTypes);
  AdoptFrame(frame.get());
  // Unlike the single-type version, this one shows the window before setting the root in the
  // layout.
  if (show) UI_Show(true);
  if (mLayoutManager) mLayoutManager->SetRootFrame(frame->GetLMFrame(), UI_GetLocalRect(false));
  return frame;
}

TopLevelWindow::FramePtr TopLevelWindow::CreateRootFrame(std::vector<TabPtr>& tabs, bool show) {
  FramePtr frame = CreateWorkspaceFrame(tabs);
  AdoptFrame(frame.get());
  if (show) UI_Show(true);
  if (mLayoutManager) mLayoutManager->SetRootFrame(frame->GetLMFrame(), UI_GetLocalRect(false));
  return frame;
}

void TopLevelWindow::AddFrameToLayout(WorkspaceFrameBase* base, WorkspaceFrame* frame, InsertionType type) {
  if (!mLayoutManager) return;
  Frame* target = base ? base->GetLMFrame() : nullptr;
  // Only a frame linked into this window's tree can be split; anything else splits the root.
  if (target && (target->GetParent() == nullptr || target->GetLayoutManager() != mLayoutManager.get())) {
    target = nullptr;
  }
  // An empty tree takes the new group as its root; otherwise the group goes beside the target, or
  // beside the root when there is no target.
  if (!target && mLayoutManager->GetRootSplitter()->GetLeftOrTop() == nullptr) {
    mLayoutManager->SetRootFrame(frame->GetLMFrame(), UI_GetLocalRect(false));
  } else {
    mLayoutManager->AddFrame(target, type, frame->GetLMFrame());
  }
  UI_Invalidate();
}

TopLevelWindow::FramePtr TopLevelWindow::AddTabbedFrame(WorkspaceFrameBase* base, std::string const& tabType,
                                                        InsertionType type) {
  // Each AddTabbedFrame adopts the group before adding it to the layout, so its layout frame
  // already points at this manager.
  ui::UI_NodeManager::GroupingFocusChanges grouping(ui::UI_NodeManager::Get());
  FramePtr frame = CreateWorkspaceFrame(tabType);
  AdoptFrame(frame.get());
  AddFrameToLayout(base, frame.get(), type);
  return frame;
}

TopLevelWindow::FramePtr TopLevelWindow::AddTabbedFrame(WorkspaceFrameBase* base, std::vector<TabPtr>& tabs,
                                                        TabPanel* front, InsertionType type) {
  ui::UI_NodeManager::GroupingFocusChanges grouping(ui::UI_NodeManager::Get());
  FramePtr frame = CreateWorkspaceFrame(tabs);
  if (front) frame->BringTabToFront(front);
  AdoptFrame(frame.get());
  AddFrameToLayout(base, frame.get(), type);
  return frame;
}

TopLevelWindow::FramePtr TopLevelWindow::AddTabbedFrame(WorkspaceFrameBase* base, FramePtr frame,
                                                        InsertionType type) {
  // A null group is returned as it came.
  if (!frame) return frame;
  ui::UI_NodeManager::GroupingFocusChanges grouping(ui::UI_NodeManager::Get());
  AdoptFrame(frame.get());
  frame->ShowFrame(true);
  AddFrameToLayout(base, frame.get(), type);
  return frame;
}

void TopLevelWindow::RemoveFrame(boost::intrusive_ptr<OS_WorkspaceFrame> osFrame, bool keep) {
  // Only tabbed groups are handled. The local reference keeps the group alive through ChildRemove.
  // Its layout frame leaves the tree only when it is linked into this window's manager.
  auto* frame = dynamic_cast<WorkspaceFrame*>(osFrame.get());
  if (!frame) return;
  FramePtr keepFrame(frame);
  bool const hidden = frame->HasHiddenTabs();
  Frame* lmFrame = frame->GetLMFrame();
  if (mLayoutManager && lmFrame->GetParent() != nullptr &&
      lmFrame->GetLayoutManager() == mLayoutManager.get()) {
    mLayoutManager->RemoveFrame(lmFrame, keep, hidden);
  }
  // With keep set and hidden tabs present, the group is hidden and recorded once in mHiddenFrames
  // so it can be reanimated later.
  if (keep && hidden) {
    frame->ShowFrame(false);
    if (std::find(mHiddenFrames.begin(), mHiddenFrames.end(), keepFrame) == mHiddenFrames.end()) {
      mHiddenFrames.push_back(keepFrame);
    }
  }
  // A group that is not a child here stops after the layout and hidden-list steps.
  if (frame->UI_GetParentNode() != this) return;
  // The nearest tabbed group before it in child order gets focus on its front panel, but only if
  // the removed group had keyboard focus. Without an earlier group, focus is not moved here.
  WorkspaceFrame* earlier = nullptr;
  for (auto const& child : Children()) {
    if (child.get() == frame) break;
    if (auto* group = dynamic_cast<WorkspaceFrame*>(child.get())) earlier = group;
  }
  bool const hadFocus = frame->UI_HasKeyboardFocus(false);
  ChildRemove(frame);
  if (earlier && hadFocus && mWorkspaceModel) {
    if (TabPanel* front = earlier->GetFrontTabPanel()) mWorkspaceModel->SetFocusedTabPanel(front);
  }
}

void TopLevelWindow::ResetRootFrame(Splitter* rootSplitter, std::vector<FramePtr>& frames,
                                    bool removeOthers) {
  // Any maximized group is cleared before the swap. Groups missing from the new list lose their
  // layout parent first; listed groups are adopted and shown. With removeOthers, the unlisted
  // groups also leave the child list.
  if (!mLayoutManager || !rootSplitter) return;
  if (mLayoutManager->HasMaximizedFrame()) mLayoutManager->SetMaximizedFrame(nullptr);
  std::vector<WorkspaceFrame*> old = GetFrames();
  // The old tree goes; groups that lived in it no longer hang under its splitters.
  for (WorkspaceFrame* frame : old) {
    if (std::find(frames.begin(), frames.end(), FramePtr(frame)) == frames.end()) {
      frame->GetLMFrame()->SetParent(nullptr);
    }
  }
  mLayoutManager->SwapRoot(rootSplitter);
  for (auto const& frame : frames) {
    if (!frame) continue;
    AdoptFrame(frame.get());
    frame->ShowFrame(true);
  }
  if (removeOthers) {
    for (WorkspaceFrame* frame : old) {
      if (std::find(frames.begin(), frames.end(), FramePtr(frame)) == frames.end()) ChildRemove(frame);
    }
  }
}

void TopLevelWindow::RemoveTabPanels(bool keep) {
  // Keeps the window alive throughout. Every visible panel is notified, in reverse group and tab
  // order, before any group removes its tabs, so a panel's handler still sees the others in place.
  boost::intrusive_ptr<TopLevelWindow> self(this);
  std::vector<FramePtr> frames;
  for (WorkspaceFrame* frame : GetFrames()) frames.emplace_back(frame);
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
    std::vector<TabPanel*> tabs = (*it)->GetVisibleTabs();
    for (auto tab = tabs.rbegin(); tab != tabs.rend(); ++tab) (*tab)->NotifyTopLevelWindowIsClosing();
  }
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) (*it)->RemoveAllTabs(keep);
}

void TopLevelWindow::DestroyTabPanels() {
  // Each group is emptied by detaching index 0 until no tab is left. Its hidden tabs are destroyed
  // and the group is removed without keeping; the hidden groups go last.
  boost::intrusive_ptr<TopLevelWindow> self(this);
  std::vector<FramePtr> frames;
  for (WorkspaceFrame* frame : GetFrames()) frames.emplace_back(frame);
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
    FramePtr const& frame = *it;
    while (frame->GetTabCount() > 0) frame->DetachTabPanel(0);
    frame->DestroyHiddenTabs();
    RemoveFrame(frame, false);
  }
  DestroyHiddenFrames();
}

// ---------------------------------------------------------------------------------------------------------
// Hidden groups and reanimation

void TopLevelWindow::AddHiddenFrame(FramePtr const& frame) {
  // Null groups and groups already in the list are ignored.
  if (frame && std::find(mHiddenFrames.begin(), mHiddenFrames.end(), frame) == mHiddenFrames.end()) {
    mHiddenFrames.push_back(frame);
  }
}

void TopLevelWindow::UnbindPlaceholders(WorkspaceFrame* frame) {
  if (!mLayoutManager || !frame) return;
  // Unbinds every placeholder that still points at the group's layout frame; the loop ends when
  // the search finds none.
  while (FrameDataProxy* proxy = mLayoutManager->FindFrameForReanimation(frame->GetLMFrame()))
    proxy->Unbind();
}

void TopLevelWindow::DestroyHiddenFrames() {
  // The list is swapped out first, so the member is already empty while the groups are destroyed
  // and their placeholders unbound.
  HiddenFrameList frames;
  frames.swap(mHiddenFrames);
  for (auto const& frame : frames) {
    frame->DestroyHiddenTabs();
    UnbindPlaceholders(frame.get());
  }
}

bool TopLevelWindow::HasReanimatableFrames() const {
  return mLayoutManager && mLayoutManager->HasAnyReanimatableFrames();
}

bool TopLevelWindow::CanReanimateFrame(std::string const& tabType) {
  // Only the manager's placeholders are searched by type; the hidden groups are not consulted
  // here.
  return mLayoutManager && mLayoutManager->FindFrameForReanimation(tabType) != nullptr;
}

bool TopLevelWindow::CanReanimateFrame(TabPtr const& tab) const {
  // Only the hidden groups are asked; no layout manager is needed.
  return std::any_of(mHiddenFrames.begin(), mHiddenFrames.end(),
                     [&](FramePtr const& frame) { return frame->CanReanimateTab(tab); });
}

void TopLevelWindow::PlaceReanimatedFrame(WorkspaceFrame* frame) {
  // When LayoutNewFrame returns false, the window is invalidated and updated at once.
  if (!mLayoutManager->LayoutNewFrame(frame->GetLMFrame())) {
    UI_Invalidate();
    UI_UpdateNow();
  }
}

bool TopLevelWindow::ReanimateFrame(TabPtr const& tab) {
  // Takes the first hidden group that can take the panel back and that group's placeholder;
  // without a placeholder nothing changes. The group is adopted, shown, linked into the
  // placeholder's slot and given the panel before it leaves the hidden list.
  if (!mLayoutManager || !tab) return false;
  auto it = std::find_if(mHiddenFrames.begin(), mHiddenFrames.end(),
                         [&](FramePtr const& frame) { return frame->CanReanimateTab(tab); });
  if (it == mHiddenFrames.end()) return false;
  FramePtr frame = *it;
  FrameDataProxy* proxy = mLayoutManager->FindFrameForReanimation(frame->GetLMFrame());
  if (!proxy) return false;
  AdoptFrame(frame.get());
  frame->ShowFrame(true);
  mLayoutManager->ReanimateFrame(proxy, frame->GetLMFrame());
  frame->ReanimateTab(tab);
  mHiddenFrames.erase(std::find(mHiddenFrames.begin(), mHiddenFrames.end(), frame));
  PlaceReanimatedFrame(frame.get());
  return true;
}

bool TopLevelWindow::ReanimateFrame(std::string const& tabType) {
  if (!mLayoutManager) return false;
  FrameDataProxy* proxy = mLayoutManager->FindFrameForReanimation(tabType);
  if (!proxy) return false;
  FramePtr frame;
  // A bound placeholder brings back its own hidden group. If that group is not in the list, or the
  // placeholder is unbound, a fresh group is made.
  if (proxy->IsBound()) {
    // The slot belongs to a group kept hidden: that group comes back.
    auto it = std::find_if(mHiddenFrames.begin(), mHiddenFrames.end(),
                           [&](FramePtr const& f) { return f->GetLMFrame() == proxy->GetFrame(); });
    if (it != mHiddenFrames.end()) {
      frame = *it;
      mHiddenFrames.erase(it);
    }
  }
  if (!frame) {
    frame = CreateWorkspaceFrame();
    // The slot's records come along, so the panel gets its saved state and the others stay reanimatable.
    frame->SetRemovedTabData(proxy->GetTabData());
  }
  AdoptFrame(frame.get());
  frame->ShowFrame(true);
  mLayoutManager->ReanimateFrame(proxy, frame->GetLMFrame());
  frame->ReanimateTab(tabType);
  PlaceReanimatedFrame(frame.get());
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// Static elements

bool TopLevelWindow::HasStaticElement(InsertionType const& type) const {
  return mLayoutManager && mLayoutManager->HasStaticBorderFrame(type);
}

TablessWorkspaceFrame* TopLevelWindow::GetBorderFrame(InsertionType const& type) const {
  if (!mLayoutManager) return nullptr;
  // Null when the edge has no bar or its host is not a tabless group.
  Frame* frame = mLayoutManager->GetStaticBorderFrame(type);
  return frame ? dynamic_cast<TablessWorkspaceFrame*>(frame->GetHostInterface()) : nullptr;
}

TabPanel* TopLevelWindow::GetStaticElement(InsertionType const& type) const {
  TablessWorkspaceFrame* frame = GetBorderFrame(type);
  return frame ? frame->GetTab().get() : nullptr;
}

void TopLevelWindow::InstallStaticElement(boost::intrusive_ptr<TablessWorkspaceFrame> const& frame,
                                          InsertionType const& type, bool layoutNow) {
  // A border element switches into border mode before the manager places its group on the edge.
  if (TabPanel* tab = frame->GetTab().get()) {
    if (auto* element = dynamic_cast<WorkspaceBorderElement*>(tab)) element->ConvertToBorderElement();
  }
  mLayoutManager->SetStaticBorderFrame(frame->GetLMFrame(), UI_GetLocalRect(false), type, layoutNow);
}

void TopLevelWindow::SetStaticElement(TabPtr& tab, InsertionType const& type, bool layoutNow) {
  // The centre cannot hold a static element. An existing bar on the edge is removed without
  // layout. The group is adopted before the panel goes in.
  if (!tab || !mLayoutManager || type == LayoutManager::InsertionCenter) return;
  TabPtr keep(tab);
  if (HasStaticElement(type)) RemoveStaticElement(type, false);
  boost::intrusive_ptr<TablessWorkspaceFrame> frame =
      CreateTablessFrame(UI_GetLocalRect(false), DPISelectionType());
  AdoptFrame(frame.get());
  frame->AddTab(keep);
  frame->UI_Show(true);
  InstallStaticElement(frame, type, layoutNow);
}

void TopLevelWindow::SetStaticElement(std::string const& tabType, InsertionType const& type, bool layoutNow) {
  if (!mLayoutManager || type == LayoutManager::InsertionCenter) return;
  if (HasStaticElement(type)) RemoveStaticElement(type, false);
  boost::intrusive_ptr<TablessWorkspaceFrame> frame =
      CreateTablessFrame(UI_GetLocalRect(false), DPISelectionType());
  // Here the panel is created before adoption, so a type without a creator leaves no new group,
  // though the old bar has already been removed.
  frame->AddTab(tabType);
  if (!frame->GetTab()) return;
  AdoptFrame(frame.get());
  frame->UI_Show(true);
  InstallStaticElement(frame, type, layoutNow);
}

void TopLevelWindow::RemoveStaticElement(InsertionType const& type, bool layoutNow) {
  if (!mLayoutManager) return;
  // The reference keeps the group alive until it leaves the child list at the end.
  boost::intrusive_ptr<TablessWorkspaceFrame> frame(GetBorderFrame(type));
  Frame* lmFrame = mLayoutManager->GetStaticBorderFrame(type);
  if (!lmFrame) return;
  Rect const area = UI_GetLocalRect(false);
  mLayoutManager->RemoveStaticBorderFrame(lmFrame, area, false);
  // A manager that keeps one bar per edge takes it away when the edge is set to none; the group is
  // about to go, so the manager must not keep pointing at its frame.
  if (mLayoutManager->GetStaticBorderFrame(type) == lmFrame) {
    mLayoutManager->SetStaticBorderFrame(nullptr, area, type, false);
  }
  if (layoutNow) mLayoutManager->Layout(area, false, true, false);
  if (frame && frame->UI_GetParentNode() == this) ChildRemove(frame.get());
}

// ---------------------------------------------------------------------------------------------------------
// Closing

void TopLevelWindow::DetachFramesFromLayout() {
  // Both the parent and the manager of each layout frame are cleared, for child groups and hidden
  // groups alike.
  auto unlink = [](WorkspaceFrameBase* frame) {
    frame->GetLMFrame()->SetParent(nullptr);
    frame->GetLMFrame()->SetLayoutManager(nullptr);
  };
  for (auto const& child : Children()) {
    if (auto* frame = dynamic_cast<WorkspaceFrameBase*>(child.get())) unlink(frame);
  }
  for (auto const& frame : mHiddenFrames) unlink(frame.get());
}

void TopLevelWindow::UI_DuringClose() {
  // From here on the window has no layout manager: every operation that needs one does nothing, and
  // no group keeps pointing into the deleted tree.
  DestroyDropZoneOverlay();
  DetachFramesFromLayout();
  // The manager is moved out before it is destroyed, so mLayoutManager is already null while the
  // destruction runs.
  std::unique_ptr<LayoutManager> manager = std::move(mLayoutManager);
  manager.reset();
  DeleteChildren();
  mHiddenFrames.clear();
  OS_TopLevelWindow::UI_DuringClose();
}

// ---------------------------------------------------------------------------------------------------------
// Framework overrides

bool TopLevelWindow::UI_DoCursor(ui::UI_Node* node, PointF const& local, unsigned modKeys) {
  if (mLayoutManager && mWorkspaceModel) {
    // The point is taken from the pointer itself, so it is in this window's coordinates whichever view
    // the cursor request started at.
    PointF const p = UI_GlobalToLocal(PointF(static_cast<float>(ui::GetGlobalMousePosition().x),
                                             static_cast<float>(ui::GetGlobalMousePosition().y)));
    // The point is rounded to whole units, since the manager hit-tests in integers.
    long const x = moxcore::geom::RoundScaled(p.x);
    long const y = moxcore::geom::RoundScaled(p.y);
    int cursor = 0;
    // Only the three splitter cursors are set here; any other hit falls through to the base
    // handler.
    switch (mLayoutManager->HitCheckCursor(x, y)) {
      case LayoutManager::CursorVerticalSplit:
        cursor = moxui::utility::cursors::kVerticalSplit;
        break;
      case LayoutManager::CursorHorizontalSplit:
        cursor = moxui::utility::cursors::kHorizontalSplit;
        break;
      case LayoutManager::CursorCrossSplit:
        cursor = moxui::utility::cursors::kCrossSplit;
        break;
      default:
        break;
    }
    if (cursor != 0) {
      mWorkspaceModel->GetResourceManager()->SetCursor(cursor);
      return true;
    }
  }
  return OS_TopLevelWindow::UI_DoCursor(node, local, modKeys);
}

void TopLevelWindow::UI_SizeChanged(RectF const& oldRect) {
  if (mLayoutManager) {
    Rect const rect = UI_GetLocalRect(false);
    // Tells the manager whether the area differs from the rectangle it holds.
    bool const changed = rect != mLayoutManager->GetContainingRect();
    mLayoutManager->LayoutForNewArea(rect, changed, true);
  }
  OS_TopLevelWindow::UI_SizeChanged(oldRect);
}

void TopLevelWindow::UI_ScaleChanged(float from, float to, RectF const& rect) {
  if (from != to && mLayoutManager) {
    // Rescales from the defaults rather than the current values, so repeated changes do not
    // compound: a half width of 3 at scale 2 gives 6 however many changes came before.
    mLayoutManager->SetSplitterHalfWidth(static_cast<long>(std::ceil(mDefaultSplitterHalfWidth * to)));
    mLayoutManager->SetBorderSize(moxcore::geom::RoundScaled(mDefaultBorderSize * to));
    mLayoutManager->LayoutForNewArea(mLayoutManager->GetContainingRect(), false, true);
  }
  OS_TopLevelWindow::UI_ScaleChanged(from, to, rect);
}

void TopLevelWindow::UI_ActivationChanged(ui::WindowActivation activation) {
  OS_TopLevelWindow::UI_ActivationChanged(activation);
  // Only activations matter, and only for a non-main window while the application is frontmost and
  // focus is not being updated. If focus already sits in this window, nothing changes; otherwise
  // the last touched panel, or else the root's front panel, gets focus if it is shown.
  if (activation != ui::WindowActivation::kActivated &&
      activation != ui::WindowActivation::kActivatedByClick) {
    return;
  }
  ui::UI_NodeManager* manager = ui::UI_NodeManager::Get(false);
  if (mMain || !mWorkspaceModel || !manager || !manager->IsApplicationFrontmost()) return;
  WorkspaceFrame* root = GetRootFrame();
  if (!root || !UI_GetParentNode() || manager->IsUpdatingFocus()) return;
  TabPanel* focused = mWorkspaceModel->GetFocusedTabPanel();
  if (focused && focused->UI_IsDescendantOf(this)) return;
  if (gFocusingOnActivation.IsHeld()) return;
  // The scope holds the count until return, so an activation caused by SetFocusedTabPanel stops at
  // the check above.
  moxcore::utility::NestingScope focusing(gFocusingOnActivation);
  TabPanel* tab = GetLastTouchedTabPanel();
  if (!tab) tab = root->GetFrontTabPanel();
  if (tab && tab->UI_IsShown()) mWorkspaceModel->SetFocusedTabPanel(tab);
}

bool TopLevelWindow::UI_IsRootViewOpaque() const {
  // Opaque only with a root group; without one, UI_Draw fills the area itself.
  return GetRootFrame() != nullptr;
}

moxui::drawbot::SupplierInterface* TopLevelWindow::UI_GetDrawSupplier() const {
  return mWorkspaceModel ? mWorkspaceModel->GetDrawSupplier() : moxui::drawbot::GetOSDrawSupplier();
}

Rect TopLevelWindow::GetAreaInsideStaticFrames() const {
  // Shown edge bars are cut from the client area, e.g. a 600×400 window with a 30-high top bar and
  // a 20-high bottom bar leaves top 30, height 350. Width and height clamp at 0.
  Rect area = UI_GetLocalRect(false);
  if (!mLayoutManager) return area;
  for (int type = 0; type < 4; ++type) {
    Frame* frame = mLayoutManager->GetStaticBorderFrame(static_cast<InsertionType>(type));
    auto* host = frame ? dynamic_cast<WorkspaceFrameBase*>(frame->GetHostInterface()) : nullptr;
    if (!host || !host->IsFrameShown()) continue;
    Rect const bar = host->UI_GetLocalRect();
    switch (type) {
      case LayoutManager::InsertionTop:
        area.top += bar.height;
        area.height -= bar.height;
        break;
      case LayoutManager::InsertionLeft:
        area.left += bar.width;
        area.width -= bar.width;
        break;
      case LayoutManager::InsertionBottom:
        area.height -= bar.height;
        break;
      default:
        // Any other edge value trims the width, on the right.
        area.width -= bar.width;
        break;
    }
  }
  if (area.width < 0) area.width = 0;
  if (area.height < 0) area.height = 0;
  return area;
}

void TopLevelWindow::UI_Draw(moxui::drawbot::DrawContext& dc) {
  // Without a root group, the space between the edge bars is filled with the theme's window
  // background.
  if (GetRootFrame() == nullptr) {
    Rect const area = GetAreaInsideStaticFrames();
    if (!area.IsEmpty())
      dc.FillRect(moxcore::geom::ToFloat(area), ui::GetColor(ui::theme::kWindowBackground));
  }
  OS_TopLevelWindow::UI_Draw(dc);
}

void TopLevelWindow::UI_GetDrawSegments(std::vector<Rect>& segments) {
  // The same area is reported as a draw segment, so it matches what UI_Draw fills.
  if (GetRootFrame() == nullptr) {
    Rect const area = GetAreaInsideStaticFrames();
    if (!area.IsEmpty()) segments.push_back(area);
  }
}

}  // namespace moxworkspace::workspace
