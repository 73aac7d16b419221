/*
 * Walks, searches and toggles panels across every window of a workspace. The calls that walk the
 * workspace hold one recursive lock, so helpers and nested public calls can take it again.
 * Searches go through windows in workspace order, tabbed groups in child order and panels by
 * index, and stop at the first match. ToggleTabState first looks for a panel of the type in a
 * group, then tries in turn a hidden panel, a group or window that can bring one back, a window
 * the workspace can bring back, and last a new window.
 */
#include "moxworkspace/model/WorkspaceUtils.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <boost/thread/recursive_mutex.hpp>

#include "moxui/ui/OS_Window.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;
using moxcore::geom::Point;
using moxcore::geom::RectF;

namespace {

// One lock for every walk over the workspace; recursive because toggles search again while they hold it.
// Made on first use and never destroyed, so that it outlives every static that might still take it.
boost::recursive_mutex& WorkspaceLock() {
  static auto* lock = new boost::recursive_mutex;
  return *lock;
}

using Lock = std::lock_guard<boost::recursive_mutex>;

// The tabbed groups of a window in child order; tabless groups are not searched.
std::vector<WorkspaceFrame*> TabbedFrames(TopLevelWindow const& window) {
  std::vector<WorkspaceFrame*> frames;
  for (auto const& child : window.Children()) {
    if (auto* frame = dynamic_cast<WorkspaceFrame*>(child.get())) frames.push_back(frame);
  }
  return frames;
}

// Calls f(tab, index, frame) for every panel of the window in search order until f answers false;
// answers false when a call stopped the walk.
template <typename F>
bool ForEachTab(TopLevelWindow const& window, F&& f) {
  for (WorkspaceFrame* frame : TabbedFrames(window)) {
    // The count is read once per group before its panels are visited. Null slots are skipped
    // without stopping. The index passed on is the panel's position within its own group, counting
    // skipped slots.
    unsigned long count = frame->GetTabCount();
    for (unsigned long i = 0; i < count; ++i) {
      TabPanel* tab = frame->GetTabPanel(i);
      if (tab == nullptr) continue;
      if (!f(tab, static_cast<long>(i), frame)) return false;
    }
  }
  return true;
}

template <typename F>
bool ForEachTab(Workspace const& workspace, F&& f) {
  for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    // The same callable goes to every window, so any state it captures carries across windows. The
    // first window whose walk is stopped ends the whole walk.
    if (!ForEachTab(*window, f)) return false;
  }
  return true;
}

TabPanel* FirstTabOfType(TopLevelWindow const& window, std::string const& type, long* index,
                         WorkspaceFrame** frameOut) {
  // index and frameOut are written only on a match. With no panel of the type, they keep what the
  // caller put there and the answer is null.
  TabPanel* found = nullptr;
  ForEachTab(window, [&](TabPanel* tab, long i, WorkspaceFrame* frame) {
    if (tab->GetTabType() != type) return true;
    found = tab;
    if (index != nullptr) *index = i;
    if (frameOut != nullptr) *frameOut = frame;
    return false;
  });
  return found;
}

// The first panel of the type that a group of the window keeps hidden (a panel whose type hides it when
// closed), with its group; asking for the type again shows that very panel instead of making a second one.
// The groups of the window come first, then the groups it keeps hidden because their last panel was such a
// panel.
boost::intrusive_ptr<TabPanel> FirstHiddenTabOfType(TopLevelWindow const& window, std::string const& type,
                                                    WorkspaceFrame** frameOut) {
  // frameOut must not be null here; it is written only when a match is found.
  auto search = [&](WorkspaceFrame* frame) -> boost::intrusive_ptr<TabPanel> {
    for (auto const& tab : frame->GetHiddenTabs()) {
      if (tab && tab->GetTabType() == type) {
        *frameOut = frame;
        return tab;
      }
    }
    return nullptr;
  };
  for (WorkspaceFrame* frame : TabbedFrames(window)) {
    if (auto tab = search(frame)) return tab;
  }
  for (auto const& frame : window.GetHiddenFrames()) {
    if (auto tab = search(frame.get())) return tab;
  }
  return nullptr;
}

