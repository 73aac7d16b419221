/*
 * Owns the top-level windows as its children, the registry of tab creators, the records of closed
 * floating windows, the current drag tracker and the resource and monitor helpers. New panels go
 * into the focused group, then the main window, then a new window. RemoveTab detaches a panel, and
 * when its group empties it removes the group and possibly the floating window through
 * RemoveWindow and ChildRequestRemove. That path stores a WindowReanimateData from which
 * ReanimateWindow can rebuild the window. A drag begins by ending any previous tracker and asking
 * the drag service for a new one, and CreateDragSrcWindow builds the interim window that follows
 * the pointer. The destructor tears down in order: tracker, theme, windows, closed-window records,
 * creators and helpers.
 */
#include "moxworkspace/model/Workspace.h"

#include <algorithm>
#include <sstream>

#include "moxcore/config/Error.h"
#include "moxui/drawbot/SupplierInterface.h"
#include "moxui/platform/Platform.h"
#include "moxui/ui/Theme.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/utility/OS_MonitorInfo.h"
#include "moxui/utility/OS_ResourceManager.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/DragServiceInterface.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/WindowReanimateData.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/native/OS_Tracker.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;
using moxcore::geom::Point;
using moxcore::geom::Rect;

namespace {

// Taskbar progress states of the platform.
constexpr int kTaskbarNoProgress = 0;
constexpr int kTaskbarProgressNormal = 2;

// Process-wide: one setting shared by every workspace, read and written through the static
// accessors below.
bool gDragTabSoundFeedbackEnabled = false;
// The last percentage shown on the taskbar; 100 means "none shown yet".
int gLastDockProgressPercent = 100;

// Gives the resource base name that GetImage looks up with the "png" extension; GetImage
// range-checks the image value before calling.
char16_t const* ImageResourceName(Workspace::WorkspaceImage image) {
  switch (image) {
    case Workspace::kCloseBoxImage:
      return u"closebox";
    case Workspace::kGripperImage:
      return u"gripper";
    case Workspace::kDownArrowImage:
      return u"DownArrow";
  }
  return u"";
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Splitter-drag notifier

Workspace::NotifySplitterDragBeginAndEnd::NotifySplitterDragBeginAndEnd(Workspace* workspace,
                                                                        TopLevelWindow* window)
    : mWorkspace(workspace), mWindow(window) {
  // The node manager's resizing notice is created before the begin notification and reset after
  // the end notification. Its lifetime therefore brackets the workspace's splitter-drag
  // notifications.
  mResizing = std::make_unique<ui::UI_NodeManager::NotifyUserResizing>(window);
  mWorkspace->NotifySplitterDragBegin(mWindow);
}

Workspace::NotifySplitterDragBeginAndEnd::~NotifySplitterDragBeginAndEnd() {
  mWorkspace->NotifySplitterDragEnd(mWindow);
  mResizing.reset();
}

// ---------------------------------------------------------------------------------------------------------
// Construction

Workspace::Workspace(moxui::drawbot::SupplierInterface* drawSupplier) {
  UI_SetNodeID("Workspace");
  mResourceManager = std::make_unique<moxui::utility::OS_ResourceManager>();
  mMonitorInfo = std::make_unique<moxui::utility::OS_MonitorInfo>();
  // A null supplier falls back to the platform's default drawing supplier.
  mDrawSupplier = drawSupplier != nullptr ? drawSupplier : GetOSDrawSupplier();
  // Both registrations capture this; the destructor resets the theme one and removes the resize
  // one.
  mThemeChangedRegistration = ui::InstallThemeChangedFunction([this] { InvalidateTopLevelWindows(); });
  mUserResizeRegistration = ui::UI_NodeManager::Get()->InstallUserResizeFunction(
      [this](bool begin, ui::UI_Node* node, bool flag) { HandleUserResize(begin, node, flag); });
}

Workspace::~Workspace() {
  // A running drag refers to windows and groups: it ends (cancelled) before any of them goes.
  if (mTracker) ReleaseTracker(true);
  // The theme is terminated and its change callback dropped before any window closes, so no
  // invalidation reaches half-closed windows.
  ui::Theme::Terminate();
  mThemeChangedRegistration.reset();
  // Closing windows asks panels and groups about their types, so the creators outlive the windows.
  CloseAllWindows();
  mRemovedWindowData.clear();
  // Registered creators are owned here and deleted once all windows and records are gone.
  for (auto& entry : mTabCreators) delete entry.second;
  mTabCreators.clear();
  // Removal is skipped when no node manager is returned.
  if (ui::UI_NodeManager* manager = ui::UI_NodeManager::Get(false)) {
    manager->RemoveUserResizeFunction(mUserResizeRegistration);
  }
  for (auto& image : mImages) image.reset();
  mMonitorInfo.reset();
  mResourceManager.reset();
}

// ---------------------------------------------------------------------------------------------------------
// Panel types

void Workspace::RegisterTabCreator(TabCreator* creator) {
  // Null is ignored. A second creator for a type already registered is not stored, so the
  // workspace never deletes it.
  if (creator == nullptr) return;
  std::string type = creator->GetTabType();
  if (FindCreator(type) != nullptr) return;
  mTabCreators.emplace(std::move(type), creator);
}

void Workspace::UnregisterTabCreator(std::string const& tabType) {
  // Only the map entry goes; the creator object is not deleted here.
  mTabCreators.erase(tabType);
}

TabCreator const* Workspace::FindCreator(std::string const& tabType) const {
  auto it = mTabCreators.find(tabType);
  return it == mTabCreators.end() ? nullptr : it->second;
}

bool Workspace::TabTypeHidesWhenClosed(std::string const& tabType) const {
  // An unknown type answers false here and in the two queries below.
  TabCreator const* creator = FindCreator(tabType);
  return creator != nullptr && creator->HidesWhenClosed();
}

bool Workspace::TabTypeObliteratesWhenClosed(std::string const& tabType) const {
  TabCreator const* creator = FindCreator(tabType);
  return creator != nullptr && creator->ObliteratesWhenClosed();
}

bool Workspace::TabTypeSavesStateWhenObliterated(std::string const& tabType) const {
  TabCreator const* creator = FindCreator(tabType);
  return creator != nullptr && creator->SavesStateWhenObliterated();
}

// ---------------------------------------------------------------------------------------------------------
// Settings

void Workspace::SetDragTabSoundFeedbackEnabled(bool enabled) {
  gDragTabSoundFeedbackEnabled = enabled;
}

bool Workspace::GetDragTabSoundFeedbackEnabled() {
  return gDragTabSoundFeedbackEnabled;
}

moxui::drawbot::SupplierInterface* Workspace::GetOSDrawSupplier() const {
  return moxui::drawbot::GetOSDrawSupplier();
}

void Workspace::ResetDisplaySettings() {
  if (mMonitorInfo) mMonitorInfo->Refresh();
}

// ---------------------------------------------------------------------------------------------------------
// Windows

void Workspace::CreateMainTopLevelWindow(void (*osEventFunc)(ui::OS_Event*)) {
  // The main window is added straight away as a child; there is no check for an existing main
  // window.
  boost::intrusive_ptr<TopLevelWindow> window(new TopLevelWindow(this, osEventFunc, true));
  ChildPushBack(window);
}

boost::intrusive_ptr<TopLevelWindow> Workspace::CreateTopLevelWindow(bool interim, Rect const*) {
  // The rect is not used here. The window is only created, and AddTopLevelWindow is what makes it
  // a child.
  return boost::intrusive_ptr<TopLevelWindow>(new TopLevelWindow(this, interim, nullptr, nullptr, true));
}

boost::intrusive_ptr<TopLevelWindow> Workspace::AddTopLevelWindow(bool interim, Rect const* rect) {
  boost::intrusive_ptr<TopLevelWindow> window = CreateTopLevelWindow(interim, rect);
  if (window) ChildPushBack(window);
  return window;
}

// Returns the children that are top-level windows, in child order; other child nodes are skipped.
std::vector<TopLevelWindow*> Workspace::GetTopLevelWindows() const {
  std::vector<TopLevelWindow*> windows;
  windows.reserve(Children().size());
  for (auto const& child : Children()) {
    if (auto* window = dynamic_cast<TopLevelWindow*>(child.get())) windows.push_back(window);
  }
  return windows;
}

TopLevelWindow* Workspace::GetMainTopLevelWindow() const {
  for (auto const& child : Children()) {
    auto* window = dynamic_cast<TopLevelWindow*>(child.get());
    if (window != nullptr && window->IsMain()) return window;
  }
  return nullptr;
}

void Workspace::MakeWindowPermanent(boost::intrusive_ptr<TopLevelWindow> window) {
  if (!window) return;
  window->MakePermanent();
  // Becoming permanent is followed by the same notification as an activation.
  OnTopLevelWindowActivated(window.get());
}

void Workspace::RemoveWindow(TopLevelWindow* window, bool keepReanimationData) {
  // The flag applies only for this one removal and goes back to true afterwards, so direct calls
  // to ChildRequestRemove always keep a record.
  mKeepReanimationData = keepReanimationData;
  ChildRequestRemove(boost::intrusive_ptr<ui::UI_Node>(window));
  mKeepReanimationData = true;
}

void Workspace::ChildRequestRemove(ui::UI_Node* child) {
  ChildRequestRemove(boost::intrusive_ptr<ui::UI_Node>(child));
}

// Returns true when nothing blocks the removal and false when a group or the parent refuses.
// Non-window children are removed only if this workspace is their parent. The main window is never
// removed, yet still reports true.
bool Workspace::ChildRequestRemove(boost::intrusive_ptr<ui::UI_Node> child) {
  auto* window = dynamic_cast<TopLevelWindow*>(child.get());
  if (window == nullptr) {
    if (child && child->UI_GetParentNode() == this) UI_Container::ChildRequestRemove(child.get());
    return true;
  }
  if (window->IsMain()) return true;

  // Every group is asked first, so that a refusal leaves the window and all its panels as they were.
  for (auto const& node : std::vector<ui::UI_NodePtr>(window->Children())) {
    if (auto* frame = dynamic_cast<WorkspaceFrame*>(node.get())) {
      if (!frame->AllowFrameClose()) return false;
    }
  }
  window->RemoveTabPanels(true);
  // Closing the last panels may already have removed and closed the window (RemoveTab removes an emptied
  // window); it was recorded then and must not be recorded twice.
  if (window->GetLayoutManager() == nullptr) return true;
  // The record is taken after the panels are removed and before the window leaves its parent.
  if (mKeepReanimationData) mRemovedWindowData.push_back(new WindowReanimateData(*window));
  if (window->UI_GetParentNode() != nullptr) {
    ui::UI_Container* parent = window->UI_GetParentNode();
    if (parent == this) {
      UI_Container::ChildRequestRemove(window);
    } else {
      parent->ChildRequestRemove(window);
    }
    // A parent that kept the window reports a refusal, and the window is not closed.
    if (window->UI_GetParentNode() == parent) return false;
  }
  // A removed window is closed at once, whoever still holds it: its native window goes and its groups
  // and layout are released.
  window->UI_Close();
  return true;
}

void Workspace::CloseAllWindows() {
  // Works on a copy, last child first, because ChildRemove changes the live list. Each child is
  // removed, its host window released, then its native window closed.
  std::vector<ui::UI_NodePtr> children(Children());
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    ui::UI_Node* child = it->get();
    ChildRemove(child);
    if (auto* window = dynamic_cast<TopLevelWindow*>(child)) window->ReleaseHostWindow();
    if (ui::OS_Window* window = child->AsOSWindow()) window->UI_Close();
  }
}

// Windows whose layout manager is already gone are skipped.
void Workspace::ReLayoutTopLevelWindows() {
  for (TopLevelWindow* window : GetTopLevelWindows()) {
    if (LayoutManager* manager = window->GetLayoutManager()) manager->ReLayout(false, true, false);
  }
}

void Workspace::InvalidateTopLevelWindows() {
  for (auto const& child : Children()) child->UI_Invalidate(nullptr);
}

void Workspace::UpdateNowTopLevelWindows(unsigned long flags) {
  for (auto const& child : Children()) {
    if (ui::OS_Window* window = child->AsOSWindow()) window->UI_UpdateNow(flags);
  }
}

void Workspace::BringAppToFront() {
  TopLevelWindow* main = GetMainTopLevelWindow();
  if (main == nullptr) return;
  // The main window is restored before the platform raise, so that the activation and the forced
  // update with all flags set apply to a visible window.
  if (main->UI_IsMinimized()) main->UI_Minimize(false);
  ui::UI_NodeManager::Get()->GetPlatform().BringApplicationToFront();
  main->UI_Activate();
  main->UI_UpdateNow(~0ul);
}

// Looks up by global point and returns the front panel only when the point lies inside the group's
// panel area; a point on the tab well gives null.
TabPanel* Workspace::GetTabPanelFromPos(Point const& point) const {
  auto* window = dynamic_cast<TopLevelWindow*>(GetTopLevelWindowFromPos(point));
  if (window == nullptr) return nullptr;
  WorkspaceFrame* frame = window->GetFrameFromPos(point);
  if (frame == nullptr) return nullptr;
  Rect panelRect = frame->GetTabPanelFrameGlobalRect();
  if (panelRect.IsEmpty() || !panelRect.Contains(point)) return nullptr;
  return frame->GetFrontTabPanel();
}

void Workspace::DestroyTabPanels() {
  {
    // Layout stays disabled while panels go, and one relayout follows at the end if layout is
    // enabled. Closed-window records are dropped with them.
    moxcore::utility::NestingScope layoutDisabled(mLayoutDisabled);
    for (TopLevelWindow* window : GetTopLevelWindows()) window->DestroyTabPanels();
    ClearRemovedWindowData();
  }
  if (GetLayoutEnabled()) ReLayoutTopLevelWindows();
}

void Workspace::RemoveTabPanels() {
  {
    moxcore::utility::NestingScope layoutDisabled(mLayoutDisabled);
    std::vector<ui::UI_NodePtr> children(Children());
    for (auto const& child : children) {
      auto* window = dynamic_cast<TopLevelWindow*>(child.get());
      if (window == nullptr) continue;
      window->RemoveTabPanels(false);
      // Floating windows are hidden rather than removed, so they stay among the workspace's
      // children.
      if (!window->IsMain()) window->UI_Show(false);
    }
    ClearRemovedWindowData();
  }
  if (GetLayoutEnabled()) ReLayoutTopLevelWindows();
}

// ---------------------------------------------------------------------------------------------------------
// Focus

TabPanel* Workspace::GetFocusedTabPanel() const {
  // Walks up from the keyboard focus leaf to the nearest enclosing panel.
  for (ui::UI_Node* node = ui::UI_Node::UI_GetKeyboardFocusLeafNode(); node != nullptr;
       node = node->UI_GetParentNode()) {
    if (auto* tab = dynamic_cast<TabPanel*>(node)) return tab;
  }
  return nullptr;
}

void Workspace::SetFocusedTabPanel(TabPanel* tab) {
  // The guard is held before the null check, so a nested call made by focus notifications returns
  // at once.
  if (mSettingFocus.IsHeld()) return;
  moxcore::utility::NestingScope settingFocus(mSettingFocus);
  if (tab == nullptr) return;
  // Focus notifications may close groups; a panel that somebody holds stays alive meanwhile.
  boost::intrusive_ptr<TabPanel> keep;
  // Only a panel already held by some pointer is retained. Taking the first reference to an unheld
  // panel would destroy it when keep goes out of scope.
  if (tab->GetRefCount() > 0) keep = tab;

  bool moveFocus = true;
  ui::UI_Node* focused = ui::UI_Node::UI_GetKeyboardFocusLeafNode();
  // If focus is already in the panel it is only brought to the front; focus itself is not moved.
  if (focused != nullptr && (focused == tab || focused->UI_IsDescendantOf(tab))) moveFocus = false;

  if (auto* frame = dynamic_cast<WorkspaceFrame*>(tab->GetFrame())) frame->BringTabToFront(tab);

  if (moveFocus && GetFocusedTabPanel() != tab) {
    if (WorkspaceFrameBase* frame = tab->GetFrame()) {
      if (TopLevelWindow* window = frame->GetTopLevelWindow()) window->Activate(false);
    }
    tab->UI_GainKeyboardFocus(ui::FocusChangeReason::kProgrammatic);
  }
}

TabPanel* Workspace::GetLastTouchedTabPanel() const {
  // Only each group's front panel is considered; the newest time stamp wins, and a tie keeps the
  // one found first.
  TabPanel* best = nullptr;
  for (TopLevelWindow* window : GetTopLevelWindows()) {
    auto const& children = window->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      auto* frame = dynamic_cast<WorkspaceFrame*>(it->get());
      if (frame == nullptr) continue;
      TabPanel* front = frame->GetFrontTabPanel();
      if (front != nullptr && (best == nullptr || front->GetTimeStamp() > best->GetTimeStamp())) best = front;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------------------------------------
// Panels and groups

void Workspace::NewTabInFocused(std::string const& tabType) {
  // Tries the focused panel's group first, then the main window's root group (or a new root
  // there). A new window comes last, and it is interim only when there is no main window.
  if (TabPanel* focused = GetFocusedTabPanel()) {
    if (auto* frame = dynamic_cast<WorkspaceFrame*>(focused->GetFrame())) {
      frame->AddTab(tabType, true);
      return;
    }
  }
  TopLevelWindow* main = GetMainTopLevelWindow();
  if (main != nullptr && main->AcceptsTabs()) {
    if (WorkspaceFrame* root = main->GetRootFrame()) {
      root->AddTab(tabType, true);
    } else {
      main->CreateRootFrame(tabType, true, true);
    }
    return;
  }
  boost::intrusive_ptr<TopLevelWindow> window = AddTopLevelWindow(main == nullptr, nullptr);
  if (window) window->CreateRootFrame(tabType, true, true);
}

boost::intrusive_ptr<WorkspaceFrame> Workspace::NewFrameInFocused(std::string const& tabType,
                                                                  LayoutManager::InsertionType insertion) {
  // Same fallback chain as NewTabInFocused, but it adds a new group beside the focused group or
  // the root, using the given insertion.
  if (TabPanel* focused = GetFocusedTabPanel()) {
    WorkspaceFrameBase* frame = focused->GetFrame();
    if (frame != nullptr && frame->GetTopLevelWindow() != nullptr) {
      return frame->GetTopLevelWindow()->AddTabbedFrame(frame, tabType, insertion);
    }
  }
  TopLevelWindow* main = GetMainTopLevelWindow();
  if (main != nullptr && main->AcceptsTabs()) {
    if (WorkspaceFrame* root = main->GetRootFrame()) return main->AddTabbedFrame(root, tabType, insertion);
    return main->CreateRootFrame(tabType, true, true);
  }
  boost::intrusive_ptr<TopLevelWindow> window = AddTopLevelWindow(main == nullptr, nullptr);
  if (!window) return nullptr;
  return window->CreateRootFrame(tabType, true, true);
}

bool Workspace::RemoveTab(WorkspaceFrame* frame, long index, bool cacheData, bool applyObliterate) {
  // Returns false for a null group, an index out of range or no panel at the index; true once the
  // panel is detached.
  if (frame == nullptr || index < 0 || static_cast<unsigned long>(index) >= frame->GetTabCount())
    return false;
  // Closing may remove the group and its window; both stay alive until the close is complete.
  boost::intrusive_ptr<WorkspaceFrame> keepFrame;
  // Retained only when already held, for the same reason as in SetFocusedTabPanel; an unheld
  // window also disables the empty-group cleanup below.
  if (frame->GetRefCount() > 0) keepFrame = frame;
  boost::intrusive_ptr<TopLevelWindow> window;
  if (frame->GetTopLevelWindow() != nullptr && frame->GetTopLevelWindow()->GetRefCount() > 0) {
    window = frame->GetTopLevelWindow();
  }
  // Captured before detaching, since afterwards the group may no longer hold the focus.
  bool frameHadFocus = frame->UI_HasKeyboardFocus(false);

  bool cache = cacheData;
  TabPanel* closing = frame->GetTabPanel(static_cast<unsigned long>(index));
  if (closing == nullptr) return false;
  // An obliterated panel keeps its cached data only if its type saves state when obliterated.
  if (applyObliterate && closing->ObliterateWhenClosed()) {
    NotifyObliterating(closing);
    cache = cacheData && closing->SaveStateWhenObliterated();
  }

  boost::intrusive_ptr<TabPanel> tab = frame->DetachTabPanel(static_cast<unsigned long>(index));
  if (!tab) return false;
  if (cache) frame->CacheTabData(tab, tab->HideWhenClosed());
  tab.reset();

  if (frame->GetTabCount() == 0 && window) {
    // A group that can still bring panels back is kept in the window's records, and the same flag
    // decides whether a removed window is recorded.
    bool keep = frame->HasRemovedTabProxy() || frame->HasHiddenTabs();
    window->RemoveFrame(boost::intrusive_ptr<OS_WorkspaceFrame>(frame), keep);
    boost::intrusive_ptr<TopLevelWindow> focusWindow = window;
    bool refocus = frameHadFocus;
    // A window left without a root group is removed unless it is the main window, and focus moves
    // to the main window's front panel.
    if (window->GetRootFrame() == nullptr) {
      if (!window->IsMain()) RemoveWindow(window.get(), keep);
      focusWindow.reset(GetMainTopLevelWindow());
      refocus = true;
    }
    if (refocus && focusWindow) {
      if (WorkspaceFrame* root = focusWindow->GetRootFrame()) {
        if (TabPanel* front = root->GetFrontTabPanel()) SetFocusedTabPanel(front);
      }
    }
  }
  return true;
}

bool Workspace::RemoveTab(WorkspaceFrame* frame, TabPanel* tab, bool cacheData, bool applyObliterate) {
  // Finds the panel's index by pointer identity and closes it through the index overload; returns
  // false if the group does not hold it.
  if (frame == nullptr || tab == nullptr) return false;
  unsigned long count = frame->GetTabCount();
  for (unsigned long i = 0; i < count; ++i) {
    if (frame->GetTabPanel(i) == tab)
      return RemoveTab(frame, static_cast<long>(i), cacheData, applyObliterate);
  }
  return false;
}

// ---------------------------------------------------------------------------------------------------------
// Closed windows

bool Workspace::CanReanimateWindow(std::string const& tabType) const {
  // The search covers every record; the first one that succeeds is what ReanimateWindow below
  // rebuilds.
  return std::any_of(mRemovedWindowData.begin(), mRemovedWindowData.end(),
                     [&](auto const& record) { return record->ContainsTabType(tabType); });
}

bool Workspace::CanReanimateWindow(boost::intrusive_ptr<TabPanel> const& tab) const {
  return std::any_of(mRemovedWindowData.begin(), mRemovedWindowData.end(),
                     [&](auto const& record) { return record->ContainsPanel(tab); });
}

bool Workspace::ReanimateWindow(std::string const& tabType) {
  for (auto it = mRemovedWindowData.begin(); it != mRemovedWindowData.end(); ++it) {
    // The record is held for the call and then looked up again for erasing, because Reanimate
    // receives the workspace and the list may change meanwhile. A record that fails stays and the
    // search goes on.
    boost::intrusive_ptr<WindowReanimateData> record = *it;
    if (record->ContainsTabType(tabType) && record->Reanimate(*this, tabType)) {
      mRemovedWindowData.erase(std::find(mRemovedWindowData.begin(), mRemovedWindowData.end(), record));
      return true;
    }
  }
  return false;
}

bool Workspace::ReanimateWindow(boost::intrusive_ptr<TabPanel> const& tab) {
  for (auto it = mRemovedWindowData.begin(); it != mRemovedWindowData.end(); ++it) {
    // Same handling as the tab-type overload, but the search is by kept panel.
    boost::intrusive_ptr<WindowReanimateData> record = *it;
    if (record->ContainsPanel(tab) && record->Reanimate(*this, tab)) {
      mRemovedWindowData.erase(std::find(mRemovedWindowData.begin(), mRemovedWindowData.end(), record));
      return true;
    }
  }
  return false;
}

void Workspace::ClearRemovedWindowData() {
  // Drops every record together with the panels it keeps alive.
  mRemovedWindowData.clear();
}

void Workspace::FindAllHiddenTabs(std::list<boost::intrusive_ptr<TabPanel>>& out) {
  // The hidden panels are appended before the group destroys its own list, so the output holds
  // them.
  auto takeHidden = [&out](WorkspaceFrame* frame) {
    auto const& hidden = frame->GetHiddenTabs();
    out.insert(out.end(), hidden.begin(), hidden.end());
    frame->DestroyHiddenTabs();
  };
  for (TopLevelWindow* window : GetTopLevelWindows()) {
    for (auto const& child : std::vector<ui::UI_NodePtr>(window->Children())) {
      if (auto* frame = dynamic_cast<WorkspaceFrame*>(child.get())) takeHidden(frame);
    }
    // Hidden groups are searched as well as the visible ones.
    for (auto const& frame : window->GetHiddenFrames()) takeHidden(frame.get());
  }
  for (auto const& record : mRemovedWindowData) {
    auto& kept = record->GetKeptPanels();
    for (auto const& tab : kept) {
      // Kept panels are detached from any parent and spliced out, leaving each record with no kept
      // panels, though the records themselves remain.
      if (tab) tab->UI_SetParent(nullptr);
    }
    out.splice(out.end(), kept);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Drags

void Workspace::SetTracker(std::unique_ptr<OS_Tracker> tracker) {
  // The new tracker is installed before the old one is destroyed, so code run during that
  // destruction sees the new tracker (or none).
  std::unique_ptr<OS_Tracker> previous = std::move(mTracker);
  mTracker = std::move(tracker);
  previous.reset();
}

void Workspace::ReleaseTracker(bool cancel) {
  // The member is cleared first, so code run during cancel or destruction sees no current tracker.
  std::unique_ptr<OS_Tracker> tracker = std::move(mTracker);
  if (!tracker) return;
  if (cancel) tracker->Cancel();
  tracker.reset();
}

namespace {
DragServiceInterface* gDefaultDragService = nullptr;
}  // namespace

void Workspace::SetDefaultDragService(DragServiceInterface* service) {
  // Process-wide and only stored here; the drags below use the workspace's own mDragService.
  gDefaultDragService = service;
}

DragServiceInterface* Workspace::GetDefaultDragService() {
  return gDefaultDragService;
}

bool Workspace::AcquireTabDragger(WorkspaceFrame* frame, bool wholeGroup, unsigned long tabIndex) {
  // The previous drag goes first, while no tracker is current, so that its ending cannot be taken for
  // the new drag's loss of the mouse.
  SetTracker(nullptr);
  // The group must belong to this workspace and a drag service must exist. A single-tab drag needs
  // a panel at the index, and a whole-group drag needs at least one panel.
  if (frame == nullptr || frame->GetWorkspace() != this || mDragService == nullptr) return false;
  if (!wholeGroup && frame->GetTabPanel(tabIndex) == nullptr) return false;
  if (wholeGroup && frame->GetTabCount() == 0) return false;
  SetTracker(mDragService->CreateTabDragger(frame, wholeGroup, tabIndex));
  // Success means the service actually returned a tracker.
  return GetTracker() != nullptr;
}

bool Workspace::AcquireSplitterDragger(TopLevelWindow* window, Point const& point) {
  SetTracker(nullptr);
  // A splitter drag needs a window of this workspace that still has its layout manager.
  if (window == nullptr || window->GetWorkspace() != this || window->GetLayoutManager() == nullptr ||
      mDragService == nullptr) {
    return false;
  }
  SetTracker(mDragService->CreateSplitterDragger(window, point));
  return GetTracker() != nullptr;
}

boost::intrusive_ptr<TopLevelWindow> Workspace::CreateDragSrcWindow(
    Rect const& rect, Point const& point, boost::intrusive_ptr<WorkspaceFrame> frame) {
  // Builds an interim window around the dragged group: the front panel is matched to rect and the
  // group gripper is placed under the pointer. It is shown fully transparent, its root painted at
  // once, then made 0.8 opaque, so the first visible frame already has content.
  boost::intrusive_ptr<TopLevelWindow> window = AddTopLevelWindow(true, nullptr);
  if (!window) return window;
  window->SetRootFrame(frame, false);
  window->SetToGlobalTabSize(rect);
  window->SetDragPosition(point, true);
  window->UI_DispatchNodeChange(windowchange::kBecameDragSource);
  window->UI_SetOpacity(0.0f);
  window->UI_Show(true);
  if (WorkspaceFrame* root = window->GetRootFrame()) {
    root->UI_Invalidate(nullptr);
    root->UI_UpdateNow(0);
  }
  window->UI_SetOpacity(0.8f);
  return window;
}

boost::intrusive_ptr<TopLevelWindow> Workspace::CreateDragSrcWindow(
    Rect const& rect, Point const& point, std::vector<boost::intrusive_ptr<TabPanel>>& tabs) {
  // The tab-list variant holds the window by the front tab's gripper and activates it, without the
  // opacity steps.
  boost::intrusive_ptr<TopLevelWindow> window = AddTopLevelWindow(true, nullptr);
  if (!window) return window;
  window->CreateRootFrame(tabs, false);
  window->SetToGlobalTabSize(rect);
  window->SetDragPosition(point, false);
  window->UI_Activate();
  return window;
}

// ---------------------------------------------------------------------------------------------------------
// Host hooks

void Workspace::HandleUserResize(bool begin, ui::UI_Node* node, bool flag) {
  // A node that is not a top-level window is passed on as null.
  auto* window = dynamic_cast<TopLevelWindow*>(node);
  if (begin) {
    NotifyTopLevelUserResizeBegin(window, flag);
  } else {
    NotifyTopLevelUserResizeEnd(window, flag);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Resources

moxui::drawbot::FileImageP const& Workspace::GetImage(WorkspaceImage image) const {
  // Images are loaded lazily into one slot each; a value outside the enum gives a shared empty
  // image. A failed load leaves the slot empty, so the next call tries again.
  static moxui::drawbot::FileImageP const kNone;
  if (image < kCloseBoxImage || image > kDownArrowImage) return kNone;
  moxui::drawbot::FileImageP& slot = mImages[image];
  if (!slot) {
    moxui::utility::ResourceManager const* resources = mResourceManager.get();
    moxui::drawbot::SupplierInterface* supplier = GetDrawSupplier();
    std::u16string name = ImageResourceName(image);
    if (resources != nullptr && supplier != nullptr && resources->HasResource(name, u"png")) {
      std::vector<unsigned char> bytes = resources->GetResource(name, u"png");
      if (!bytes.empty()) slot = supplier->CreateImageFromPNG(bytes.data(), bytes.size());
    }
  }
  return slot;
}

moxui::utility::ResourceManager const* Workspace::GetResourceManager() const {
  // An absent resource manager throws rather than returning null.
  if (!mResourceManager) {
    moxcore::config::ThrowError(1, moxui::utility::kUnableToAccessResource, moxui::utility::kResourceDomain,
                                moxui::utility::kUnableToAccessResourceCode, true, {});
  }
  return mResourceManager.get();
}

// Returns one line per fault found and an empty string when none. The leftover checks for interim
// windows and empty floating windows are skipped while a tracker runs, since drags create such
// windows.
std::string Workspace::CheckStructure() const {
  std::ostringstream out;
  int mainWindows = 0;
  for (TopLevelWindow* window : GetTopLevelWindows()) {
    char const* const name = window->IsMain() ? "the main window" : "a floating window";
    if (window->IsMain()) ++mainWindows;
    LayoutManager* layout = window->GetLayoutManager();
    if (layout == nullptr) {
      out << name << " is closed but still among the workspace's windows\n";
      continue;
    }
    // The layout's own report is split into lines and each non-empty line is prefixed with the
    // window it came from.
    std::istringstream layoutFaults(layout->CheckStructure());
    for (std::string fault; std::getline(layoutFaults, fault);) {
      if (!fault.empty()) out << "in the layout of " << name << ": " << fault << "\n";
    }
    if (mTracker == nullptr) {
      if (window->IsInterim()) out << "an interim window is left over\n";
      if (!window->IsMain() && window->GetFrameCount() == 0)
        out << "a floating window without groups is left over\n";
    }
    for (WorkspaceFrame* group : window->GetFrames()) {
      if (group->GetTabCount() == 0) out << "an empty group is left in " << name << "\n";
      if (group->GetTopLevelWindow() != window) out << "a group of " << name << " points at another window\n";
      if (group->GetLMFrame()->GetLayoutManager() != layout)
        out << "a group of " << name << " is not laid out by that window's tree\n";
      for (unsigned long i = 0; i < group->GetTabCount(); ++i) {
        if (group->GetTabPanel(i)->GetFrame() != group)
          out << "a panel of " << name << " points at another group\n";
      }
    }
  }
  if (mainWindows > 1) out << "there are " << mainWindows << " main windows\n";
  return out.str();
}

void Workspace::DrawDockProgress(int done, int total) {
  // A total of nothing clears the progress rather than dividing by it.
  int percent = total > 0 ? static_cast<int>((static_cast<long long>(done) * 100) / total) : 0;
  // Repeated percentages are skipped. The cache is updated even when no window handle is available
  // below.
  if (percent == gLastDockProgressPercent) return;
  gLastDockProgressPercent = percent;

  TopLevelWindow* main = GetMainTopLevelWindow();
  ui::PlatformWindow handle = main != nullptr ? main->GetPlatformWindow() : 0;
  if (handle == 0) return;
  auto& platform = ui::UI_NodeManager::Get()->GetPlatform();
  // Progress shows only while strictly between start and finish; zero, complete or invalid totals
  // clear it.
  if (total > 0 && done > 0 && done < total) {
    platform.SetTaskbarProgress(handle, kTaskbarProgressNormal, static_cast<unsigned long long>(done),
                                static_cast<unsigned long long>(total));
  } else {
    platform.SetTaskbarProgress(handle, kTaskbarNoProgress, 0, 0);
  }
}

}  // namespace moxworkspace::workspace
