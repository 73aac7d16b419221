/*
 * Gathers the panels that exist before a layout rebuild so the rebuild can reuse them. Fill
 * records every group, visible and hidden, in mOldGroups, which keeps them alive. It can also set
 * the groups draining while holding back their strip layout. It then lists open tabs followed by
 * the workspace's hidden ones. The rebuild takes panels with TakeOrCreateTab, Orphan hands the
 * leftovers to the workspace, and EndDraining releases the drains and strip holds.
 */
#include "moxworkspace/persistence/TabPool.h"

#include <algorithm>
#include <iterator>

#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace moxworkspace::workspace {

TabPool::~TabPool() {
  EndDraining();
}

void TabPool::EndDraining() {
  // Only groups that Fill set draining are in this list.
  for (auto const& group : mDraining) group->SetDraining(false);
  mDraining.clear();
  // Dropping the DeferLayout holds lets the held strips lay out.
  mHeldStrips.clear();
}

void TabPool::Fill(bool drain) {
  for (TopLevelWindow* window : mWorkspace.GetTopLevelWindows()) {
    for (WorkspaceFrame* frame : window->GetFrames()) {
      mOldGroups.emplace_back(frame);
      if (drain) {
        frame->SetDraining(true);
        mDraining.emplace_back(frame);
        if (moxui::controls::UI_TabWell* strip = frame->GetTabWell()) mHeldStrips.emplace_back(*strip);
      }
      for (unsigned long i = 0; i < frame->GetTabCount(); ++i) mPanels.emplace_back(frame->GetTabPanel(i));
    }
    for (auto const& frame : window->GetHiddenFrames()) mOldGroups.push_back(frame);
  }
  // Marks where hidden panels begin: groups with 3 and 2 open tabs give 5, and the hidden ones are
  // appended from position 5.
  auto const firstHidden = mPanels.size();
  mWorkspace.FindAllHiddenTabs(mPanels);
  // Hidden panels may outlive the groups that hid them; they must not keep pointing at them.
  auto it = mPanels.begin();
  std::advance(it, static_cast<long>(firstHidden));
  for (; it != mPanels.end(); ++it) (*it)->SetFrame(nullptr);
}

void TabPool::Orphan() {
  // Every panel is announced before any leaves, so the host sees the whole set first.
  for (auto const& tab : mPanels) mWorkspace.NotifyPreOrphaning(tab.get());
  while (!mPanels.empty()) {
    // The copy keeps the panel alive through NotifyOrphaning, before pop_front drops the list's
    // reference.
    boost::intrusive_ptr<TabPanel> tab = mPanels.front();
    mWorkspace.NotifyOrphaning(tab.get());
    mPanels.pop_front();
  }
}

void TabPool::DetachFromGroup(TabPanel& tab) {
  // Holds a reference so that detaching from the group cannot release the panel while this
  // function still uses it.
  boost::intrusive_ptr<TabPanel> keep(&tab);
  // Only a WorkspaceFrame owner is searched; for any other owner just the frame link and parent
  // are cleared.
  if (auto* group = dynamic_cast<WorkspaceFrame*>(tab.GetFrame())) {
    for (unsigned long i = 0; i < group->GetTabCount(); ++i) {
      if (group->GetTabPanel(i) == &tab) {
        group->DetachTabPanel(i);
        break;
      }
    }
  }
  tab.SetFrame(nullptr);
  if (tab.UI_GetParentNode() != nullptr) tab.UI_SetParent(nullptr);
}

boost::intrusive_ptr<TabPanel> TabPool::TakeOrCreateTab(Workspace& workspace, PanelList& pool,
                                                        std::string const& tabType,
                                                        WorkspaceFrameBase* frame) {
  // The first matching panel in list order is taken and null entries are skipped, so repeated
  // calls for one type hand out successive panels.
  auto it = std::find_if(pool.begin(), pool.end(),
                         [&](auto const& tab) { return tab && tab->GetTabType() == tabType; });
  if (it != pool.end()) {
    boost::intrusive_ptr<TabPanel> tab = *it;
    pool.erase(it);
    return tab;
  }
  TabCreator const* creator = workspace.FindCreator(tabType);
  if (creator == nullptr) return nullptr;
  // A newly made panel is never added to the pool.
  return boost::intrusive_ptr<TabPanel>(creator->CreateTabPanel(&workspace, frame));
}

}  // namespace moxworkspace::workspace