// Shows a hidden panel again in the group that keeps it: in place when the group is in the window, else
// the group itself comes back into its old slot of the window's layout.
bool ShowHiddenTab(TopLevelWindow& window, WorkspaceFrame* frame, boost::intrusive_ptr<TabPanel> const& tab) {
  // A group that is not a child of the window is one the window keeps hidden, so the window brings
  // that group back around the panel.
  if (frame->UI_GetParentNode() != &window) return window.ReanimateFrame(tab);
  LayoutManager* manager = window.GetLayoutManager();
  // A maximized group is restored first, so the group showing the panel is not left hidden behind
  // it.
  if (manager != nullptr && manager->HasMaximizedFrame()) manager->SetMaximizedFrame(nullptr);
  return frame->ReanimateTab(tab);
}

WorkspaceFrame* FirstFrameThatCanReanimate(TopLevelWindow const& window, std::string const& type) {
  for (WorkspaceFrame* frame : TabbedFrames(window)) {
    if (frame->CanReanimateTab(type)) return frame;
  }
  return nullptr;
}

void RestoreMaximized(TopLevelWindow& window) {
  LayoutManager* manager = window.GetLayoutManager();
  if (manager != nullptr && manager->HasMaximizedFrame()) manager->SetMaximizedFrame(nullptr);
}

// Restores a maximized group of the window that is not the given group; answers whether it did, that is
// whether the group was hidden by the maximizing.
bool RestoreOtherMaximized(TopLevelWindow& window, WorkspaceFrame* frame) {
  LayoutManager* manager = window.GetLayoutManager();
  if (manager == nullptr || !manager->HasMaximizedFrame() ||
      manager->IsTheMaximizedFrame(frame->GetLMFrame()))
    return false;
  // Undoing the maximizing shows every group again, including the given one.
  manager->SetMaximizedFrame(nullptr);
  return true;
}

void BringToFrontAndFocus(Workspace& workspace, WorkspaceFrame* frame, TabPanel* tab) {
  frame->BringTabToFront(tab);
  workspace.SetFocusedTabPanel(tab);
}

// A shown panel: brought to the front and focused when behind, focused when asked first, else closed.
void ToggleShownTab(Workspace& workspace, WorkspaceFrame* frame, TabPanel* tab, bool focusFirst) {
  if (frame->GetFrontTabPanel() != tab) {
    BringToFrontAndFocus(workspace, frame, tab);
  } else if (focusFirst && workspace.GetFocusedTabPanel() != tab) {
    workspace.SetFocusedTabPanel(tab);
  } else {
    // Reached only when the panel is already front and either focus was not asked for first or the
    // panel already holds the focus.
    workspace.RemoveTab(frame, tab, true, true);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Walks and searches

bool WorkspaceUtils::VisitEachTab(Workspace const& workspace, TabVisitor& visitor) {
  Lock lock(WorkspaceLock());
  // answer keeps the last visitor result. It is true when every panel was visited, including a
  // workspace with no panels, and false when a visitor stopped the walk.
  bool answer = true;
  // The assignment yields the visitor's answer, so the walk stops exactly when the visitor does.
  ForEachTab(workspace, [&](TabPanel* tab, long, WorkspaceFrame*) { return answer = visitor.Visit(tab); });
  return answer;
}

bool WorkspaceUtils::VisitEachTab(Workspace const& workspace, ConstTabVisitor& visitor) {
  Lock lock(WorkspaceLock());
  bool answer = true;
  ForEachTab(workspace, [&](TabPanel* tab, long, WorkspaceFrame*) { return answer = visitor.Visit(tab); });
  return answer;
}

void WorkspaceUtils::FindAllTabsOfType(Workspace const& workspace, std::string const& type,
                                       std::list<TabPanel*>& out, std::list<long>* indices) {
  Lock lock(WorkspaceLock());
  // Results are appended to out without clearing it. indices, when given, grows in step with each
  // panel's position in its own group, so panels of different groups can share an index.
  ForEachTab(workspace, [&](TabPanel* tab, long index, WorkspaceFrame*) {
    if (tab->GetTabType() == type) {
      out.push_back(tab);
      if (indices != nullptr) indices->push_back(index);
    }
    return true;
  });
}

TabPanel* WorkspaceUtils::FindFirstTabOfType(Workspace const& workspace, std::string const& type,
                                             long* index) {
  Lock lock(WorkspaceLock());
  // The first window with a match ends the search, and index is written only for that match.
  for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    if (TabPanel* tab = FirstTabOfType(*window, type, index, nullptr)) return tab;
  }
  return nullptr;
}

TabPanel* WorkspaceUtils::FindTabFromID(Workspace const& workspace, std::string const& id) {
  // An empty id answers null without taking the lock or walking.
  if (id.empty()) return nullptr;
  Lock lock(WorkspaceLock());
  for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    if (TabPanel* tab = FindTabFromID(*window, id)) return tab;
  }
  return nullptr;
}

