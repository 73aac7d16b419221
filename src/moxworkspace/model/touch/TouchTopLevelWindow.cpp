/*
 * Lays out touch windows: bars along each edge of a centre area and containers that open either as
 * those bars or as popups. Containers are created or added here, kept both in a list (which sets
 * the save order) and in a map by name (used to find them on restore); the popup stack lists open
 * non-persistent popups, top last, and RaiseOpenPopups restacks them on activation. Bars are
 * tabless groups made by CreateTablessFrame and handed to the layout manager as static border
 * frames; a bar's group calls BarPanelDetached when its panel is torn off. Size and setting
 * changes run Relayout, which lays out only when the local rectangle changed.
 */
#include "moxworkspace/model/touch/TouchTopLevelWindow.h"

#include <algorithm>

#include "moxcore/proplist/PropList.h"
#include "moxui/ui/OS_Event.h"
#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/TouchLayoutManager.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TablessWorkspaceFrame.h"
#include "moxworkspace/model/WorkspaceBorderElement.h"
#include "moxworkspace/model/touch/TouchWorkspacePropertyNames.h"

namespace moxworkspace::workspace {

namespace ui = moxui::ui;
using moxcore::geom::PointF;
using Rect = TopLevelWindow::Rect;

namespace {

// The group of a touch bar: it tells its window when its panel is torn off, so that the emptied bar does
// not stay in the layout.
class TouchBarFrame : public TablessWorkspaceFrame {
 public:
  TouchBarFrame(TouchTopLevelWindow* window, Rect const& rect, DPISelectionType dpiType)
      : TablessWorkspaceFrame(window, rect, dpiType), mTouchWindow(window) {}

  // Notifies the window only when a panel actually came out, so a failed detach leaves the bar in
  // place.
  boost::intrusive_ptr<TabPanel> DetachTabPanel(unsigned long index) override {
    boost::intrusive_ptr<TabPanel> tab = TablessWorkspaceFrame::DetachTabPanel(index);
    if (tab && mTouchWindow) mTouchWindow->BarPanelDetached(this);
    return tab;
  }

