/*
 * Runs a tabbed group of workspace panels: a tab strip (UI_TabWell) and a container of panels,
 * kept index-for-index in step so that tab i in the strip stands for panel i in the container.
 * Panels join through AddTab or AddRestoredTabs and leave through DetachTabPanel, and each change
 * of the strip's frontmost index is followed by SyncPanelVisibility, which shows only the front
 * panel. Closed panels live on either as live objects in mHiddenTabs or as (type, XML state)
 * records in mRemovedTabs, and ReanimateTab brings them back from there. Placement flows from the
 * layout's FrameZones through SetSizeAndPos into PlaceContents, which derives the strip and panel
 * rectangles from the inner zone and the scale matrix and caches the panel rectangle in
 * mTabPanelRect, so later changes can skip relayout when that rectangle is unchanged. While
 * draining, panels leave without refocusing or relayout until SetDraining(false) restores a front
 * tab.
 */
#include "moxworkspace/model/WorkspaceFrame.h"

#include <algorithm>
#include <cmath>

#include "moxcore/config/Localizer.h"
#include "moxcore/geom/Rounding.h"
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

namespace {

// Clamps a negative width or height to zero and keeps left and top. The panel rectangle can go
// negative when the strip and focus stroke need more room than the frame has: a 10-high frame with
// stroke 1 and a 24-high strip gives a height of 9 - 24 = -15, which is returned as 0.
Rect NonNegative(Rect r) {
  if (r.width < 0) r.width = 0;
  if (r.height < 0) r.height = 0;
  return r;
}

}  // namespace

// Adds the strip first and the container second, so a fully built group has two children; the
// destructor's ChildSize() > 1 test relies on that. The group is only placed here when the window
// has a layout manager; otherwise it waits for a later SetSizeAndPos call.
WorkspaceFrame::WorkspaceFrame(TopLevelWindow* window, Rect const& rect) : WorkspaceFrameBase(window, rect) {
  UI_SetNodeID("WorkspaceFrame");
  // The strip lives as long as the group (it is the group's child), so it may call back into it.
  moxui::controls::TabItemCallback callback = [this](moxui::controls::TabItemAction action, int index,
                                                     Rect const* r) {
    // The strip reports -1 for "no tab". That value becomes the all-ones unsigned index, which no
    // real tab can have.
    HandleTabItemAction(action,
                        index < 0 ? static_cast<unsigned long>(-1) : static_cast<unsigned long>(index), r);
  };
  boost::intrusive_ptr<UI_TabWell> well(new UI_TabWell(callback, true));
  boost::intrusive_ptr<TabPanelContainer> container(new TabPanelContainer());
  mTabWell = well;
  mContainer = container;
  ChildPushBack(well);
  ChildPushBack(container);
  // The layout manager turns the rectangle into zones. SetSizeAndPos then stores them relative to
  // the group and places the strip and the container.
  if (LayoutManager* manager = window->GetLayoutManager()) SetSizeAndPos(manager->ConstructFrameZones(rect));
  // The strip's own scaling is switched off because PlaceContents sets the group's scale matrix on
  // it directly.
  well->SetDisableScaling(true);
  well->UI_Show(true);
  container->UI_Show(true);
}