TabPanel* WorkspaceUtils::FindTabFromID(TopLevelWindow const& window, std::string const& id) {
  if (id.empty()) return nullptr;
  // The lock is recursive, so the workspace form above can call this while already holding it.
  Lock lock(WorkspaceLock());
  TabPanel* found = nullptr;
  ForEachTab(window, [&](TabPanel* tab, long, WorkspaceFrame*) {
    if (tab->UI_GetNodeID() != id) return true;
    found = tab;
    return false;
  });
  return found;
}

TabPanel* WorkspaceUtils::FindTabFromTabPanelID(Workspace const& workspace, unsigned long id) {
  // Looks a panel up by its identifier, stopping the walk at the match.
  class TabPanelIDFinder : public TabVisitor {
   public:
    explicit TabPanelIDFinder(unsigned long id) : mID(id) {}
    bool Visit(TabPanel* tab) override {
      if (tab->GetID() != mID) return true;
      mFound = tab;
      return false;
    }
    TabPanel* Found() const { return mFound; }

   private:
    unsigned long mID;
    TabPanel* mFound = nullptr;
  };
  TabPanelIDFinder finder(id);
  // VisitEachTab takes the lock itself. The finder's false answer stops the walk, so it holds the
  // first panel with the ID in walk order.
  VisitEachTab(workspace, finder);
  return finder.Found();
}

TopLevelWindow* WorkspaceUtils::FindTopLevelWindowFromID(Workspace const& workspace, std::string const& id) {
  if (id.empty()) return nullptr;
  Lock lock(WorkspaceLock());
  for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    if (window->UI_GetNodeID() == id) return window;
  }
  return nullptr;
}

TopLevelWindow* WorkspaceUtils::FindMainTopLevelWindow() {
  // Without a node manager there are no windows to ask. Otherwise every framework window is
  // checked, and the answer is the main window of the first workspace found through a top-level
  // window that has one. No workspace lock is taken.
  if (ui::UI_NodeManager::Get(false) == nullptr) return nullptr;
  for (ui::OS_Window* window : ui::OS_Window::UI_EnumerateAllWindows()) {
    auto* topLevel = dynamic_cast<TopLevelWindow*>(window);
    if (topLevel == nullptr || topLevel->GetWorkspace() == nullptr) continue;
    if (TopLevelWindow* main = topLevel->GetWorkspace()->GetMainTopLevelWindow()) return main;
  }
  return nullptr;
}

ui::OS_Window* WorkspaceUtils::GetModalDialogParentNode() {
  ui::UI_NodeManager* manager = ui::UI_NodeManager::Get(false);
  // While a modal window is up, it parents new dialogs. Otherwise the main workspace window is
  // used, which may be null.
  if (manager != nullptr && manager->HasModalWindow()) return manager->GetModalWindow();
  return FindMainTopLevelWindow();
}