 private:
  TouchTopLevelWindow* mTouchWindow;
};

}  // namespace

TouchTopLevelWindow::TouchTopLevelWindow(Workspace* workspace, void (*osEventFunc)(ui::OS_Event*),
                                         bool applyScaling)
    : TopLevelWindow(workspace, osEventFunc, applyScaling) {
  UI_SetNodeID("TouchTopLevelWindow");
  // Both constructors swap the base's layout manager for a touch one, which GetTouchLayoutManager
  // depends on; with any other manager it returns null.
  ReplaceLayoutManager(std::make_unique<TouchLayoutManager>(this));
}

TouchTopLevelWindow::TouchTopLevelWindow(Workspace* workspace, bool interim, Rect const* rect,
                                         void (*osEventFunc)(ui::OS_Event*), bool applyScaling)
    : TopLevelWindow(workspace, interim, rect, osEventFunc, applyScaling) {
  UI_SetNodeID("TouchTopLevelWindow");
  ReplaceLayoutManager(std::make_unique<TouchLayoutManager>(this));
}

TouchTopLevelWindow::~TouchTopLevelWindow() {
  // Runs again in the destructor after a close; both lists are already empty then, so the second
  // pass does nothing.
  ReleaseContainers();
}

void TouchTopLevelWindow::ReleaseContainers() {
  // A container and its popup or bar hold each other; taking each one's parent away lets both go.
  std::vector<ContainerPtr> containers;
  // The swap empties the window's list before any container is told, and the local vector keeps
  // each container referenced until the function returns.
  containers.swap(mContainers);
  for (auto const& container : containers) container->BeforeRemove();
  mContainersByName.clear();
  mPopupStack.clear();
}

void TouchTopLevelWindow::UI_DuringClose() {
  ReleaseContainers();
  TopLevelWindow::UI_DuringClose();
}

TouchLayoutManager* TouchTopLevelWindow::GetTouchLayoutManager() const {
  return dynamic_cast<TouchLayoutManager*>(GetLayoutManager());
}

// ---------------------------------------------------------------------------------------------------------
// Containers

TouchTopLevelWindow::InterfacePtr TouchTopLevelWindow::CreateTouchContainer(
    UI_TouchContainerInterface::CreationParams const& params) {
  // A second container with an existing name overwrites the map entry; the older one stays in
  // mContainers and is still saved, but restore can no longer find it.
  ContainerPtr container(new UI_TouchContainer(params));
  mContainers.push_back(container);
  mContainersByName[params.name] = container;
  return container;
}

void TouchTopLevelWindow::AddTouchContainer(ContainerPtr container) {
  // A null container is ignored; adding the same one twice puts it in the list twice.
  if (!container) return;
  mContainers.push_back(container);
  mContainersByName[container->GetName()] = container;
}

TouchTopLevelWindow::InterfacePtr TouchTopLevelWindow::GetTouchContainer(std::u16string const& name) const {
  auto it = mContainersByName.find(name);
  return it != mContainersByName.end() ? InterfacePtr(it->second) : InterfacePtr();
}

void TouchTopLevelWindow::RemoveTouchContainer(ContainerPtr container) {
  auto it = std::find(mContainers.begin(), mContainers.end(), container);
  // The search runs first, so a null or foreign container returns without being told to remove
  // anything.
  if (!container || it == mContainers.end()) return;
  container->BeforeRemove();
  // A newer container of the same name keeps its entry: only this container's own entry goes.
  auto named = mContainersByName.find(container->GetName());
  if (named != mContainersByName.end() && named->second == container) mContainersByName.erase(named);
  mContainers.erase(std::find(mContainers.begin(), mContainers.end(), container));
}

void TouchTopLevelWindow::ShowAllTouchContainers(bool show, bool relayout, bool pinnedOnly) {
  // The loop runs over a copy, so containers added or removed while showing them do not disturb
  // the iteration.
  std::vector<ContainerPtr> containers = mContainers;
  for (auto const& container : containers) {
    if (pinnedOnly && !container->GetIsPinned()) continue;
    container->GetClientContainer()->UI_Show(show);
  }
  // LayoutNow runs once after all containers changed, not per container.
  if (relayout) LayoutNow();
}

// ---------------------------------------------------------------------------------------------------------
// Popup stack

void TouchTopLevelWindow::AddTouchPopupContainer(PopupPtr popup) {
  mPopupStack.push_back(popup);
}

void TouchTopLevelWindow::RemoveTouchPopupContainer(PopupPtr popup) {
  auto it = std::find(mPopupStack.rbegin(), mPopupStack.rend(), popup);
  // Searching from the top finds the newest entry; std::next(it).base() turns the reverse iterator
  // into a forward one at the same element.
  if (it != mPopupStack.rend()) mPopupStack.erase(std::next(it).base());
}

TouchTopLevelWindow::PopupPtr TouchTopLevelWindow::GetTopPopupContainer() const {
  // The last element is the topmost popup.
  return mPopupStack.empty() ? PopupPtr() : mPopupStack.back();
}

// ---------------------------------------------------------------------------------------------------------
// Bars and centre area

Rect TouchTopLevelWindow::GetCentreFrameGlobalRect() const {
  TouchLayoutManager* manager = GetTouchLayoutManager();
  // Without a touch layout manager the result is an empty rectangle, and edge points then come out
  // at that rectangle's corners.
  return manager ? UI_LocalToGlobal(manager->GetLastCentreFrame()) : Rect();
}

PointF TouchTopLevelWindow::GetBorderPoint(InsertionType const& type) {
  Rect const c = GetCentreFrameGlobalRect();
  // (2 * left + width) * 0.5 is left + width / 2: with left 100 and width 300 it gives (200 + 300)
  // * 0.5 = 250.
  float const midX = static_cast<float>(2 * c.left + c.width) * 0.5f;
  float const midY = static_cast<float>(2 * c.top + c.height) * 0.5f;
  switch (type) {
    case LayoutManager::InsertionTop:
      return PointF(midX, static_cast<float>(c.top));
    case LayoutManager::InsertionLeft:
      return PointF(static_cast<float>(c.left), midY);
    case LayoutManager::InsertionBottom:
      return PointF(midX, static_cast<float>(c.top + c.height));
    case LayoutManager::InsertionRight:
      return PointF(static_cast<float>(c.left + c.width), midY);
    default:
      return PointF(0, 0);
  }
}

boost::intrusive_ptr<TablessWorkspaceFrame> TouchTopLevelWindow::CreateTablessFrame(
    Rect const& rect, DPISelectionType dpiType) {
  // Each bar the window makes is a TouchBarFrame, so tearing off its panel reaches
  // BarPanelDetached.
  return boost::intrusive_ptr<TablessWorkspaceFrame>(new TouchBarFrame(this, rect, dpiType));
}

TopLevelWindow::TabPtr TouchTopLevelWindow::SetStaticElement(std::string const& tabType,
                                                             InsertionType const& type, bool layoutNow) {
  LayoutManager* manager = GetLayoutManager();
  if (!manager) return nullptr;
  Rect const area = UI_GetLocalRect(false);
  // The group starts at the window's whole local rectangle; the layout manager gives it its place
  // on the edge.
  boost::intrusive_ptr<TablessWorkspaceFrame> frame = CreateTablessFrame(area, DPISelectionType::kPerMonitor);
  ChildPushBack(frame);
  frame->GetLMFrame()->SetLayoutManager(manager);
  frame->AddTab(tabType);
  TabPtr panel = frame->GetTab();
  // When no panel of the tab type could be added, the empty group is taken out of the children
  // again and nothing is registered with the layout manager.
  if (!panel) {
    ChildRemove(frame.get());
    return nullptr;
  }
  frame->UI_Show(true);
  if (auto* element = dynamic_cast<WorkspaceBorderElement*>(panel.get())) element->ConvertToBorderElement();
  frame->UI_Show(true);
  // With layoutNow false the bar only gets its place at the next layout.
  manager->SetStaticBorderFrame(frame->GetLMFrame(), area, type, layoutNow);
  return panel;
}

void TouchTopLevelWindow::RemoveStaticElement(TabPtr panel) {
  auto* frame = panel ? dynamic_cast<TablessWorkspaceFrame*>(panel->GetFrame()) : nullptr;
  LayoutManager* manager = GetLayoutManager();
  if (!frame || !manager) return;
  // Holds the group while the layout manager and the children drop their references, so it
  // outlives both calls.
  boost::intrusive_ptr<TablessWorkspaceFrame> keep(frame);
  manager->RemoveStaticBorderFrame(frame->GetLMFrame(), UI_GetLocalRect(false), true);
  // Only a group that is still this window's child is removed; one already moved elsewhere is left
  // with its new parent.
  if (frame->UI_GetParentNode() == this) ChildRemove(frame);
}

void TouchTopLevelWindow::BarPanelDetached(TablessWorkspaceFrame* bar) {
  LayoutManager* manager = GetLayoutManager();
  if (!bar || !manager) return;
  // Same removal as RemoveStaticElement, reached from the group itself after its panel was torn
  // off.
  boost::intrusive_ptr<TablessWorkspaceFrame> keep(bar);
  manager->RemoveStaticBorderFrame(bar->GetLMFrame(), UI_GetLocalRect(false), true);
  if (bar->UI_GetParentNode() == this) ChildRemove(bar);
}

void TouchTopLevelWindow::LayoutNow() {
  if (LayoutManager* manager = GetLayoutManager())
    manager->Layout(UI_GetLocalRect(false), false, true, false);
}

void TouchTopLevelWindow::Relayout() {
  Rect const local = UI_GetLocalRect(false);
  // A setting change that leaves the size as it was costs no layout; the first call always lays
  // out, since mLastLocalRect starts empty.
  if (local == mLastLocalRect) return;
  mLastLocalRect = local;
  LayoutNow();
  std::vector<ContainerPtr> containers = mContainers;
  // Pinned containers are skipped because their bars were placed by LayoutNow; unpinned ones
  // re-hang their popups from the new centre edges.
  for (auto const& container : containers)
    if (!container->GetIsPinned()) container->Relayout();
}

// ---------------------------------------------------------------------------------------------------------
// Framework overrides

void TouchTopLevelWindow::UI_HandleOSEvent(ui::OS_Event* event) {
  auto keep = ui::KeepAlive(this);
  // The framework takes the new size from the platform first; the relayout reads it.
  TopLevelWindow::UI_HandleOSEvent(event);
  // Only size and setting changes relayout; every other message goes to the base alone.
  if (event->message == ui::msg::kSize || event->message == ui::msg::kSettingChange) Relayout();
}

void TouchTopLevelWindow::UI_ActivationChanged(ui::WindowActivation activation) {
  TopLevelWindow::UI_ActivationChanged(activation);
  // Any activation except deactivation raises the popups.
  if (activation != ui::WindowActivation::kDeactivated) RaiseOpenPopups();
}

void TouchTopLevelWindow::Activate(bool focusPanel) {
  TopLevelWindow::Activate(focusPanel);
  RaiseOpenPopups();
}

void TouchTopLevelWindow::RaiseOpenPopups() {
  std::vector<PopupPtr> open;
  // Persistent open popups come first and stack popups after, bottom to top, so each popup raised
  // later ends above the earlier ones and the stack's top ends highest.
  for (auto const& c : mContainers)
    if (c->GetIsPersistent() && c->GetPopup() && c->GetPopup()->IsPoppedUp())
      open.emplace_back(c->GetPopup());
  open.insert(open.end(), mPopupStack.begin(), mPopupStack.end());
  for (auto const& popup : open)
    if (popup->IsPoppedUp()) popup->UI_BringToTop();
}

void TouchTopLevelWindow::UI_ScaleChanged(float from, float to, moxcore::geom::RectF const& rect) {
  // When the scale did not change, the children's scale factors are left alone; the window itself
  // is updated by the base.
  if (from != to) {
    for (auto const& child : Children())
      if (auto* window = child->AsOSWindow(); window && window != this) window->UI_UpdateScaleFactor();
  }
  TopLevelWindow::UI_ScaleChanged(from, to, rect);
}

// ---------------------------------------------------------------------------------------------------------
// Persistence

namespace {
constexpr char kCountKey[] = "Count";
constexpr char kNameKey[] = "Name";
constexpr char kEdgeKey[] = "Edge";
constexpr char kPinnedKey[] = "Pinned";
constexpr char kOpenKey[] = "Open";
constexpr char kMinWidthKey[] = "MinWidth";
constexpr char kMinHeightKey[] = "MinHeight";
constexpr char kStackIndexKey[] = "StackIndex";

std::string ContainerKey(std::size_t i) {
  // Entries are numbered from 0 in list order, e.g. "Container-0", "Container-1", so restore can
  // fetch them by index up to Count.
  return "Container-" + std::to_string(i);
}
}  // namespace

void TouchTopLevelWindow::SaveTouchState(moxcore::proplist::PropList& record) const {
  // Each save makes a new sub-list under kTouchStateKey in the given record.
  moxcore::proplist::PropList* list = record.NewSubList(kTouchStateKey);
  for (std::size_t i = 0; i < mContainers.size(); ++i) {
    UI_TouchContainer& c = *mContainers[i];
    moxcore::proplist::PropList* entry = list->NewSubList(ContainerKey(i));
    entry->SetValue(kNameKey, c.GetName());
    entry->SetValue(kEdgeKey, static_cast<std::uint32_t>(c.GetInsertionType()));
    entry->SetValue(kPinnedKey, c.GetIsPinned());
    entry->SetValue(kOpenKey, c.IsShown());
    entry->SetValue(kMinWidthKey, c.GetMinimumWidth());
    entry->SetValue(kMinHeightKey, c.GetMinimumHeight());
    // If the container's popup appears more than once on the stack, the last index found is the
    // one written; containers whose popup is not on the stack get no StackIndex.
    for (std::size_t k = 0; k < mPopupStack.size(); ++k)
      if (mPopupStack[k].get() == c.GetPopup())
        entry->SetValue(kStackIndexKey, static_cast<std::uint32_t>(k));
  }
  // Count is written after the entries; restore reads it to know how many indices to look up.
  list->SetValue(kCountKey, static_cast<std::uint32_t>(mContainers.size()));
}

void TouchTopLevelWindow::RestoreTouchState(moxcore::proplist::PropList const& record) {
  moxcore::proplist::PropList const* list = record.GetSubList(kTouchStateKey);
  if (!list) return;
  std::uint32_t count = 0;
  // A record without Count leaves count at 0 and restores nothing.
  list->GetValue(kCountKey, count);
  // Closed first, then opened bars and persistent popups first and stacked popups from the bottom up, so
  // that the popups stack as they did.
  std::vector<std::pair<std::uint32_t, ContainerPtr>> toOpen;
  // The cap of the kept containers plus 1024 stops a very large saved count from running the
  // lookup loop far beyond any container that could match.
  for (std::uint32_t i = 0; i < count && i < mContainers.size() + 1024; ++i) {
    moxcore::proplist::PropList const* entry = list->GetSubList(ContainerKey(i));
    std::u16string name;
    // Entries without a name, and names no container has here, are skipped without touching
    // anything.
    if (!entry || !entry->GetValue(kNameKey, name)) continue;
    auto it = mContainersByName.find(name);
    if (it == mContainersByName.end()) continue;
    ContainerPtr c = it->second;
    float minWidth = c->GetMinimumWidth(), minHeight = c->GetMinimumHeight();
    // Saved minimum sizes outside 0 up to 100000 are ignored and the current minimum stays.
    if (entry->GetValue(kMinWidthKey, minWidth) && minWidth >= 0 && minWidth < 100000)
      c->SetProperty(TouchWorkspacePropertyNames::kMinWidthPropertyName, boost::any(minWidth));
    if (entry->GetValue(kMinHeightKey, minHeight) && minHeight >= 0 && minHeight < 100000)
      c->SetProperty(TouchWorkspacePropertyNames::kMinHeightPropertyName, boost::any(minHeight));
    bool pinned = c->GetIsPinned(), open = c->IsShown();
    entry->GetValue(kPinnedKey, pinned);
    entry->GetValue(kOpenKey, open);
    // Every matched container is closed before its pinned state changes, so SetIsPinned moves a
    // closed container and nothing opens out of order.
    c->DisplayContainer(false, nullptr);
    c->SetIsPinned(pinned);
    c->Relayout();  // the minimum size may have changed the bar or popup size
    std::uint32_t stackIndex = 0;
    bool const stacked = entry->GetValue(kStackIndexKey, stackIndex);
    // Unstacked containers get key 0 and stacked ones index + 1: A unstacked, B at index 1 and C
    // at index 0 give keys 0, 2, 1 and open as A, C, B.
    if (open) toOpen.emplace_back(stacked ? stackIndex + 1 : 0, c);
  }
  // The stable sort keeps list order among equal keys, e.g. among all unstacked ones.
  std::stable_sort(toOpen.begin(), toOpen.end(),
                   [](auto const& a, auto const& b) { return a.first < b.first; });
  for (auto const& entry : toOpen) entry.second->DisplayContainer(true, nullptr);
  // One layout at the end places every bar that was pinned or opened.
  LayoutNow();
}

}  // namespace moxworkspace::workspace