// Clears every panel's back-pointer to this group, both visible and hidden, and unparents hidden
// panels, so that any panel still referenced elsewhere no longer refers to a destroyed group.
WorkspaceFrame::~WorkspaceFrame() {
  // Panels that outlive the group must not point back at it.
  if (ChildSize() > 1) {
    for (TabPanel* tab : GetVisibleTabs()) {
      if (tab->GetFrame() == this) tab->SetFrame(nullptr);
    }
  }
  for (auto& tab : mHiddenTabs) {
    if (!tab) continue;
    if (tab->UI_GetParentNode()) tab->UI_SetParent(nullptr);
    if (tab->GetFrame() == this) tab->SetFrame(nullptr);
  }
  mHiddenTabs.clear();
  mRemovedTabs.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Children

UI_TabWell* WorkspaceFrame::GetTabWell() {
  return mTabWell.get();
}

UI_TabWell const* WorkspaceFrame::GetTabWell() const {
  return mTabWell.get();
}

TabPanelContainer* WorkspaceFrame::GetTabPanelContainer() {
  return mContainer.get();
}

TabPanelContainer const* WorkspaceFrame::GetTabPanelContainer() const {
  return mContainer.get();
}

// The raw pointers borrow from the container's children and stay valid only while the container
// holds them. Loops here that may remove panels hold intrusive_ptrs instead, as RemoveAllTabs and
// RemoveOtherSimilarTabs do.
std::vector<TabPanel*> WorkspaceFrame::GetVisibleTabs() const {
  auto const& children = mContainer->Children();
  std::vector<TabPanel*> tabs;
  tabs.reserve(children.size());
  // The container takes panels only.
  for (auto const& child : children) tabs.push_back(static_cast<TabPanel*>(child.get()));
  return tabs;
}

// Projection used by VisibleTabIterator to see container children as panels without building a
// vector, unlike GetVisibleTabs.
TabPanel* WorkspaceFrame::AsTabPanel::operator()(moxui::ui::UI_NodePtr const& node) const {
  return static_cast<TabPanel*>(node.get());
}

WorkspaceFrame::VisibleTabIterator WorkspaceFrame::VisibleTabsBegin() const {
  return VisibleTabIterator(GetTabPanelContainer()->Children().begin(), AsTabPanel());
}

WorkspaceFrame::VisibleTabIterator WorkspaceFrame::VisibleTabsEnd() const {
  return VisibleTabIterator(GetTabPanelContainer()->Children().end(), AsTabPanel());
}

unsigned long WorkspaceFrame::GetTabCount() const {
  return static_cast<unsigned long>(GetTabPanelContainer()->ChildSize());
}

// A negative frontmost, meaning no front tab, is reported as 0, so this result cannot tell "no
// front tab" from "tab 0". GetFrontTabPanel checks validity instead.
unsigned long WorkspaceFrame::GetFrontTabIndex() const {
  long front = GetTabWell()->GetFrontmost();
  return front < 0 ? 0 : static_cast<unsigned long>(front);
}

// An index at or past the count gives nullptr, which several callers use as their not-found test.
TabPanel* WorkspaceFrame::GetTabPanel(unsigned long index) const {
  if (index >= GetTabCount()) return nullptr;
  return static_cast<TabPanel*>(mContainer->ChildGet(static_cast<long>(index)));
}

// Null when the strip has no valid front tab, which includes an empty group.
TabPanel* WorkspaceFrame::GetFrontTabPanel() const {
  UI_TabWell const* well = GetTabWell();
  if (!well->FrontmostIsValid()) return nullptr;
  long front = well->GetFrontmost();
  if (front < 0) return nullptr;
  return GetTabPanel(static_cast<unsigned long>(front));
}

// Negative when the panel is not in this group's container; callers test for >= 0.
long WorkspaceFrame::IndexOf(TabPanel const& tab) const {
  return GetTabPanelContainer()->ChildFind(&tab);
}

void* WorkspaceFrame::GetHostData() {
  return this;
}

// ---------------------------------------------------------------------------------------------------------
// Adding and removing panels

void WorkspaceFrame::AddTab(boost::intrusive_ptr<TabPanel> tab, bool focus) {
  AddTab(tab, GetTabCount(), focus);
}

// The panel goes into the container before the strip gets its tab, so both hold it at the same
// index. A new panel's index is clamped to the count, which means appending: with 3 panels, index
// 10 becomes 3.
void WorkspaceFrame::AddTab(boost::intrusive_ptr<TabPanel> tab, unsigned long index, bool focus) {
  if (!tab) return;
  long existing = IndexOf(*tab);
  if (existing >= 0) {
    // Already one of ours: adding it again only moves it and brings it to the front.
    unsigned long to = std::min<unsigned long>(index, GetTabCount() - 1);
    MoveTabPanel(static_cast<unsigned long>(existing), to);
    BringTabToFront(to);
    return;
  }
  // A panel still standing in another tabbed group leaves that group first, so both strips stay true.
  if (auto* other = dynamic_cast<WorkspaceFrame*>(tab->GetFrame())) {
    long at = other->IndexOf(*tab);
    if (at >= 0) other->DetachTabPanel(static_cast<unsigned long>(at));
  }
  // Clamped only after the panel has left any other group, because leaving never changes this
  // group's count.
  index = std::min(index, GetTabCount());

  tab->SetFrame(this);
  GetTabPanelContainer()->ChildInsert(tab, static_cast<long>(index));
  UI_TabWell* well = GetTabWell();
  well->AddTab(static_cast<long>(index), tab->GetDisplayName(), tab->AllowClose(), true, tab->AllowTabless(),
               nullptr);
  well->UpdateTabColor(static_cast<long>(index), tab->GetTabColor());
  well->SetMultitab(static_cast<long>(index), tab->IsMultiPaned());
  well->SetLockable(static_cast<long>(index), tab->IsLockable());
  if (tab->IsLockable()) well->SetLocked(static_cast<long>(index), tab->GetLocked());

  // When the freshly computed panel rectangle still equals the cached one, only the new panel
  // needs sizing. Otherwise the strip's needs have changed the split between strip and panel area,
  // and everything is placed again.
  if (GetTabPanelRect() == mTabPanelRect) {
    tab->UI_SetLocalRect(PanelRectInContainer());
  } else {
    UpdateForTabContainerChanges();
  }
  // Bringing the new panel to the front also hides whichever panel was in front before, through
  // SyncPanelVisibility.
  BringTabToFront(index);
  // Focus moves only when it was asked for, and only in a window that is not interim.
  if (mTopLevelWindow && !mTopLevelWindow->IsInterim() && focus && mWorkspace) {
    mWorkspace->SetFocusedTabPanel(tab.get());
  }
  tab->NotifyOrientationChanged(well->GetTabWellIsVertical());
  UI_Invalidate();
}

// Builds the panel through the workspace's creator for that type. Returns null when there is no
// workspace, no creator, or the creator returns null. The returned pointer is owned by the
// container.
TabPanel* WorkspaceFrame::AddTab(std::string const& tabType, bool focus) {
  if (!mWorkspace) return nullptr;
  TabCreator const* creator = mWorkspace->FindCreator(tabType);
  if (!creator) return nullptr;
  boost::intrusive_ptr<TabPanel> tab(creator->CreateTabPanel(mWorkspace, this));
  if (!tab) return nullptr;
  AddTab(tab, focus);
  UI_Invalidate();
  return tab.get();
}

// Merges another group into this one. Its removed records and hidden panels are moved across
// first. Its visible panels are then detached one at a time from index 0, since the list shrinks
// each time, which keeps their order. keepOther holds a reference to the other group while its
// panels leave. Each panel is added with focus, so the last one ends up in front.
void WorkspaceFrame::AddTabs(WorkspaceFrame* other) {
  if (!other || other == this) return;
  boost::intrusive_ptr<WorkspaceFrame> keepOther(other);
  mRemovedTabs.insert(mRemovedTabs.end(), other->mRemovedTabs.begin(), other->mRemovedTabs.end());
  other->mRemovedTabs.clear();
  for (auto& hidden : other->mHiddenTabs) mHiddenTabs.push_back(hidden);
  other->mHiddenTabs.clear();
  std::vector<boost::intrusive_ptr<TabPanel>> tabs;
  // Counts down from the count taken at the start rather than re-reading GetTabCount() on each
  // pass.
  for (unsigned long n = other->GetTabCount(); n > 0; --n) {
    if (auto tab = other->DetachTabPanel(0)) tabs.push_back(tab);
  }
  AddTabs(tabs);
}

void WorkspaceFrame::AddTabs(std::vector<boost::intrusive_ptr<TabPanel>>& tabs) {
  for (auto& tab : tabs) AddTab(tab, true);
}

void WorkspaceFrame::AddTabs(std::vector<std::string>& tabTypes) {
  for (auto const& type : tabTypes) AddTab(type, true);
}

// Batch version of AddTab for restored layouts. It appends each panel without bringing it to front
// or focusing it, lays out once, and then fronts `front` clamped to the last tab: with 3 tabs,
// front 7 becomes 2. A panel already in the group goes through AddTab(tab, false), which fronts it
// for the moment; the final BringTabToFront settles the front tab.
void WorkspaceFrame::AddRestoredTabs(std::vector<boost::intrusive_ptr<TabPanel>> const& tabs,
                                     unsigned long front) {
  UI_TabWell* well = GetTabWell();
  TabPanelContainer* container = GetTabPanelContainer();
  std::vector<TabPanel*> added;
  added.reserve(tabs.size());
  for (auto const& tab : tabs) {
    if (!tab) continue;
    if (IndexOf(*tab) >= 0) {
      AddTab(tab, false);
      continue;
    }
    if (auto* other = dynamic_cast<WorkspaceFrame*>(tab->GetFrame())) {
      long at = other->IndexOf(*tab);
      if (at >= 0) other->DetachTabPanel(static_cast<unsigned long>(at));
    }
    // Each new panel is appended after those already present, including ones added earlier in this
    // loop.
    long const index = static_cast<long>(GetTabCount());
    tab->SetFrame(this);
    // Hidden before it joins: only the front panel is ever shown.
    if (tab->UI_IsShown()) tab->UI_Show(false);
    container->ChildInsert(tab, index);
    well->AddTab(index, tab->GetDisplayName(), tab->AllowClose(), true, tab->AllowTabless(), nullptr);
    well->UpdateTabColor(index, tab->GetTabColor());
    well->SetMultitab(index, tab->IsMultiPaned());
    well->SetLockable(index, tab->IsLockable());
    if (tab->IsLockable()) well->SetLocked(index, tab->GetLocked());
    added.push_back(tab.get());
  }
  // Same cached-rectangle check as in AddTab: either size just the new panels or place everything
  // again.
  if (GetTabPanelRect() == mTabPanelRect) {
    Rect const panelRect = PanelRectInContainer();
    for (TabPanel* tab : added) tab->UI_SetLocalRect(panelRect);
  } else {
    UpdateForTabContainerChanges();
  }
  if (GetTabCount() > 0) BringTabToFront(std::min<unsigned long>(front, GetTabCount() - 1));
  for (TabPanel* tab : added) tab->NotifyOrientationChanged(well->GetTabWellIsVertical());
  UI_Invalidate();
}

// Turning draining on clears the record of what left. Turning it off does work only if some panel
// left while draining and panels remain. If the strip lost its front, the remembered front index
// is clamped into range (front 4 with 3 tabs left becomes 2; -1, when the front never left,
// becomes 0). Then the visibility and layout steps that draining skipped are run.
void WorkspaceFrame::SetDraining(bool draining) {
  if (draining == mDraining) return;
  mDraining = draining;
  if (draining) {
    mDrained = false;
    mDrainedFront = -1;
    return;
  }
  if (!mDrained || GetTabCount() == 0) return;
  mDrained = false;
  UI_TabWell* well = GetTabWell();
  if (!well->FrontmostIsValid()) {
    long const count = static_cast<long>(GetTabCount());
    well->SetFrontmost(std::clamp(mDrainedFront, 0L, count - 1));
  }
  SyncPanelVisibility();
  UpdateForTabContainerChanges();
  UI_Invalidate();
}

// Returns an owning reference, because once the container drops the panel the caller may hold the
// only one. An out-of-range index gives null.
boost::intrusive_ptr<TabPanel> WorkspaceFrame::DetachTabPanel(unsigned long index) {
  if (index >= GetTabCount()) return nullptr;
  if (mDraining) {
    // The group is being replaced: the panel only leaves.
    boost::intrusive_ptr<TabPanel> tab(GetTabPanel(index));
    tab->UI_Show(false);
    if (tab->UI_HasKeyboardFocus(false)) tab->UI_LoseKeyboardFocus();
    tab->SetFrame(nullptr);
    UI_TabWell* well = GetTabWell();
    long const at = static_cast<long>(index);
    // Remembers where the front tab stood when it leaves, so SetDraining(false) can front the tab
    // that moved into that slot.
    if (well->GetFrontmost() == at) mDrainedFront = at;
    well->RemoveTab(at);
    GetTabPanelContainer()->ChildRemove(tab.get());
    mDrained = true;
    return tab;
  }
  boost::intrusive_ptr<TabPanel> tab(GetTabPanel(index));
  // Asked before the panel is hidden: hiding a view takes the keyboard focus from it.
  bool const groupHadFocus = UI_HasKeyboardFocus(false);
  tab->UI_Show(false);
  if (tab->UI_HasKeyboardFocus(false)) tab->UI_LoseKeyboardFocus();
  tab->SetFrame(nullptr);

  UI_TabWell* well = GetTabWell();
  long const at = static_cast<long>(index);
  long front = well->GetFrontmost();
  // The frontmost index is cleared before removal whenever it is at or after the removed tab, so
  // the strip never points at a removed or shifted tab while RemoveTab runs.
  if (front >= at) well->SetFrontmost(-1);
  well->RemoveTab(at);
  GetTabPanelContainer()->ChildRemove(tab.get());
  // Works out the new front. A later front shifts down one. A removed front keeps its index, which
  // now names the next tab, or the previous one if it was last. With tabs 0..3: front 3 and remove
  // 1 gives 2; front 3 and remove 3 gives 3, then 3 >= 3 gives 2; removing the only tab gives -1.
  if (front >= at) {
    if (front > at) --front;
    if (front >= well->GetTabCount()) --front;
    well->SetFrontmost(front);
  }
  SyncPanelVisibility();
  UpdateForTabContainerChanges();
  // Focus moves to the new front panel only if this group held keyboard focus before the panel
  // left.
  if (GetTabCount() > 0 && groupHadFocus && mWorkspace) mWorkspace->SetFocusedTabPanel(GetFrontTabPanel());
  return tab;
}

// Out-of-range or equal indices are ignored. The container and the strip are moved with the same
// indices, so they stay in step.
void WorkspaceFrame::MoveTabPanel(unsigned long from, unsigned long to) {
  unsigned long count = GetTabCount();
  if (from >= count || to >= count || from == to) return;
  TabPanelContainer* container = GetTabPanelContainer();
  container->ChildMove(container->ChildGet(static_cast<long>(from)), static_cast<long>(to));
  GetTabWell()->MoveTab(static_cast<long>(from), static_cast<long>(to));
}

void WorkspaceFrame::BringTabToFront(unsigned long index) {
  if (index >= GetTabCount()) return;
  GetTabWell()->SetFrontmost(static_cast<long>(index));
  SyncPanelVisibility();
}

void WorkspaceFrame::BringTabToFront(TabPanel* tab) {
  if (!tab) return;
  long index = IndexOf(*tab);
  if (index >= 0) BringTabToFront(static_cast<unsigned long>(index));
}

// Shows the front panel and hides all others; with no front tab, every panel is hidden. UI_Show is
// called only when the state actually changes.
void WorkspaceFrame::SyncPanelVisibility() {
  TabPanel* front = GetFrontTabPanel();
  for (TabPanel* tab : GetVisibleTabs()) {
    bool show = tab == front;
    if (tab->UI_IsShown() != show) tab->UI_Show(show);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Closing and bringing panels back

void WorkspaceFrame::RemoveAllTabs(bool onlyObliterating) {
  // self holds a reference to the group across the workspace calls below. The first pass tells
  // every panel the group is closing before any is removed. The second pass runs from last to
  // first, so indices not yet visited do not shift. With onlyObliterating set, only panels that
  // report ObliterateWhenClosed are removed.
  boost::intrusive_ptr<WorkspaceFrame> self(this);
  for (unsigned long i = GetTabCount(); i > 0; --i) {
    if (TabPanel* tab = GetTabPanel(i - 1)) tab->NotifyFrameIsClosing();
  }
  for (unsigned long i = GetTabCount(); i > 0; --i) {
    boost::intrusive_ptr<TabPanel> tab(GetTabPanel(i - 1));
    if (!tab || !mWorkspace) continue;
    if (!onlyObliterating || tab->ObliterateWhenClosed()) mWorkspace->RemoveTab(this, tab.get(), true, true);
  }
}

// Closes every other panel of the same type anywhere in the workspace, each through its own group.
// Panels whose frame is not a WorkspaceFrame are skipped. Invalid index or no workspace does
// nothing.
void WorkspaceFrame::RemoveOtherSimilarTabs(long index, bool onlyObliterating) {
  if (index < 0 || !mWorkspace) return;
  boost::intrusive_ptr<TabPanel> tab(GetTabPanel(static_cast<unsigned long>(index)));
  if (!tab) return;
  boost::intrusive_ptr<WorkspaceFrame> self(this);
  std::string const type = tab->GetTabType();
  std::list<TabPanel*> found;
  WorkspaceUtils::FindAllTabsOfType(*mWorkspace, type, found, nullptr);
  // Closing one panel may close windows and groups; hold every panel to be closed until the end.
  std::vector<boost::intrusive_ptr<TabPanel>> others;
  for (TabPanel* other : found) {
    if (other != tab.get() && other->GetTabType() == type) others.emplace_back(other);
  }
  for (auto const& other : others) {
    auto* group = dynamic_cast<WorkspaceFrame*>(other->GetFrame());
    if (!group) continue;
    if (!onlyObliterating || other->ObliterateWhenClosed())
      mWorkspace->RemoveTab(group, other.get(), true, true);
  }
}

// True for an empty group; false as soon as any panel refuses to close.
bool WorkspaceFrame::AllowFrameClose() const {
  for (TabPanel* tab : GetVisibleTabs()) {
    if (!tab->AllowClose()) return false;
  }
  return true;
}

// True only if at least one other panel of the same type exists and none of them refuses to close.
bool WorkspaceFrame::AllowCloseOtherSimilar(long index) const {
  if (index < 0 || !mWorkspace) return false;
  TabPanel* tab = GetTabPanel(static_cast<unsigned long>(index));
  if (!tab) return false;
  std::list<TabPanel*> found;
  WorkspaceUtils::FindAllTabsOfType(*mWorkspace, tab->GetTabType(), found, nullptr);
  bool any = false;
  for (TabPanel* other : found) {
    if (other == tab) continue;
    if (!other->AllowClose()) return false;
    any = true;
  }
  return any;
}

// Serializes the panel's state as a PropList XML fragment. This is the text stored in mRemovedTabs
// and read back by ReanimateTab through ReadPropList.
std::string WorkspaceFrame::WriteTabState(TabPanel& tab) {
  moxcore::proplist::PropList state;
  tab.SaveStateData(&state);
  std::string text;
  state.OutputAsXMLFragment(text);
  return text;
}

// keepAlive keeps the live panel in mHiddenTabs, adding it at most once. Otherwise the panel is
// not held at all: only its type and XML state are recorded, and duplicates of those are allowed.
void WorkspaceFrame::CacheTabData(boost::intrusive_ptr<TabPanel>& tab, bool keepAlive) {
  if (!tab) return;
  if (keepAlive) {
    if (std::find(mHiddenTabs.begin(), mHiddenTabs.end(), tab) == mHiddenTabs.end())
      mHiddenTabs.push_back(tab);
  } else {
    mRemovedTabs.emplace_back(tab->GetTabType(), WriteTabState(*tab));
  }
}

void WorkspaceFrame::AddRemovedTabData(std::string const& tabType, std::string const& stateXml) {
  mRemovedTabs.emplace_back(tabType, stateXml);
}

void WorkspaceFrame::SetRemovedTabData(TabRecordList const& records) {
  mRemovedTabs = records;
}

bool WorkspaceFrame::CanReanimateTab(std::string const& tabType) const {
  return std::any_of(mRemovedTabs.begin(), mRemovedTabs.end(),
                     [&](TabRecord const& record) { return record.first == tabType; });
}

// True only for a live panel held in mHiddenTabs; the string overload checks saved records
// instead.
bool WorkspaceFrame::CanReanimateTab(boost::intrusive_ptr<TabPanel> const& tab) const {
  return tab && std::find(mHiddenTabs.begin(), mHiddenTabs.end(), tab) != mHiddenTabs.end();
}

// Uses the first record of the given type. A new panel is created even when no record exists.
// State is loaded only when the record's text is non-empty; an empty record still yields a panel
// with default state, and the record is removed either way.
void WorkspaceFrame::ReanimateTab(std::string const& tabType) {
  auto record = std::find_if(mRemovedTabs.begin(), mRemovedTabs.end(),
                             [&](TabRecord const& r) { return r.first == tabType; });
  // The record is copied: adding the panel may change the list.
  bool const haveRecord = record != mRemovedTabs.end();
  std::string const state = haveRecord ? record->second : std::string();
  // An index is kept rather than the iterator, and the erase is skipped if the list has shrunk
  // below that index.
  long const recordIndex = haveRecord ? record - mRemovedTabs.begin() : -1;
  TabPanel* tab = AddTab(tabType, true);
  if (!tab || !haveRecord) return;
  if (!state.empty()) {
    moxcore::proplist::PropList list;
    moxcore::proplist::utils::ReadPropList(state, list);
    tab->LoadStateData(&list);
  }
  if (recordIndex < static_cast<long>(mRemovedTabs.size()))
    mRemovedTabs.erase(mRemovedTabs.begin() + recordIndex);
}

// Returns false when the panel is not hidden here. keep is taken before the erase because `tab`
// may refer to the very element being erased, which could otherwise drop the panel's last
// reference.
bool WorkspaceFrame::ReanimateTab(boost::intrusive_ptr<TabPanel> const& tab) {
  auto it = std::find(mHiddenTabs.begin(), mHiddenTabs.end(), tab);
  if (!tab || it == mHiddenTabs.end()) return false;
  boost::intrusive_ptr<TabPanel> keep(tab);
  mHiddenTabs.erase(it);
  AddTab(keep, true);
  return true;
}

// Unparents hidden panels but keeps them in the list. DestroyHiddenTabs is what drops the list's
// references.
void WorkspaceFrame::DetachHiddenTabs() {
  for (auto& tab : mHiddenTabs) {
    if (tab->UI_GetParentNode()) tab->UI_SetParent(nullptr);
  }
}

void WorkspaceFrame::DestroyHiddenTabs() {
  mHiddenTabs.clear();
}

// Appends to the caller's lists without clearing them. Visible entries come in strip order, and
// hidden panels are serialized live, the same way visible ones are.
void WorkspaceFrame::DoGetTabData(TabDataList& visible, TabDataList& removed, TabDataList& hidden) const {
  for (TabPanel* tab : GetVisibleTabs()) visible.emplace_back(tab->GetTabType(), WriteTabState(*tab));
  removed.insert(removed.end(), mRemovedTabs.begin(), mRemovedTabs.end());
  for (auto const& tab : mHiddenTabs) hidden.emplace_back(tab->GetTabType(), WriteTabState(*tab));
}

// ---------------------------------------------------------------------------------------------------------
// Placement

void WorkspaceFrame::SetSizeAndPos(FrameZones const& zones) {
  // Zones arrive in the parent's coordinates. The whole zone becomes the group's rectangle, and
  // every zone is shifted by its top-left, so a whole zone at (100,50) with inner at (102,52)
  // stores inner at (2,2). A pure move leaves the stored zones equal, so only a layout-change
  // notice is sent; changed zones or scale cause full placement.
  Rect const whole = zones[FrameZones::kWhole];
  bool resized = false;
  if (UI_GetLocalRect() != whole) {
    UI_SetLocalRect(whole);
    resized = true;
  }
  FrameZones const old = mZones;
  mZones = zones;
  for (unsigned long i = 0; i < FrameZones::kZoneCount; ++i) {
    mZones[i] = mZones[i].Offset(-whole.left, -whole.top);
  }
  // Orientation is recomputed on every call; the result is passed on so panels are told of a flip.
  bool const verticalChanged = GetTabWell()->SetTabWellIsVertical(GetTabPosition() == kTabsOnLeft);
  // A group moved into a window of another scale is placed anew even where its zones stay the same.
  moxcore::geom::Matrix const scale = GetScaleMatrix();
  // Compares the strip's current x and y scale with the group's.
  bool const rescaled = GetTabWell()->GetMatrix().a != scale.a || GetTabWell()->GetMatrix().d != scale.d;
  if (mZones != old || rescaled) {
    PlaceContents(verticalChanged);
    UI_Invalidate();
  } else if (resized) {
    GetTabPanelContainer()->UI_DispatchNodeChange(moxui::ui::nodechange::kLayoutChanged);
    UI_Invalidate();
  }
}

void WorkspaceFrame::UI_ScaleChanged(float from, float to, RectF const& rect) {
  // Only the x scale is compared here before placing again; the base class then handles the rest
  // of the scale change.
  if (GetTabWell()->GetMatrix().a != GetScaleMatrix().a) {
    PlaceContents(false);
    UI_Invalidate();
  }
  WorkspaceFrameBase::UI_ScaleChanged(from, to, rect);
}

void WorkspaceFrame::UpdateForTabContainerChanges() {
  // Does nothing when the panel rectangle is unchanged; otherwise the strip may also flip
  // orientation, because GetTabPosition depends on the strip's tabless setting.
  if (GetTabPanelRect() == mTabPanelRect) return;
  bool const verticalChanged = GetTabWell()->SetTabWellIsVertical(GetTabPosition() == kTabsOnLeft);
  PlaceContents(verticalChanged);
}

void WorkspaceFrame::PlaceContents(bool verticalChanged) {
  // mTabPanelRect is updated first, so after placement GetTabPanelRect() == mTabPanelRect holds
  // until the zones or the strip's needs change.
  mTabPanelRect = FrameRectToTabPanelRect(mZones[FrameZones::kInner]);
  UI_TabWell* well = GetTabWell();
  // The strip draws its tabs at the group's scale, in the thicker rectangle the scale gives it.
  well->SetMatrix(GetScaleMatrix());
  well->UI_SetLocalRectF(moxcore::geom::ToFloat(GetTabWellRect()));
  GetTabPanelContainer()->UI_SetLocalRectF(moxcore::geom::ToFloat(mTabPanelRect));
  Rect const panelRect = PanelRectInContainer();
  for (TabPanel* tab : GetVisibleTabs()) {
    tab->UI_SetLocalRect(panelRect);
    if (verticalChanged) tab->NotifyOrientationChanged(well->GetTabWellIsVertical());
  }
}

// The panel rectangle in the container's own coordinates: same size, origin (0,0).
Rect WorkspaceFrame::PanelRectInContainer() const {
  return Rect(0, 0, mTabPanelRect.width, mTabPanelRect.height);
}

WorkspaceFrameBase::TabPosition WorkspaceFrame::GetTabPosition() const {
  // Tabs go on the left only when the inner zone is wider than tall and the strip would display
  // tabless. For example, 800x400 goes left if tabless, while 400x400 always goes on top.
  Rect const& inner = mZones[FrameZones::kInner];
  if (inner.width <= inner.height) return kTabsOnTop;
  return GetTabWell()->ShouldDisplayTabless() ? kTabsOnLeft : kTabsOnTop;
}

Rect WorkspaceFrame::FrameRectToTabWellRect(Rect const& frameRect) {
  return GetTabWellRectFor(frameRect);
}

Rect WorkspaceFrame::GetTabWellRectFor(Rect const& frameRect) const {
  // The strip starts at the frame's top-left with no focus-stroke inset. Its thickness comes from
  // GetTabWellHeight for the length available in unscaled units, then scaled: width 600 at scale 2
  // gives 300 unscaled, and if the strip asks 24 the height is 48. The rectangle is then snapped
  // outward to whole pixels.
  moxcore::geom::Matrix const scale = GetScaleMatrix();
  double const sx = scale.a, sy = scale.d;
  UI_TabWell const* well = GetTabWell();
  RectF r(static_cast<float>(frameRect.left), static_cast<float>(frameRect.top), 0, 0);
  if (GetTabPosition() == kTabsOnLeft) {
    long unscaled = static_cast<long>(frameRect.height / sy);
    r.width = static_cast<float>(well->GetTabWellHeight(static_cast<float>(unscaled)) * sx);
    r.height = static_cast<float>(frameRect.height);
  } else {
    long unscaled = static_cast<long>(frameRect.width / sx);
    r.width = static_cast<float>(frameRect.width);
    r.height = static_cast<float>(well->GetTabWellHeight(static_cast<float>(unscaled)) * sy);
  }
  return moxcore::geom::SnapOutward(r);
}

Rect WorkspaceFrame::GetTabPanelRectFor(Rect const& frameRect) const {
  // Insets the frame by the focus stroke b on every side, then starts the panel at the strip's far
  // edge. Frame (0,0,300,200) with b = 2 and a 24-high top strip gives (2,2,296,196), bottom 198,
  // top 24, and so (2,24,296,174).
  long const b = GetRoundedFocusStrokeSize();
  Rect r(frameRect.left + b, frameRect.top + b, frameRect.width - 2 * b, frameRect.height - 2 * b);
  Rect const well = GetTabWellRectFor(frameRect);
  if (GetTabPosition() == kTabsOnLeft) {
    long const right = r.Right();
    r.left = well.Right();
    r.width = right - r.left;
  } else {
    long const bottom = r.Bottom();
    r.top = well.Bottom();
    r.height = bottom - r.top;
  }
  return NonNegative(r);
}

Rect WorkspaceFrame::FrameRectToTabPanelRect(Rect const& frameRect) {
  return GetTabPanelRectFor(frameRect);
}

Rect WorkspaceFrame::GetTabWellRect() const {
  return GetTabWellRectFor(mZones[FrameZones::kInner]);
}

Rect WorkspaceFrame::GetTabPanelRect() const {
  return GetTabPanelRectFor(mZones[FrameZones::kInner]);
}

Rect WorkspaceFrame::GetTabWellGlobalRect() {
  return UI_LocalToGlobal(GetTabWellRect());
}

Rect WorkspaceFrame::GetTabPanelFrameGlobalRect() {
  return UI_LocalToGlobal(mTabPanelRect);
}

Rect WorkspaceFrame::GetFrameLocalRect() {
  // Gives the group's rectangle in the top-level window's coordinates, or its own local rectangle
  // when it has no window.
  Rect const global = UI_LocalToGlobal(UI_GetLocalRect(false));
  if (!mTopLevelWindow) return UI_GetLocalRect();
  return mTopLevelWindow->UI_GlobalToLocal(global);
}

void WorkspaceFrame::GetTabRect(unsigned long index, Rect& rect) const {
  // Returns an empty rectangle for an out-of-range index or a missing item. Otherwise the item's
  // rectangle is carried through global coordinates into the group's and snapped outward.
  rect = Rect();
  UI_TabWell const* well = GetTabWell();
  // max guards against a negative tab count from the strip.
  if (index >= static_cast<unsigned long>(std::max<long>(well->GetTabCount(), 0))) return;
  auto const* item = well->GetTabItem(static_cast<long>(index));
  if (!item) return;
  RectF const global = item->UI_LocalToGlobal(item->UI_GetLocalRectF(false));
  rect = moxcore::geom::SnapOutward(UI_GlobalToLocal(global));
}

std::vector<Rect> WorkspaceFrame::GetTabRects() const {
  std::vector<Rect> rects;
  for (unsigned long i = 0, n = GetTabCount(); i < n; ++i) {
    Rect r;
    GetTabRect(i, r);
    rects.push_back(r);
  }
  return rects;
}

bool WorkspaceFrame::GetTabIndexFromPos(Point const& globalPoint, unsigned long* index) const {
  return GetTabInsertIndexFromPos(globalPoint, index, nullptr);
}

bool WorkspaceFrame::GetTabInsertIndexFromPos(Point const& globalPoint, unsigned long* index,
                                              std::vector<Rect> const* rects) const {
  // The point must lie inside the strip. It is then tested against the given rectangles, or the
  // current ones, and the first that contains it wins. Local coordinates are floored, so 10.7
  // becomes 10.
  Rect const wellGlobal = UI_LocalToGlobal(GetTabWellRect());
  if (wellGlobal.IsEmpty() || !wellGlobal.Contains(globalPoint)) return false;
  std::vector<Rect> current;
  if (!rects) {
    current = GetTabRects();
    rects = &current;
  }
  PointF const local =
      UI_GlobalToLocal(PointF(static_cast<float>(globalPoint.x), static_cast<float>(globalPoint.y)));
  Point const p(static_cast<long>(std::floor(local.x)), static_cast<long>(std::floor(local.y)));
  for (unsigned long i = 0, n = GetTabCount(); i < n && i < rects->size(); ++i) {
    Rect const& r = (*rects)[i];
    if (!r.IsEmpty() && r.Contains(p)) {
      if (index) *index = i;
      return true;
    }
  }
  return false;
}

void WorkspaceFrame::SetTabMargin(float margin) {
  // The margin is given in group coordinates and mapped as an x coordinate through the inverse of
  // the strip's matrix and then its inverse scale. At scale 2 with no translation, 20 becomes 10.
  UI_TabWell* well = GetTabWell();
  // From the group's coordinates to the strip's unscaled units, where its tabs lie.
  moxcore::geom::Matrix const inverse = well->UI_GetMatrix().Inverse().Then(well->UI_GetInverseScaleMatrix());
  well->SetTabMargin(static_cast<float>(inverse.a * margin + inverse.tx));
}

void WorkspaceFrame::RestoreDefaultMargin() {
  GetTabWell()->RestoreDefaultMargin();
}

// ---------------------------------------------------------------------------------------------------------
// Sizes

void WorkspaceFrame::ConvertFrameSize(Point& size, float amount, ConvertDirection direction) const {
  // Adds or subtracts a strip thickness scaled to the group: along the width when tabs are on the
  // left, otherwise along the height. The sign is applied before the floor, so 10.5 at scale 1
  // adds 10 but subtracts 11.
  moxcore::geom::Matrix const scale = GetScaleMatrix();
  double const sign = direction == kTabToFrame ? 1.0 : -1.0;
  if (GetTabPosition() == kTabsOnLeft) {
    size.x += static_cast<long>(std::floor(amount * scale.a * sign));
  } else {
    size.y += static_cast<long>(std::floor(amount * scale.d * sign));
  }
}

void WorkspaceFrame::ConvertFrameToTabSize(Point& size) const {
  // The base class conversion runs first, then the strip's full thickness is subtracted.
  WorkspaceFrameBase::ConvertFrameToTabSize(size);
  ConvertFrameSize(size, GetTabWell()->GetTabWellHeight(0), kFrameToTab);
}

void WorkspaceFrame::ConvertTabToFrameSize(Point& size) const {
  WorkspaceFrameBase::ConvertTabToFrameSize(size);
  ConvertFrameSize(size, GetTabWell()->GetTabWellHeight(0), kTabToFrame);
}

void WorkspaceFrame::ConvertFrameToTabSizeIgnoreScrollbar(Point& size) const {
  // After the normal conversion the scrollbar's height is added back, so the result keeps the room
  // the strip's scrollbar would take.
  ConvertFrameToTabSize(size);
  ConvertFrameSize(size, GetTabWell()->GetTabScrollbarHeight(0), kTabToFrame);
}

void WorkspaceFrame::ConvertTabToFrameSizeIgnoreScrollbar(Point& size) const {
  ConvertTabToFrameSize(size);
  ConvertFrameSize(size, GetTabWell()->GetTabScrollbarHeight(0), kFrameToTab);
}

// The tab strip at its smallest, and beside it room for the largest minimum of the group's panels (with
// the focus stroke around them), so that no panel is squeezed below what it can draw, whichever tab is
// in front.
Point WorkspaceFrame::GetMinimumSize() {
  // With tabs on top at scale 1, a strip minimum of 20, panel minima up to (300,150) and stroke 1,
  // the panels need (302,152), so size = (max(tabMin,302), 20+152). A zero panel dimension gets no
  // stroke added.
  moxcore::geom::Matrix const scale = GetScaleMatrix();
  bool const onLeft = GetTabPosition() == kTabsOnLeft;
  long const tabMin = static_cast<long>((mWorkspace ? mWorkspace->GetTabMinWidth() : 0) *
                                        (onLeft ? scale.d : scale.a));
  long const strip = static_cast<long>(moxui::controls::GetTabWellMinHeight() * (onLeft ? scale.a : scale.d));
  Point panels(0, 0);
  for (auto const& child : mContainer->Children()) {
    Point const m = static_cast<TabPanel const*>(child.get())->GetMinimumSize();
    panels = Point(std::max(panels.x, m.x), std::max(panels.y, m.y));
  }
  long const stroke = 2 * GetRoundedFocusStrokeSize();
  if (panels.x > 0) panels.x += stroke;
  if (panels.y > 0) panels.y += stroke;
  Point size = onLeft ? Point(strip + panels.x, std::max(tabMin, panels.y))
                      : Point(std::max(tabMin, panels.x), strip + panels.y);
  WorkspaceFrameBase::ConvertTabToFrameSize(size);
  return size;
}

// Appends the front panel's snap sizes converted to frame sizes. A zero component means no snap on
// that axis and stays zero instead of becoming the strip or border amount. No front panel adds
// nothing.
void WorkspaceFrame::GetSnapSizes(std::vector<Point>& sizes) const {
  TabPanel* front = GetFrontTabPanel();
  if (!front) return;
  std::vector<Point> panelSizes;
  front->GetSnapSizes(panelSizes);
  for (Point const& s : panelSizes) {
    Point converted = s;
    ConvertTabToFrameSize(converted);
    sizes.emplace_back(s.x != 0 ? converted.x : 0, s.y != 0 ? converted.y : 0);
  }
}

// Takes a snap size from the layout frame. Returns false and leaves rect untouched when both
// components are zero. Only axes with a non-zero snap and a positive converted size are set, and
// the origin is never changed.
bool WorkspaceFrame::SizeTabRectToSnap(Rect& rect, SnapChoice choice) const {
  Point snap;
  if (choice == kNearestSnap) {
    mLMFrame.GetNearestSnapSize(snap);
  } else {
    mLMFrame.GetGreatestSnapSize(snap);
  }
  if (snap.x == 0 && snap.y == 0) return false;
  Point size = snap;
  ConvertFrameToTabSize(size);
  if (snap.x != 0 && size.x > 0) rect.width = size.x;
  if (snap.y != 0 && size.y > 0) rect.height = size.y;
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// Where the group lies among its neighbours

WorkspaceFrame* WorkspaceFrame::GetNearestVisibleSibling(DropZone::DropType& dropType) const {
  // Returns null when the group is not in a splitter, there is no window, or no shown neighbour
  // exists. dropType gives the neighbour's side: a left or top child sees its neighbour on the
  // right or bottom.
  dropType = DropZone::DropNone;
  Splitter* s = mLMFrame.GetParent() ? mLMFrame.GetParent()->AsSplitter() : nullptr;
  if (!s || !mTopLevelWindow) return nullptr;
  Frame const* f = LayoutManager::FindNearestShownNeighbour(&mLMFrame);
  if (!f) return nullptr;
  // The side the neighbour lies on, seen from this group.
  if (s->GetLeftOrTop() == &mLMFrame) {
    dropType = s->IsVertical() ? DropZone::DropRight : DropZone::DropBottom;
  } else {
    dropType = s->IsVertical() ? DropZone::DropLeft : DropZone::DropTop;
  }
  LayoutManagerElement* side = (dropType == DropZone::DropTop || dropType == DropZone::DropLeft)
                                   ? s->GetRightOrBottom()
                                   : s->GetLeftOrTop();
  if (side && side->AsSplitter() && LayoutManager::CountShownFrames(side, &mLMFrame) > 1) return nullptr;
  return mTopLevelWindow->GetFrameFromLMFrame(f);
}

// ---------------------------------------------------------------------------------------------------------
// Notifications from panels

void WorkspaceFrame::TabPanelNameChanged(TabPanel const& tab) {
  // Each notification below updates the strip entry at the panel's index and re-lays out only if
  // the panel rectangle changed. Panels not in this group are ignored.
  long index = IndexOf(tab);
  if (index < 0) return;
  GetTabWell()->UpdateTabName(index, tab.GetDisplayName());
  UpdateForTabContainerChanges();
}

void WorkspaceFrame::TabColorChanged(TabPanel const& tab) {
  long index = IndexOf(tab);
  if (index < 0) return;
  GetTabWell()->UpdateTabColor(index, tab.GetTabColor());
  UpdateForTabContainerChanges();
}

void WorkspaceFrame::TabPanelCanCloseChanged(TabPanel const& tab) {
  long index = IndexOf(tab);
  if (index < 0) return;
  GetTabWell()->SetCanClose(index, tab.AllowClose());
  UpdateForTabContainerChanges();
}

void WorkspaceFrame::TabPanelLockableChanged(TabPanel const& tab) {
  long index = IndexOf(tab);
  if (index < 0) return;
  GetTabWell()->SetLockable(index, tab.IsLockable());
  UpdateForTabContainerChanges();
}

void WorkspaceFrame::TabPanelLockedChanged(TabPanel const& tab) {
  long index = IndexOf(tab);
  if (index < 0) return;
  GetTabWell()->SetLocked(index, tab.GetLocked());
  UpdateForTabContainerChanges();
}

void WorkspaceFrame::TabPanelMultitabChanged(TabPanel const& tab) {
  long index = IndexOf(tab);
  if (index < 0) return;
  GetTabWell()->SetMultitab(index, tab.IsMultiPaned());
  UpdateForTabContainerChanges();
}

// ---------------------------------------------------------------------------------------------------------
// Mouse, focus and drawing

bool WorkspaceFrame::UI_DoMouseEvent(moxui::ui::UI_Node* node, moxui::ui::MouseEvent const& event) {
  // Handles only events aimed at the group itself. Any event other than move, enter or leave first
  // releases an existing tracker. A single left press may start a splitter drag. The result is
  // true while a tracker remains, which claims the event.
  if (node != this || !mWorkspace) return false;
  using moxui::ui::MouseAction;
  if (event.GetAction() != MouseAction::kMove && event.GetAction() != MouseAction::kEnter &&
      event.GetAction() != MouseAction::kLeave && mWorkspace->GetTracker()) {
    mWorkspace->ReleaseTracker(false);
  }
  if (event.GetAction() == MouseAction::kDown && event.GetButton() == moxui::ui::MouseButton::kLeft &&
      event.GetClickCount() == 1 && mTopLevelWindow) {
    PointF const local = event.GetLocalPosition();
    Point const pixel = moxcore::geom::RoundScaled(local);
    PointF const rounded(static_cast<float>(pixel.x), static_cast<float>(pixel.y));
    // The press is handed on in screen coordinates, as the window layer hands on the moves that follow;
    // the splitter drag takes both into the window's layout coordinates.
    PointF const global = UI_LocalToGlobal(rounded);
    Point const point = moxcore::geom::RoundScaled(global);
    if (mWorkspace->AcquireSplitterDragger(mTopLevelWindow, point)) {
      if (OS_Tracker* tracker = mWorkspace->GetTracker()) {
        bool done = false;
        tracker->Begin(point, &done);
        // done means tracking already finished inside Begin, so the tracker is released at once.
        if (done) mWorkspace->ReleaseTracker(false);
      }
    }
  }
  return mWorkspace->GetTracker() != nullptr;
}

bool WorkspaceFrame::UI_GainKeyboardFocus(moxui::ui::FocusChangeReason reason) {
  // Focus goes to the front panel; the group itself takes it only when it has no front panel.
  if (TabPanel* front = GetFrontTabPanel()) return front->UI_GainKeyboardFocus(reason);
  return WorkspaceFrameBase::UI_GainKeyboardFocus(reason);
}

void WorkspaceFrame::UI_FocusChanged(moxui::ui::FocusChangeReason reason) {
  // Repaints the strip, the first four zones and the ring around the panel area, where the focus
  // stroke is drawn.
  if (ChildSize() > 0) {
    GetTabWell()->InvalidateDueToFocusChange();
    for (unsigned long i = 0; i < 4; ++i) {
      RectF const zone = moxcore::geom::ToFloat(mZones[i]);
      if (!zone.IsEmpty()) UI_Invalidate(&zone);
    }
    // The focus stroke lies around the panel area.
    long const b = GetRoundedFocusStrokeSize();
    Rect const panel = GetTabPanelRect();
    RectF const around = moxcore::geom::ToFloat(
        Rect(panel.left - b, panel.top - b, panel.width + 2 * b, panel.height + 2 * b));
    UI_Invalidate(&around);
  }
  WorkspaceFrameBase::UI_FocusChanged(reason);
}

void WorkspaceFrame::UI_Draw(moxui::drawbot::DrawContext& dc) {
  // Borders are always drawn. Nothing more is drawn when the inner zone is empty.
  DrawBorders(&dc);
  if (mZones[FrameZones::kInner].IsEmpty()) return;
  Rect const well = GetTabWellRect();
  if (GetTabPosition() == kTabsOnTop && !well.IsEmpty()) {
    moxui::drawbot::Pen pen(moxui::ui::GetColor(moxui::ui::theme::kPanelBackground), 1.0);
    // The -0.5 centres the 1-wide line on the strip's last pixel row, so it fills that row instead
    // of blurring across two.
    float const y = static_cast<float>(well.Bottom()) - 0.5f;
    dc.DrawLine(PointF(static_cast<float>(well.left), y), PointF(static_cast<float>(well.Right()), y), pen);
  }
  // Focus stroke around the panel area of the group that holds keyboard focus.
  if (UI_HasKeyboardFocus(false)) {
    long const b = GetRoundedFocusStrokeSize();
    if (b > 0) {
      // Uses the cached rectangle from PlaceContents; UI_FocusChanged invalidates around
      // GetTabPanelRect, which matches it after placement.
      Rect const panel = mTabPanelRect;
      RectF const around = moxcore::geom::ToFloat(
          Rect(panel.left - b, panel.top - b, panel.width + 2 * b, panel.height + 2 * b));
      dc.StrokeRect(around, moxui::ui::GetColor(moxui::ui::theme::kFrameBorderFocused),
                    static_cast<double>(b));
    }
  }
}

void WorkspaceFrame::UI_GetDrawSegments(std::vector<Rect>& segments) {
  // Appends the non-empty rectangles among the first four zones, plus the strip's rectangle when
  // it is not empty.
  for (unsigned long i = 0; i < 4; ++i) {
    if (!mZones[i].IsEmpty()) segments.push_back(mZones[i]);
  }
  Rect const well = GetTabWellRect();
  if (!well.IsEmpty()) segments.push_back(well);
}

}  // namespace moxworkspace::workspace