ui::PlatformWindow WorkspaceUtils::GetModalDialogParent() {
  ui::OS_Window* node = GetModalDialogParentNode();
  // Answers 0 when there is no parent node.
  return node != nullptr ? node->GetPlatformWindow(false) : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Shown panels

bool WorkspaceUtils::TabIsShownInTLW(TopLevelWindow const& window, TabPanel const& tab, bool& isFront,
                                     bool respectMaximized) {
  // isFront is cleared first, so every false answer leaves it false.
  isFront = false;
  LayoutManager* manager = window.GetLayoutManager();
  if (manager == nullptr) return false;
  // With respectMaximized and a maximized group, only panels of that group count as shown, and
  // front-ness is read from the panel itself. Panels in other groups answer false.
  if (respectMaximized && manager->HasMaximizedFrame()) {
    WorkspaceFrameBase* frame = tab.GetFrame();
    if (frame == nullptr || !manager->IsTheMaximizedFrame(frame->GetLMFrame())) return false;
    isFront = tab.IsFrontmost();
    return true;
  }
  auto* frame = dynamic_cast<WorkspaceFrame*>(tab.GetFrame());
  // Otherwise the panel's group must be a tabbed group of this very window, and front-ness is read
  // from that group.
  if (frame == nullptr || frame->GetTopLevelWindow() != &window) return false;
  isFront = frame->GetFrontTabPanel() == &tab;
  return true;
}

bool WorkspaceUtils::TabIsShown(Workspace const& workspace, std::string const& type, bool& isFront) {
  Lock lock(WorkspaceLock());
  isFront = false;
  for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    // Only the first panel of the type in each window is tested.
    TabPanel* tab = FirstTabOfType(*window, type, nullptr, nullptr);
    if (tab != nullptr && TabIsShownInTLW(*window, *tab, isFront, true)) return true;
  }
  return false;
}

