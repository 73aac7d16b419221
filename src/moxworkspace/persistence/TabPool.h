#pragma once

#include <list>
#include <string>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxui/controls/UI_TabWell.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace moxworkspace::workspace {

class Workspace;

// The panels that already exist when a layout is rebuilt, reused by tab type before new ones are made,
// so that panel objects survive a restore wherever their type is named again.
class TabPool {
 public:
  using PanelList = std::list<boost::intrusive_ptr<TabPanel>>;

  explicit TabPool(Workspace& workspace) : mWorkspace(workspace) {}
  ~TabPool();
  TabPool(TabPool const&) = delete;
  TabPool& operator=(TabPool const&) = delete;

  // Every open panel of every group (windows and groups in child order, tabs in tab order), then every
  // hidden and kept panel of the workspace. The old groups stay alive until the pool goes, so panels
  // that are still in them can leave them safely whenever they are taken. With drain, the old groups
  // drain until EndDraining.
  void Fill(bool drain = false);

  // The old groups drain while the new arrangement takes their panels (see WorkspaceFrame::SetDraining)
  // and their strips are laid out only when draining ends: once the new arrangement is read, before
  // the groups left with panels are looked at. The pool ends it itself if it goes first.
  void EndDraining();

  // Panels left over at the end are orphaned: the host hears NotifyPreOrphaning for all of them, then
  // NotifyOrphaning for each as it leaves the pool.
  void Orphan();

  PanelList& Panels() { return mPanels; }

  // The first pooled panel of the type, taken out of the list and out of any group still holding it;
  // otherwise a new panel from the type's creator, made for frame; null when neither exists.
  static boost::intrusive_ptr<TabPanel> TakeOrCreateTab(Workspace& workspace, PanelList& pool,
                                                        std::string const& tabType,
                                                        WorkspaceFrameBase* frame);
  boost::intrusive_ptr<TabPanel> TakeOrCreateTab(std::string const& tabType, WorkspaceFrameBase* frame) {
    return TakeOrCreateTab(mWorkspace, mPanels, tabType, frame);
  }

  // Takes a panel out of the tabbed group that shows it, if any, and out of its parent view.
  static void DetachFromGroup(TabPanel& tab);

 private:
  Workspace& mWorkspace;
  PanelList mPanels;
  std::vector<boost::intrusive_ptr<WorkspaceFrame>> mOldGroups;
  std::vector<boost::intrusive_ptr<WorkspaceFrame>> mDraining;
  std::vector<moxui::controls::UI_TabWell::DeferLayout> mHeldStrips;
};

}  // namespace moxworkspace::workspace
