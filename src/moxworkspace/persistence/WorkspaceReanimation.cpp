// The closed-window records of the workspace: how a closing window is captured, how the records are
// written into and read from a workspace document, and how a window is rebuilt from one.

#include <algorithm>
#include <cstdint>
#include <set>

#include "moxcore/proplist/PropList.h"
#include "moxworkspace/layout/Frame.h"
#include "moxworkspace/layout/FrameDataProxy.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/layout/Splitter.h"
#include "moxworkspace/layout/TreeWalk.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/WindowReanimateData.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/persistence/DocumentKeys.h"
#include "moxworkspace/persistence/TabPool.h"
#include "moxworkspace/persistence/WindowRecord.h"

namespace moxworkspace::workspace {

namespace keys = dockeys;
using moxcore::proplist::PropList;
using TabPtr = boost::intrusive_ptr<TabPanel>;

namespace {

void CollectTabTypes(LayoutManagerElement const* node, std::list<std::string>& out) {
  TreeWalk().Run(node, [&out](LayoutManagerElement const* each) {
    if (FrameDataProxy const* proxy = each->AsFrameDataProxy()) {
      // A placeholder of a hidden group stands for the group's hidden panels as well.
      if (proxy->IsBound() && proxy->GetFrame() != nullptr) {
        if (auto const* group = dynamic_cast<WorkspaceFrame const*>(proxy->GetFrame()->GetHostInterface())) {
          for (auto const& tab : group->GetHiddenTabs()) out.push_back(tab->GetTabType());
        }
      }
      for (auto const& pair : proxy->GetTabData()) out.push_back(pair.first);
    } else if (Frame const* frame = each->AsFrame()) {
      TabDataList open, removed, hidden;
      frame->GetTabData(open, removed, hidden);
      for (TabDataList const* pairs : {&open, &removed, &hidden}) {
        for (auto const& pair : *pairs) out.push_back(pair.first);
      }
    }
  });
}

// The window record as a property list; a record that does not parse or lacks what every record holds
// counts as empty.
PropList ParseWindowRecord(std::string const& text) {
  PropList record = windowrecord::ReadStateText(text);
  try {
    windowrecord::CheckWindowRecord(record);
  } catch (std::exception const&) {
    record.Clear();
  }
  return record;
}

boost::intrusive_ptr<TopLevelWindow> RebuildWindow(Workspace& workspace, std::string const& windowRecord,
                                                   std::list<TabPtr>& keptPanels) {
  PropList record = ParseWindowRecord(windowRecord);
  boost::intrusive_ptr<TopLevelWindow> window =
      workspace.AddTopLevelWindow(workspace.GetMainTopLevelWindow() == nullptr, nullptr);
  if (window) windowrecord::ReadWindowRecord(*window, record, keptPanels, true, false, false, true);
  return window;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// One record

Workspace::WindowReanimateData::WindowReanimateData(TopLevelWindow& window) {
  LayoutManager const* layout = window.GetLayoutManager();
  if (layout != nullptr) CollectTabTypes(layout->GetRootSplitter(), mTabTypes);

  PropList record;
  windowrecord::WriteWindowRecord(window, record, true);
  record.OutputAsXMLFragment(mWindowRecord);

  std::vector<boost::intrusive_ptr<WorkspaceFrame>> groups;
  for (WorkspaceFrame* frame : window.GetFrames()) groups.emplace_back(frame);
  for (auto const& frame : window.GetHiddenFrames()) groups.push_back(frame);
  for (auto const& group : groups) {
    for (unsigned long i = 0; i < group->GetTabCount();) {
      TabPanel* tab = group->GetTabPanel(i);
      if (tab != nullptr && tab->HideWhenClosed()) {
        if (TabPtr detached = group->DetachTabPanel(i)) mKeptPanels.push_back(detached);
      } else {
        ++i;
      }
    }
    for (auto const& tab : group->GetHiddenTabs()) mKeptPanels.push_back(tab);
  }
  for (auto const& tab : mKeptPanels) {
    tab->SetFrame(nullptr);
    if (tab->UI_GetParentNode() != nullptr) tab->UI_SetParent(nullptr);
  }
}

Workspace::WindowReanimateData::WindowReanimateData(PropList const& record, Workspace& workspace,
                                                    std::list<TabPtr>& pool) {
  std::vector<std::string> types;
  if (record.GetValue(keys::kRemovedTabs, types)) mTabTypes.assign(types.begin(), types.end());
  record.GetValue(keys::kWinSerData, mWindowRecord);
  std::vector<std::string> hidden;
  record.GetValue(keys::kHiddenTabs, hidden);
  if (hidden.empty()) return;

  // Panels are made for a group of the main window that never shows; they leave it at once.
  boost::intrusive_ptr<WorkspaceFrame> temporary;
  TopLevelWindow* main = workspace.GetMainTopLevelWindow();
  if (main == nullptr && !workspace.GetTopLevelWindows().empty())
    main = workspace.GetTopLevelWindows().front();
  if (main != nullptr && main->GetLayoutManager() != nullptr) temporary = main->CreateWorkspaceFrame();
  for (std::string const& type : hidden) {
    TabPtr tab = TabPool::TakeOrCreateTab(workspace, pool, type, temporary.get());
    if (!tab) continue;
    TabPool::DetachFromGroup(*tab);
    mKeptPanels.push_back(tab);
  }
}

bool Workspace::WindowReanimateData::Reanimate(Workspace& workspace, std::string const& tabType) {
  if (!ContainsTabType(tabType)) return false;
  boost::intrusive_ptr<TopLevelWindow> window = RebuildWindow(workspace, mWindowRecord, mKeptPanels);
  if (!window) return false;
  // A kept panel of the type waits in a hidden group of the rebuilt window: the same object comes back.
  for (auto const& group : window->GetHiddenFrames()) {
    for (auto const& tab : group->GetHiddenTabs()) {
      if (tab->GetTabType() == tabType && window->CanReanimateFrame(tab)) {
        TabPtr keep = tab;
        if (window->ReanimateFrame(keep)) return true;
      }
    }
  }
  if (window->ReanimateFrame(tabType)) return true;
  // No slot for the type (a damaged record): a kept panel of the type still comes back, as the window's
  // group.
  auto kept = std::find_if(mKeptPanels.begin(), mKeptPanels.end(),
                           [&](TabPtr const& tab) { return tab && tab->GetTabType() == tabType; });
  if (kept != mKeptPanels.end()) {
    TabPtr tab = *kept;
    mKeptPanels.erase(kept);
    window->CreateRootFrame(tab, true);
  } else {
    window->CreateRootFrame(tabType, true, false);
  }
  return true;
}

bool Workspace::WindowReanimateData::Reanimate(Workspace& workspace, TabPtr const& tab) {
  if (!ContainsPanel(tab)) return false;
  // The panel leaves the kept list for the window it is asked for, whatever the record rebuilds.
  TabPtr keep = tab;
  boost::intrusive_ptr<TopLevelWindow> window = RebuildWindow(workspace, mWindowRecord, mKeptPanels);
  if (!window) return false;
  if (window->CanReanimateFrame(keep)) {
    window->ReanimateFrame(keep);
  } else if (keep->GetFrame() == nullptr) {
    // The record had no slot for it (a damaged record): it still comes back, as the window's group.
    window->CreateRootFrame(keep, true);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// The workspace's records

void Workspace::SaveWorkspaceData(PropList& list) const {
  std::uint32_t index = 0;
  for (auto const& record : mRemovedWindowData) {
    PropList* out = list.NewSubList(keys::MakeNumberedKey(keys::kReanimPrefix, index++));
    out->SetValue(keys::kRemovedTabs,
                  std::vector<std::string>(record->GetTabTypes().begin(), record->GetTabTypes().end()));
    out->SetValue(keys::kWinSerData, record->GetWindowRecord());
    std::vector<std::string> hidden;
    for (auto const& tab : record->GetKeptPanels()) hidden.push_back(tab->GetTabType());
    out->SetValue(keys::kHiddenTabs, std::move(hidden));
  }
  list.SetValue(keys::kReanimCount, index);
}

void Workspace::ReadWorkspaceData(PropList const& list, std::list<TabPtr>& pool) {
  ClearRemovedWindowData();
  std::uint32_t count = 0;
  list.GetValue(keys::kReanimCount, count);
  for (std::uint32_t index : keys::PresentNumberedRecords(list, keys::kReanimPrefix, count)) {
    PropList const* record = list.GetSubList(keys::MakeNumberedKey(keys::kReanimPrefix, index));
    mRemovedWindowData.push_back(new WindowReanimateData(*record, *this, pool));
  }
}

}  // namespace moxworkspace::workspace