bool WorkspaceUtils::TabIsShown(Workspace const& workspace, boost::intrusive_ptr<TabPanel> const& tab,
                                bool& isFront) {
  Lock lock(WorkspaceLock());
  isFront = false;
  if (!tab) return false;
  for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    if (TabIsShownInTLW(*window, *tab, isFront, true)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------------------
// Toggles

void WorkspaceUtils::ToggleTabState(Workspace& workspace, std::string const& type, bool focusFirst) {
  Lock lock(WorkspaceLock());
  // These fallbacks are gathered while walking the windows and used only when no window holds a
  // panel of the type in a group.
  WorkspaceFrame* reanimatingFrame = nullptr;
  TopLevelWindow* reanimatingWindow = nullptr;
  WorkspaceFrame* hiddenFrame = nullptr;
  TopLevelWindow* hiddenWindow = nullptr;
  boost::intrusive_ptr<TabPanel> hiddenTab;
  for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    long index = -1;
    WorkspaceFrame* frame = nullptr;
    // The first window holding a panel of the type decides the toggle and ends the call.
    TabPanel* tab = FirstTabOfType(*window, type, &index, &frame);
    if (tab != nullptr && frame != nullptr) {
      // keep holds a reference to the panel until the call returns, across bringing it to the
      // front, focusing or removing it.
      boost::intrusive_ptr<TabPanel> keep(tab);
      // When another group was maximized, the panel was hidden by it. Restoring is then the whole
      // toggle: the panel is brought front and focused if it was behind, and it is never closed.
      if (RestoreOtherMaximized(*window, frame)) {
        if (frame->GetFrontTabPanel() != tab) BringToFrontAndFocus(workspace, frame, tab);
        return;
      }
      ToggleShownTab(workspace, frame, tab, focusFirst);
      return;
    }
    // Only the first hidden panel in window order is kept.
    if (hiddenFrame == nullptr) {
      hiddenTab = FirstHiddenTabOfType(*window, type, &hiddenFrame);
      if (hiddenFrame != nullptr) hiddenWindow = window;
    }
    // Only the first group able to bring the panel back is kept. After that, each window is asked
    // only whether it can bring back a group, so reanimatingWindow ends as the last such window.
    WorkspaceFrame* candidate =
        reanimatingFrame == nullptr ? FirstFrameThatCanReanimate(*window, type) : nullptr;
    if (candidate != nullptr) {
      reanimatingFrame = candidate;
    } else if (window->CanReanimateFrame(type)) {
      reanimatingWindow = window;
    }
  }

  // A hidden panel is tried first; if showing it fails, the later fallbacks are still tried.
  if (hiddenFrame != nullptr && ShowHiddenTab(*hiddenWindow, hiddenFrame, hiddenTab)) return;
  if (reanimatingFrame != nullptr) {
    // The window's maximizing is undone before the group brings the panel back, so the panel is
    // not hidden behind another group.
    if (TopLevelWindow* window = reanimatingFrame->GetTopLevelWindow()) RestoreMaximized(*window);
    reanimatingFrame->ReanimateTab(type);
    return;
  }
  if (reanimatingWindow != nullptr && reanimatingWindow->ReanimateFrame(type)) return;
  if (workspace.CanReanimateWindow(type) && workspace.ReanimateWindow(type)) return;
  // As a last resort a new window is made with a root group for the type. If AddTopLevelWindow
  // fails, the call ends with nothing shown.
  boost::intrusive_ptr<TopLevelWindow> window = workspace.AddTopLevelWindow(false, nullptr);
  if (window) window->CreateRootFrame(type, true, true);
}

void WorkspaceUtils::ToggleTabState(Workspace& workspace, boost::intrusive_ptr<TabPanel> tab,
                                    bool focusFirst) {
  // A null panel returns before the lock is taken.
  if (!tab) return;
  Lock lock(WorkspaceLock());
  // A panel in a group behind a maximized group counts as not shown, yet it is open where it is: the
  // maximizing is undone rather than the panel being moved to a new window.
  auto* openIn = dynamic_cast<WorkspaceFrame*>(tab->GetFrame());
  TopLevelWindow* openWindow = openIn != nullptr ? openIn->GetTopLevelWindow() : nullptr;
  bool isFront = false;
  // The panel counts as open only when its group's window is a child of the workspace and
  // TabIsShownInTLW, ignoring any maximizing, finds it there.
  if (openWindow != nullptr && openWindow->UI_GetParentNode() == &workspace &&
      TabIsShownInTLW(*openWindow, *tab, isFront, false)) {
    // Hidden by the maximizing, the panel was not shown: showing it is the toggle, as in the type form; it
    // is never closed here.
    if (RestoreOtherMaximized(*openWindow, openIn)) {
      // After restoring, the panel is brought front and focused when it was behind or when focus
      // was asked for first.
      if (openIn->GetFrontTabPanel() != tab.get() || focusFirst)
        BringToFrontAndFocus(workspace, openIn, tab.get());
      return;
    }
    ToggleShownTab(workspace, openIn, tab.get(), focusFirst);
    return;
  }
  for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    // Otherwise the first group in window order that can bring this very panel back does so, after
    // its window's maximizing is undone. Failing that, the window itself may bring back a group
    // holding the panel.
    for (WorkspaceFrame* frame : TabbedFrames(*window)) {
      if (frame->CanReanimateTab(tab)) {
        RestoreMaximized(*window);
        frame->ReanimateTab(tab);
        return;
      }
    }
    if (window->CanReanimateFrame(tab) && window->ReanimateFrame(tab)) return;
  }
  if (workspace.CanReanimateWindow(tab) && workspace.ReanimateWindow(tab)) return;
  boost::intrusive_ptr<TopLevelWindow> window = workspace.AddTopLevelWindow(false, nullptr);
  // Here CreateRootFrame is given the panel itself rather than a type.
  if (window) window->CreateRootFrame(tab, true);
}

void WorkspaceUtils::ToggleToolbarTabState(Workspace& workspace, std::string const& type) {
  Lock lock(WorkspaceLock());
  TopLevelWindow* main = workspace.GetMainTopLevelWindow();
  LayoutManager::InsertionType const top = LayoutManager::InsertionTop;
  // If the main window has a top static element, it is removed whatever its type, and that alone
  // is the toggle.
  if (main != nullptr && main->HasStaticElement(top)) {
    main->RemoveStaticElement(top, true);
    return;
  }
  for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    long index = -1;
    WorkspaceFrame* frame = nullptr;
    if (TabPanel* tab = FirstTabOfType(*window, type, &index, &frame); tab != nullptr && frame != nullptr) {
      boost::intrusive_ptr<TabPanel> keep(tab);
      // A panel of the type already in a group is closed when it is front there, and otherwise
      // brought front and focused. This uses the index form of RemoveTab.
      if (frame->GetFrontTabPanel() == tab) {
        workspace.RemoveTab(frame, index, true, true);
      } else {
        BringToFrontAndFocus(workspace, frame, tab);
      }
      return;
    }
    // Each window's fallbacks are tried as soon as that window is reached, before later windows
    // are searched for a panel, and no maximizing is undone.
    if (WorkspaceFrame* reanimating = FirstFrameThatCanReanimate(*window, type)) {
      reanimating->ReanimateTab(type);
      return;
    }
    if (window->CanReanimateFrame(type) && window->ReanimateFrame(type)) return;
  }
  if (workspace.CanReanimateWindow(type) && workspace.ReanimateWindow(type)) return;
  // With nothing to toggle or bring back, the type becomes the main window's top static element.
  // Without a main window, nothing happens.
  if (main != nullptr) main->SetStaticElement(type, top, true);
}

