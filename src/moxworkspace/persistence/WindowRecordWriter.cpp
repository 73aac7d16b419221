/*
 * Writes one top-level window into a property-list record: its rectangle with the size divided by
 * the monitor scale, the main window's state, the maximized group's path, the splitter tree, the
 * four fixed bars and any touch state. The tree is written recursively, with WriteSplitterRecord
 * and WriteElementRecord calling each other down to the frames and placeholders. groupsAsProxies
 * chooses how each group is written: as a full frame record, or as a proxy record that holds only
 * tab types and states. MakeFramePath and FindFrameByPath turn a frame's place in the tree into a
 * string of '0'/'1' side choices and back again.
 */
#include <algorithm>
#include <cstdint>

#include "moxcore/geom/Rounding.h"
#include "moxui/utility/MonitorInfo.h"
#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameDataProxy.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/model/touch/TouchTopLevelWindow.h"
#include "moxworkspace/persistence/DocumentKeys.h"
#include "moxworkspace/persistence/WindowRecord.h"

namespace moxworkspace::workspace::windowrecord {

namespace keys = dockeys;

namespace {

// Pairs a fixed bar position with the key that says whether the bar exists and the key that holds
// its panel type.
struct BarKeys {
  LayoutManager::InsertionType type;
  char const* hasKey;
  char const* typeKey;
};

// The fixed bars in the order they are written and read.
constexpr BarKeys kBars[] = {
    {LayoutManager::InsertionTop, keys::kHasToolBar, keys::kToolBarTabType},
    {LayoutManager::InsertionLeft, keys::kHasLeftBar, keys::kLeftBarTabType},
    {LayoutManager::InsertionRight, keys::kHasRightBar, keys::kRightBarTabType},
    {LayoutManager::InsertionBottom, keys::kHasStatBar, keys::kStatBarTabType},
};

// Declared ahead because WriteElementRecord and WriteSplitterRecord call each other.
void WriteSplitterRecord(Splitter const& splitter, PropList& parent, bool groupsAsProxies);

// Null when the frame's host is not a WorkspaceFrame; every writer here skips such frames.
WorkspaceFrame const* TabbedGroupOf(Frame const& frame) {
  return dynamic_cast<WorkspaceFrame const*>(frame.GetHostInterface());
}

// "HidTabState-<k>" for every pair of both lists with one running k, and "TabIDs" naming their types.
void WriteProxyRecord(TabDataList const& firstPairs, TabDataList const& morePairs, PropList& parent) {
  // The proxy sub-list is created even when both lists are empty; it then holds an empty TabIDs.
  PropList* proxy = parent.NewSubList(keys::kFrameProxy);
  std::vector<std::string> types;
  types.reserve(firstPairs.size() + morePairs.size());
  for (TabDataList const* pairs : {&firstPairs, &morePairs}) {
    for (auto const& pair : *pairs) {
      // types.size() is read before the push, so each state key's number equals its type's
      // position in TabIDs. For example, two first pairs and one more pair give HidTabState-0, -1
      // and -2 with three types in the same order.
      proxy->SetValue(keys::MakeNumberedKey(keys::kHidTabStatePrefix, types.size()), pair.second);
      types.push_back(pair.first);
    }
  }
  proxy->SetValue(keys::kTabIDs, std::move(types));
}

// Nothing is written for a frame with no WorkspaceFrame host, so the record then lacks a Frame
// sub-list.
void WriteFrameRecord(Frame const& frame, PropList& record, bool groupsAsProxies) {
  WorkspaceFrame const* group = TabbedGroupOf(frame);
  if (group == nullptr) return;
  TabDataList open, removed, hidden;
  frame.GetTabData(open, removed, hidden);
  if (groupsAsProxies) {
    // Removed records go after the hidden ones, so the hidden panels take the lower numbers.
    hidden.insert(hidden.end(), removed.begin(), removed.end());
    WriteProxyRecord(open, hidden, record);
    return;
  }
  PropList* out = record.NewSubList(keys::kFrame);
  // The 4 covers Vis, CurrTab, TabIDs and ReanimTabs; the rest allows one state key per tab.
  out->Reserve(4 + open.size() + hidden.size() + removed.size());
  out->SetValue(keys::kVis, frame.IsFrameShown());
  out->SetValue(keys::kCurrTab, static_cast<std::uint32_t>(group->GetFrontTabIndex()));
  std::vector<std::string> types;
  // TabIDs comes from the group's own panels, not from the open list; a null panel still takes an
  // empty entry so positions stay aligned with CurrTab's index.
  for (unsigned long i = 0; i < group->GetTabCount(); ++i) {
    TabPanel* tab = group->GetTabPanel(i);
    types.push_back(tab != nullptr ? tab->GetTabType() : std::string());
  }
  out->SetValue(keys::kTabIDs, std::move(types));
  for (std::size_t i = 0; i < open.size(); ++i) {
    // The states are moved out of the open list, which is not read again afterwards.
    out->SetValue(keys::MakeNumberedKey(keys::kVisTabStatePrefix, i), std::move(open[i].second));
  }
  std::vector<std::string> reanimatable;
  // Hidden panels come before removed ones under one running number, and ReanimTabs lists their
  // types in that same order. ReanimTabs is written only when there is at least one.
  for (TabDataList* pairs : {&hidden, &removed}) {
    for (auto& pair : *pairs) {
      out->SetValue(keys::MakeNumberedKey(keys::kHidTabStatePrefix, reanimatable.size()),
                    std::move(pair.second));
      reanimatable.push_back(std::move(pair.first));
    }
  }
  if (!reanimatable.empty()) out->SetValue(keys::kReanimTabs, std::move(reanimatable));
}

// An element that is neither a splitter, a frame nor a placeholder writes nothing.
void WriteElementRecord(LayoutManagerElement const& element, PropList& record, bool groupsAsProxies) {
  if (Splitter const* splitter = element.AsSplitter()) {
    WriteSplitterRecord(*splitter, record, groupsAsProxies);
  } else if (Frame const* frame = element.AsFrame()) {
    WriteFrameRecord(*frame, record, groupsAsProxies);
  } else if (FrameDataProxy const* proxy = element.AsFrameDataProxy()) {
    // A placeholder that stands for a hidden group holds only the group's removed records; the group's
    // hidden panels are written with it, or they would be lost with the next restore.
    TabDataList hidden;
    if (proxy->IsBound() && proxy->GetFrame() != nullptr && TabbedGroupOf(*proxy->GetFrame()) != nullptr) {
      for (auto const& tab : TabbedGroupOf(*proxy->GetFrame())->GetHiddenTabs()) {
        hidden.emplace_back(tab->GetTabType(), WorkspaceFrame::WriteTabState(*tab));
      }
    }
    // The bound group's hidden panels are numbered first, and the placeholder's own records
    // continue the numbering.
    WriteProxyRecord(hidden, proxy->GetTabData(), record);
  }
}

void WriteSplitterRecord(Splitter const& splitter, PropList& parent, bool groupsAsProxies) {
  PropList* out = parent.NewSubList(keys::kSplitter);
  // Six is the most keys a splitter record holds: orientation, placement, two visibility flags and
  // two sides.
  out->Reserve(6);
  out->SetValue(keys::kOrient, splitter.IsVertical());
  out->SetValue(keys::kPlace, splitter.GetPlacement());
  out->SetValue(std::string(keys::kSub1) + keys::kVisSuffix, splitter.IsLeftOrTopSubtreeVisible());
  out->SetValue(std::string(keys::kSub2) + keys::kVisSuffix, splitter.IsRightOrBottomSubtreeVisible());
  // A missing side writes no sub-list, but its visibility flag has already been written.
  if (LayoutManagerElement const* first = splitter.GetLeftOrTop()) {
    WriteElementRecord(*first, *out->NewSubList(keys::kSub1), groupsAsProxies);
  }
  if (LayoutManagerElement const* second = splitter.GetRightOrBottom()) {
    WriteElementRecord(*second, *out->NewSubList(keys::kSub2), groupsAsProxies);
  }
}

}  // namespace

// Returns 1.0 when there is no monitor information, when the point lies on no monitor, or when
// that monitor's scale is not positive. The monitor list is refreshed before the lookup.
double StoredSizeScale(Workspace const& workspace, long left, long top) {
  moxui::utility::MonitorInfo* monitors = workspace.MOX_GetMonitorInfo();
  if (monitors == nullptr) return 1.0;
  monitors->Refresh();
  long const index = monitors->GetMonitorIndexFromPoint(moxcore::geom::Point(left, top));
  if (index < 0) return 1.0;
  double const scale = monitors->GetMonitor(index).scale;
  return scale > 0.0 ? scale : 1.0;
}

void WriteWindowRecord(TopLevelWindow const& window, PropList& record, bool groupsAsProxies) {
  moxcore::geom::Rect const rect = window.UI_GetGlobalStructureRect();
  // A window without a workspace falls back to its own recommended factor.
  double scale = window.GetWorkspace() != nullptr
                     ? StoredSizeScale(*window.GetWorkspace(), rect.left, rect.top)
                     : window.GetRecommendedScaleFactor();
  // This form also turns NaN into 1.0. With scale 1.5, a 1500-wide window is stored as 1000 wide,
  // while left and top stay unscaled.
  if (!(scale > 0.0)) scale = 1.0;
  record.SetValue(keys::kSizePos,
                  std::vector<long>{rect.left, rect.top, moxcore::geom::RoundScaled(rect.width / scale),
                                    moxcore::geom::RoundScaled(rect.height / scale)});
  // Only the main window's record gets a WinState sub-list.
  if (window.IsMain()) window.SaveWindowStateData(*record.NewSubList(keys::kWinState));
  LayoutManager const* layout = window.GetLayoutManager();
  if (layout != nullptr && layout->HasMaximizedFrame()) {
    record.SetValue(keys::kMaxFramePath, MakeFramePath(layout->GetMaximizedFrame()));
  }
  if (layout != nullptr && layout->GetRootSplitter() != nullptr) {
    // Each line's effective placement reads the minimums of both its sides; they are worked out once.
    LayoutManager::SizeCacheScope minimums(layout, LayoutManager::kCacheMinimum);
    WriteSplitterRecord(*layout->GetRootSplitter(), record, groupsAsProxies);
  }
  // Every bar always writes its presence flag; the type key is written only when the bar holds a
  // panel.
  for (BarKeys const& bar : kBars) {
    TabPanel* tab = window.HasStaticElement(bar.type) ? window.GetStaticElement(bar.type) : nullptr;
    record.SetValue(bar.hasKey, tab != nullptr);
    if (tab != nullptr) record.SetValue(bar.typeKey, tab->GetTabType());
  }
  // A touch window adds its containers' arrangement (pinned edges, minimum sizes, open popups).
  if (auto const* touch = dynamic_cast<TouchTopLevelWindow const*>(&window)) touch->SaveTouchState(record);
}

// Walks up from the frame, adding '0' when the child is its splitter's left/top side and '1'
// otherwise, then reverses the result so the path reads from the root. A right child of the root's
// left child collects "10" and returns "01". Returns empty for a null frame, a frame with no
// parent, or any non-splitter ancestor.
std::string MakeFramePath(Frame const* frame) {
  std::string path;
  if (frame == nullptr) return path;
  LayoutManagerElement const* child = frame;
  for (LayoutManagerElement const* parent = frame->GetParent(); parent != nullptr;
       parent = parent->GetParent()) {
    Splitter const* splitter = parent->AsSplitter();
    if (splitter == nullptr) return std::string();
    path.push_back(splitter->GetLeftOrTop() == child ? '0' : '1');
    child = parent;
  }
  std::reverse(path.begin(), path.end());
  return path;
}

Frame* FindFrameByPath(Splitter* root, std::string const& path) {
  // The root must be parentless and the path non-empty, so an empty path never finds anything.
  if (root == nullptr || root->GetParent() != nullptr || path.empty()) return nullptr;
  LayoutManagerElement* current = root;
  for (std::size_t i = 0; i < path.size(); ++i) {
    Splitter* splitter = current != nullptr ? current->AsSplitter() : nullptr;
    if (splitter == nullptr) return nullptr;
    char const step = path[i];
    // Any character other than '0' or '1' rejects the whole path.
    if (step != '0' && step != '1') return nullptr;
    current = step == '0' ? splitter->GetLeftOrTop() : splitter->GetRightOrBottom();
    if (current == nullptr) return nullptr;
    // Only the last step may land on a frame; if that element is not a frame, the result is null.
    if (i + 1 == path.size()) return current->AsFrame();
  }
  return nullptr;
}

}  // namespace moxworkspace::workspace::windowrecord
