#include <algorithm>
#include <cmath>
#include <cstdint>

#include "moxcore/geom/Rounding.h"
#include "moxcore/proplist/PropList.h"
#include "moxui/controls/UI_TabWell.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/utility/MonitorInfo.h"
#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameDataProxy.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceBorderElement.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/touch/TouchTopLevelWindow.h"
#include "moxworkspace/persistence/DocumentKeys.h"
#include "moxworkspace/persistence/TabPool.h"
#include "moxworkspace/persistence/WindowRecord.h"
#include "moxworkspace/persistence/WorkspaceErrors.h"

namespace moxworkspace::workspace::windowrecord {

namespace keys = dockeys;
using moxcore::geom::Rect;
using FramePtr = boost::intrusive_ptr<WorkspaceFrame>;

namespace {

// Stored rectangles are clamped to this many pixels either way, far beyond any desktop, so that scaling a
// damaged value can never overflow.
constexpr double kCoordinateLimit = 1 << 24;

long ClampCoordinate(double v) {
  if (std::isnan(v)) return 0;
  return moxcore::geom::RoundScaled(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

std::string VisKey(char const* side) {
  return std::string(side) + keys::kVisSuffix;
}

struct ReadContext {
  Workspace& workspace;
  TopLevelWindow& window;
  LayoutManager& layout;
  PanelList& pool;
  std::vector<FramePtr>& groups;
  bool groupsAsPlaceholders;
  // The tab strips of the groups read, laid out once the window's tree has been laid out.
  std::vector<moxui::controls::UI_TabWell::DeferLayout>& strips;
  // Whether the window held no group when reading began: its new groups are then made at its size. The
  // groups read join the window only when the whole tree is read, so this holds for all of them.
  bool windowWithoutGroups;
};

void Attach(Splitter& parent, LayoutManagerElement* element, bool first) {
  if (element != nullptr) {
    element->SetParent(&parent);
    element->SetLayoutManager(parent.GetLayoutManager());
  }
  if (first) {
    parent.SetLeftOrTop(element);
  } else {
    parent.SetRightOrBottom(element);
  }
}

void LoadState(TabPanel& tab, std::string const* state) {
  PropList list;
  if (state != nullptr) list = ReadStateText(*state);
  tab.LoadStateData(&list);
}

// A pooled or new panel made a hidden tab of group, its state loaded.
void CacheHiddenTab(Workspace& workspace, PanelList& pool, WorkspaceFrame& group, std::string const& type,
                    std::string const& state) {
  boost::intrusive_ptr<TabPanel> tab = TabPool::TakeOrCreateTab(workspace, pool, type, &group);
  if (!tab) return;
  TabPool::DetachFromGroup(*tab);
  LoadState(*tab, &state);
  group.CacheTabData(tab, true);
}

void ReadSplitterRecord(ReadContext& context, Splitter& splitter, PropList const& parent);

FramePtr ReadFrameRecord(ReadContext& context, Splitter& parent, PropList const& record, bool first) {
  TopLevelWindow& window = context.window;
  FramePtr group = context.windowWithoutGroups ? window.CreateWorkspaceFrame(window.UI_GetLocalRect(false))
                                                : window.CreateWorkspaceFrame();
  if (!group) return nullptr;
  Attach(parent, group->GetLMFrame(), first);
  if (moxui::controls::UI_TabWell* strip = group->GetTabWell()) context.strips.emplace_back(*strip);

  std::vector<std::string> types;
  record.GetValue(keys::kTabIDs, types);
  // Panels this build cannot make (a type of another version or of a plug-in that is not installed) keep
  // their records, so that the next save writes them again and nothing of them is lost.
  TabDataList unmade;
  // The group takes its panels in one batch, with the current one in front.
  std::vector<boost::intrusive_ptr<TabPanel>> made;
  made.reserve(types.size());
  for (std::size_t i = 0; i < types.size(); ++i) {
    boost::intrusive_ptr<TabPanel> tab =
        TabPool::TakeOrCreateTab(context.workspace, context.pool, types[i], group.get());
    std::string state;
    bool const hasState = record.GetValue(keys::MakeNumberedKey(keys::kVisTabStatePrefix, i), state);
    if (!tab) {
      unmade.emplace_back(types[i], std::move(state));
      continue;
    }
    if (hasState) LoadState(*tab, &state);
    if (auto* element = dynamic_cast<WorkspaceBorderElement*>(tab.get())) element->ConvertToRegularTab();
    made.push_back(std::move(tab));
  }
  std::uint32_t current = 0;
  record.GetValue(keys::kCurrTab, current);
  group->AddRestoredTabs(made, current);
  made.clear();
  if (group->GetTabCount() == 0) {
    Attach(parent, nullptr, first);
    group->GetLMFrame()->SetParent(nullptr);
    group.reset();
  }

  std::vector<std::string> reanimTypes;
  record.GetValue(keys::kReanimTabs, reanimTypes);
  TabDataList pairs = std::move(unmade);
  for (std::size_t k = 0; k < reanimTypes.size(); ++k) {
    std::string state;
    if (record.GetValue(keys::MakeNumberedKey(keys::kHidTabStatePrefix, k), state)) {
      pairs.emplace_back(reanimTypes[k], std::move(state));
    }
  }
  if (!pairs.empty()) {
    if (group) {
      WorkspaceFrame::TabRecordList removed;
      for (auto const& pair : pairs) {
        if (context.workspace.TabTypeHidesWhenClosed(pair.first)) {
          CacheHiddenTab(context.workspace, context.pool, *group, pair.first, pair.second);
        } else {
          removed.push_back(pair);
        }
      }
      if (!removed.empty()) group->SetRemovedTabData(removed);
    } else {
      BuildPlaceholder(pairs, context.workspace, &parent, window, first, context.pool);
    }
  }
  return group;
}

// A group record read as a placeholder: its open tabs, then its closed ones, as the placeholder's records.
void ReadFrameRecordAsPlaceholder(ReadContext& context, Splitter& parent, PropList const& record,
                                  bool first) {
  TabDataList pairs;
  for (auto [typesKey, statePrefix] : {std::pair{keys::kTabIDs, keys::kVisTabStatePrefix},
                                       std::pair{keys::kReanimTabs, keys::kHidTabStatePrefix}}) {
    std::vector<std::string> types;
    record.GetValue(typesKey, types);
    for (std::size_t i = 0; i < types.size(); ++i) {
      std::string state;
      record.GetValue(keys::MakeNumberedKey(statePrefix, i), state);
      pairs.emplace_back(types[i], std::move(state));
    }
  }
  if (!pairs.empty())
    BuildPlaceholder(pairs, context.workspace, &parent, context.window, first, context.pool);
}

void ReadProxyRecord(ReadContext& context, Splitter& parent, PropList const& record, bool first) {
  std::vector<std::string> types;
  record.GetValue(keys::kTabIDs, types);
  TabDataList pairs;
  pairs.reserve(types.size());
  for (std::size_t k = 0; k < types.size(); ++k) {
    std::string state;
    record.GetValue(keys::MakeNumberedKey(keys::kHidTabStatePrefix, k), state);
    pairs.emplace_back(types[k], std::move(state));
  }
  BuildPlaceholder(pairs, context.workspace, &parent, context.window, first, context.pool);
}

void ReadElementRecord(ReadContext& context, Splitter& parent, PropList const& record, bool first) {
  if (PropList const* splitterRecord = record.GetSubList(keys::kSplitter)) {
    bool vertical = false;
    splitterRecord->GetValue(keys::kOrient, vertical);
    auto* splitter = new Splitter(&context.layout, vertical);
    Attach(parent, splitter, first);
    ReadSplitterRecord(context, *splitter, record);
  } else if (PropList const* frameRecord = record.GetSubList(keys::kFrame)) {
    if (context.groupsAsPlaceholders) {
      ReadFrameRecordAsPlaceholder(context, parent, *frameRecord, first);
    } else if (FramePtr group = ReadFrameRecord(context, parent, *frameRecord, first)) {
      context.groups.push_back(group);
    }
  } else if (PropList const* proxyRecord = record.GetSubList(keys::kFrameProxy)) {
    ReadProxyRecord(context, parent, *proxyRecord, first);
  }
}

void ReadSplitterRecord(ReadContext& context, Splitter& splitter, PropList const& parent) {
  PropList const* record = parent.GetSubList(keys::kSplitter);
  if (record == nullptr) return;
  bool flag = false;
  if (record->GetValue(keys::kOrient, flag)) splitter.SetVertical(flag);
  float placement = 0.0f;
  record->GetValue(keys::kPlace, placement);
  splitter.SetPlacement(placement);
  flag = true;
  record->GetValue(VisKey(keys::kSub1), flag);
  splitter.SetLeftOrTopVisible(flag);
  flag = true;
  record->GetValue(VisKey(keys::kSub2), flag);
  splitter.SetRightOrBottomVisible(flag);
  if (PropList const* first = record->GetSubList(keys::kSub1))
    ReadElementRecord(context, splitter, *first, true);
  // A window's root splitter has one child only; a second one in a damaged record is never built.
  PropList const* second = splitter.GetParent() != nullptr ? record->GetSubList(keys::kSub2) : nullptr;
  if (second != nullptr) ReadElementRecord(context, splitter, *second, false);
}

// Lifts the single child of an inner splitter that lost the other one (an element that gave nothing) into
// the splitter's place, and removes splitters left with no child, as closing their groups would: the
// tree that is installed has no splitter with a missing child.
void CollapseEmptySides(Splitter& parent, bool first) {
  LayoutManagerElement* child = first ? parent.GetLeftOrTop() : parent.GetRightOrBottom();
  Splitter* inner = child != nullptr ? child->AsSplitter() : nullptr;
  if (inner == nullptr) return;
  CollapseEmptySides(*inner, true);
  CollapseEmptySides(*inner, false);
  LayoutManagerElement* a = inner->GetLeftOrTop();
  LayoutManagerElement* b = inner->GetRightOrBottom();
  if (a != nullptr && b != nullptr) return;
  LayoutManagerElement* survivor = a != nullptr ? a : b;
  bool const survivorVisible =
      survivor != nullptr && survivor->AsFrameDataProxy() == nullptr &&
      (a != nullptr ? inner->IsLeftOrTopMarkedVisible() : inner->IsRightOrBottomMarkedVisible());
  inner->SetLeftOrTop(nullptr);
  inner->SetRightOrBottom(nullptr);
  Attach(parent, survivor, first);
  if (survivor != nullptr) {
    if (first) {
      parent.SetLeftOrTopVisible(survivorVisible);
    } else {
      parent.SetRightOrBottomVisible(survivorVisible);
    }
  }
  delete inner;
}

// The shape every writer gives a splitter record: its three flags; for the root splitter no second child;
// for an inner splitter both children.
void CheckSplitterRecord(PropList const& parent, std::size_t depth, bool root) {
  PropList const* record = parent.GetSubList(keys::kSplitter);
  bool flag = false;
  if (record == nullptr || depth > moxcore::proplist::utils::kMaxDepth ||
      !record->GetValue(keys::kOrient, flag) || !record->GetValue(VisKey(keys::kSub1), flag) ||
      !record->GetValue(VisKey(keys::kSub2), flag)) {
    errors::RaiseWorkspaceError(errors::kInvalidWorkspace, errors::kInvalidWorkspaceCode);
  }
  bool const hasFirst = record->GetSubList(keys::kSub1) != nullptr;
  bool const hasSecond = record->GetSubList(keys::kSub2) != nullptr;
  if (root ? hasSecond : !(hasFirst && hasSecond)) {
    errors::RaiseWorkspaceError(errors::kInvalidWorkspace, errors::kInvalidWorkspaceCode);
  }
  for (char const* side : {keys::kSub1, keys::kSub2}) {
    PropList const* element = record->GetSubList(side);
    if (element != nullptr && element->GetSubList(keys::kSplitter) != nullptr)
      CheckSplitterRecord(*element, depth + 1, false);
  }
}

// Unlinks the frames under node and deletes everything else under it.
void DeleteDetachedNode(LayoutManagerElement* node) {
  if (node == nullptr) return;
  if (Frame* frame = node->AsFrame()) {
    frame->SetParent(nullptr);
    return;
  }
  if (Splitter* splitter = node->AsSplitter()) {
    DeleteDetachedNode(splitter->GetLeftOrTop());
    DeleteDetachedNode(splitter->GetRightOrBottom());
  }
  delete node;
}

}  // namespace

PropList ReadStateText(std::string const& text) {
  PropList list;
  if (text.empty()) return list;
  try {
    moxcore::proplist::utils::ReadPropList(text, list);
  } catch (std::exception const&) {
    list.Clear();
  }
  return list;
}

void DeleteDetachedTree(Splitter* root) {
  DeleteDetachedNode(root);
}

void CheckWindowRecord(PropList const& record) {
  std::vector<long> sizePos;
  if (!record.GetValue(keys::kSizePos, sizePos) || sizePos.size() < 4) {
    errors::RaiseWorkspaceError(errors::kInvalidWorkspace, errors::kInvalidWorkspaceCode);
  }
  CheckSplitterRecord(record, 1, true);
}

void BuildPlaceholder(TabDataList const& pairs, Workspace& workspace, Splitter* parentSplitter,
                      TopLevelWindow& window, bool first, PanelList& pool) {
  LayoutManager* layout = window.GetLayoutManager();
  if (parentSplitter == nullptr || layout == nullptr) return;
  TabDataList removed;
  FramePtr hiddenGroup;
  for (auto const& pair : pairs) {
    if (!workspace.TabTypeHidesWhenClosed(pair.first)) {
      removed.push_back(pair);
      continue;
    }
    if (!hiddenGroup) hiddenGroup = window.CreateWorkspaceFrame();
    if (hiddenGroup) CacheHiddenTab(workspace, pool, *hiddenGroup, pair.first, pair.second);
  }
  FrameDataProxy* proxy = nullptr;
  if (hiddenGroup) {
    hiddenGroup->ShowFrame(false);
    window.AddHiddenFrame(hiddenGroup);
    if (removed.empty()) {
      proxy = new FrameDataProxy(layout, hiddenGroup->GetLMFrame());
    } else {
      proxy = new FrameDataProxy(layout, hiddenGroup->GetLMFrame(), removed);
      hiddenGroup->SetRemovedTabData(removed);
    }
  } else {
    proxy = new FrameDataProxy(layout, removed);
  }
  Attach(*parentSplitter, proxy, first);
  if (first) {
    parentSplitter->SetLeftOrTopVisible(false);
  } else {
    parentSplitter->SetRightOrBottomVisible(false);
  }
}

void ReadWindowRecord(TopLevelWindow& window, PropList const& record, PanelList& pool, bool restoreBounds,
                      bool restoreMaximizedFrame, bool forceRelayout, bool groupsAsPlaceholders) {
  LayoutManager* layout = window.GetLayoutManager();
  Workspace* workspace = window.GetWorkspace();
  if (layout == nullptr || workspace == nullptr) return;
  moxui::ui::UI_NodeManager::GroupingFocusChanges grouping(moxui::ui::UI_NodeManager::Get(), true);
  TopLevelWindow::MinimumSizeHold holdMinimum(window);
  // The window is built and laid out before anything of it is repainted.
  moxui::ui::UI_NodeManager::HoldRepaints repaints(moxui::ui::UI_NodeManager::Get());

  // Without a stored rectangle the window keeps the one it has.
  std::vector<long> sizePos;
  Rect r = window.UI_GetGlobalStructureRect();
  bool const hasSizePos = record.GetValue(keys::kSizePos, sizePos) && sizePos.size() >= 4;
  if (hasSizePos) {
    // The size was stored in the scale of the monitor the window stood on, not that of the monitor this
    // window happens to stand on now.
    long const left = ClampCoordinate(static_cast<double>(sizePos[0]));
    long const top = ClampCoordinate(static_cast<double>(sizePos[1]));
    double const scale = StoredSizeScale(*workspace, left, top);
    r = Rect(left, top, ClampCoordinate(static_cast<double>(sizePos[2]) * scale),
             ClampCoordinate(static_cast<double>(sizePos[3]) * scale));
  }

  // Groups left hidden by the previous arrangement were emptied into the pool; their slots go with the
  // old tree.
  window.DestroyHiddenFrames();
  auto* root = new Splitter(layout, false);
  std::vector<FramePtr> groups;
  std::vector<moxui::controls::UI_TabWell::DeferLayout> strips;
  try {
    ReadContext context{*workspace, window,        *layout, pool, groups, groupsAsPlaceholders,
                        strips,     window.GetRootFrame() == nullptr};
    ReadSplitterRecord(context, *root, record);
    CollapseEmptySides(*root, true);
  } catch (...) {
    DeleteDetachedTree(root);
    throw;
  }
  if (hasSizePos) {
    // A damaged record with a size of nothing or less gets the window's smallest size that still holds
    // its decoration and its groups, never a client area of nothing.
    moxui::platform::ChromeInsets const insets = window.UI_GetChromeInsets();
    moxcore::geom::PointT<long> const minimum = root->GetMinimumSize();
    long const border = 2 * layout->GetBorderSize();
    long const minWidth = insets.left + insets.right + border + std::max(minimum.x, 1L);
    long const minHeight = insets.top + insets.bottom + border + std::max(minimum.y, 1L);
    // The window's own measures are in its monitor's scale; the global rectangle is in pixels.
    double const scale = StoredSizeScale(*workspace, r.left, r.top);
    if (sizePos[2] <= 0) r.width = std::max(r.width, static_cast<long>(std::ceil(minWidth * scale)));
    if (sizePos[3] <= 0) r.height = std::max(r.height, static_cast<long>(std::ceil(minHeight * scale)));
  }

  bool sizeChanged = false;
  if (restoreBounds) {
    PropList const* winState = record.GetSubList(keys::kWinState);
    if (winState == nullptr || !window.RestoreWindowStateData(*winState)) {
      sizeChanged = forceRelayout;
      layout->SetContainingRect(window.UI_GlobalToLocal(r));
      if (moxui::utility::MonitorInfo* monitors = workspace->MOX_GetMonitorInfo()) {
        monitors->EnsureRectIsVisible(&r, window.CanMegaZoom());
      }
      window.UI_SetGlobalStructureRect(r);
    }
  }
  window.UI_Show(true);
  window.ResetRootFrame(root, groups, true);

  if (window.IsMain()) {
    struct Bar {
      LayoutManager::InsertionType type;
      char const* hasKey;
      char const* typeKey;
    };
    for (Bar const& bar : {Bar{LayoutManager::InsertionTop, keys::kHasToolBar, keys::kToolBarTabType},
                           Bar{LayoutManager::InsertionLeft, keys::kHasLeftBar, keys::kLeftBarTabType},
                           Bar{LayoutManager::InsertionRight, keys::kHasRightBar, keys::kRightBarTabType},
                           Bar{LayoutManager::InsertionBottom, keys::kHasStatBar, keys::kStatBarTabType}}) {
      bool has = false;
      std::string type;
      if (record.GetValue(bar.hasKey, has) && has && record.GetValue(bar.typeKey, type)) {
        window.SetStaticElement(type, bar.type, false);
      }
    }
  }

  Rect const now = window.UI_GetGlobalStructureRect();
  if (now.width != r.width || now.height != r.height) sizeChanged = true;
  Rect const local = window.UI_GetLocalRect(false);
  layout->Layout(local, false, true, false);
  if (sizeChanged) layout->Layout(local, true, true, false);
  strips.clear();

  std::string path;
  if (restoreMaximizedFrame && record.GetValue(keys::kMaxFramePath, path)) {
    if (Frame* frame = FindFrameByPath(layout->GetRootSplitter(), path)) layout->SetMaximizedFrame(frame);
  }
  // Last, so that popups reopen from the edges of the restored layout.
  if (auto* touch = dynamic_cast<TouchTopLevelWindow*>(&window)) touch->RestoreTouchState(record);
}

}  // namespace moxworkspace::workspace::windowrecord