void WorkspaceUtils::ToggleStatusbarTabState(Workspace& workspace, std::string const& type) {
  Lock lock(WorkspaceLock());
  TopLevelWindow* main = workspace.GetMainTopLevelWindow();
  // Only the main window's bottom static element is toggled. One of any type is removed if
  // present, otherwise one of the given type is set; no panels are searched.
  if (main == nullptr) return;
  LayoutManager::InsertionType const bottom = LayoutManager::InsertionBottom;
  if (main->HasStaticElement(bottom)) {
    main->RemoveStaticElement(bottom, true);
  } else {
    main->SetStaticElement(type, bottom, true);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Creating, closing, focus and maximizing

TabPanel* WorkspaceUtils::CreateOrReanimateTab(Workspace& workspace, std::string const& type) {
  Lock lock(WorkspaceLock());
  // No panel of the type already in a group is looked for first. Each window in turn may show a
  // hidden panel, or have a group or itself bring one back.
  for (TopLevelWindow* window : workspace.GetTopLevelWindows()) {
    WorkspaceFrame* hiddenIn = nullptr;
    if (boost::intrusive_ptr<TabPanel> hidden = FirstHiddenTabOfType(*window, type, &hiddenIn)) {
      if (ShowHiddenTab(*window, hiddenIn, hidden)) return hidden.get();
    }
    if (WorkspaceFrame* frame = FirstFrameThatCanReanimate(*window, type)) {
      frame->ReanimateTab(type);
      // The answer is the first panel of the type in that window, which is null if bringing it
      // back made none.
      return FirstTabOfType(*window, type, nullptr, nullptr);
    }
    if (window->CanReanimateFrame(type) && window->ReanimateFrame(type)) {
      return FirstTabOfType(*window, type, nullptr, nullptr);
    }
  }
  if (workspace.CanReanimateWindow(type) && workspace.ReanimateWindow(type)) {
    // The whole workspace is searched for the panel the workspace brought back.
    return FindFirstTabOfType(workspace, type, nullptr);
  }
  boost::intrusive_ptr<TopLevelWindow> window = workspace.AddTopLevelWindow(false, nullptr);
  if (!window) return nullptr;
  window->CreateRootFrame(type, true, true);
  return FirstTabOfType(*window, type, nullptr, nullptr);
}

void WorkspaceUtils::CloseTab(Workspace& workspace, boost::intrusive_ptr<TabPanel> tab) {
  if (!tab) return;
  // The assertion mode is on only around the removal and is switched off after the lock is
  // released. A panel whose group is not a tabbed group is left in place.
  workspace.SetCreateTabPanelAssertionMode(true);
  {
    Lock lock(WorkspaceLock());
    if (auto* frame = dynamic_cast<WorkspaceFrame*>(tab->GetFrame()))
      workspace.RemoveTab(frame, tab.get(), true, true);
  }
  workspace.SetCreateTabPanelAssertionMode(false);
}

bool WorkspaceUtils::ChangeFocusTabPanel(Workspace& workspace, bool forward) {
  // The panels are copied under the lock, and the lock is released before the focus moves. A
  // workspace with no panels answers false.
  std::vector<TabPanel*> tabs;
  {
    Lock lock(WorkspaceLock());
    ForEachTab(workspace, [&](TabPanel* tab, long, WorkspaceFrame*) {
      tabs.push_back(tab);
      return true;
    });
  }
  if (tabs.empty()) return false;
  TabPanel* focused = workspace.GetFocusedTabPanel();
  auto it = std::find(tabs.begin(), tabs.end(), focused);
  size_t next;
  if (it == tabs.end()) {
    // When no listed panel holds the focus, forward starts at the first panel and backward at the
    // last.
    next = forward ? 0 : tabs.size() - 1;
  } else {
    size_t at = static_cast<size_t>(it - tabs.begin());
    // Adding the size before subtracting keeps the unsigned index from wrapping. With 3 panels,
    // backward from 0 gives (0 + 3 - 1) % 3 = 2, and forward from 2 gives 0.
    next = forward ? (at + 1) % tabs.size() : (at + tabs.size() - 1) % tabs.size();
  }
  TabPanel* chosen = tabs[next];
  // A panel in a group hidden by another group's maximizing cannot take the focus; the layout is restored
  // so that the cycle goes on through every panel, as it does without maximizing.
  auto* frame = dynamic_cast<WorkspaceFrame*>(chosen->GetFrame());
  if (frame != nullptr && frame->GetTopLevelWindow() != nullptr) {
    Lock lock(WorkspaceLock());
    RestoreOtherMaximized(*frame->GetTopLevelWindow(), frame);
  }
  workspace.SetFocusedTabPanel(chosen);
  // Answers whether the focus really landed on the chosen panel.
  return workspace.GetFocusedTabPanel() == chosen;
}

bool WorkspaceUtils::CanHaveMaximizedFrame(TopLevelWindow* window) {
  // A window with a single group has nothing to maximize it over.
  return window != nullptr && window->GetFrameCount() > 1;
}

bool WorkspaceUtils::ToggleThisFrameMaximizationState(Workspace& workspace, WorkspaceFrame* frame) {
  if (frame == nullptr) return false;
  TopLevelWindow* window = frame->GetTopLevelWindow();
  if (!CanHaveMaximizedFrame(window)) return false;
  LayoutManager* manager = window->GetLayoutManager();
  if (manager == nullptr) return false;
  // Any maximized group, this one or another, is restored. One call never moves the maximizing
  // from one group to another.
  if (manager->HasMaximizedFrame()) {
    manager->SetMaximizedFrame(nullptr);
    return true;
  }
  manager->SetMaximizedFrame(frame->GetLMFrame());
  // The newly maximized group's front panel takes the focus.
  if (TabPanel* front = frame->GetFrontTabPanel()) workspace.SetFocusedTabPanel(front);
  return true;
}

bool WorkspaceUtils::ToggleFrameMaximizationState(Workspace& workspace) {
  Point point = ui::GetGlobalMousePosition();
  // The group under the mouse pointer, found in global coordinates, is the one toggled. No window
  // or group there answers false.
  auto* window = dynamic_cast<TopLevelWindow*>(workspace.GetTopLevelWindowFromPos(point));
  if (window == nullptr) return false;
  WorkspaceFrame* frame = window->GetFrameFromPos(point);
  if (frame == nullptr) return false;
  return ToggleThisFrameMaximizationState(workspace, frame);
}

RectF WorkspaceUtils::CalculateChildRect(ui::UI_Node* node) {
  ui::UI_Container* container = node != nullptr ? node->AsContainer() : nullptr;
  // Answers an empty rect for a null node, a node that is not a container, or a container without
  // children.
  if (container == nullptr || container->ChildSize() == 0) return RectF();
  auto const& children = container->Children();
  // The bounds start from the first child's rect and grow to take in each shown child's
  // UI_GetLocalRectF(true).
  RectF bounds = children.front()->UI_GetLocalRectF(true);
  for (auto const& child : children) {
    if (!child->UI_IsShown()) continue;
    RectF r = child->UI_GetLocalRectF(true);
    bounds = RectF::FromEdges(std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                              std::max(bounds.Right(), r.Right()), std::max(bounds.Bottom(), r.Bottom()));
  }
  return bounds;
}

}  // namespace moxworkspace::workspace
