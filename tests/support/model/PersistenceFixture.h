#pragma once

#include <string>
#include <vector>

#include "moxcore/proplist/PropList.h"
#include "support/model/WorkspaceFixture.h"

namespace moxworkspace::test {

// A recording workspace that also writes down restores and orphaned panels.
class PersistenceWorkspace : public RecordingWorkspace {
 public:
  void NotifyPreOrphaning(ws::TabPanel* tab) override;
  void NotifyOrphaning(ws::TabPanel* tab) override;
  void NotifyRestoreWorkspaceBegin() override { events.push_back("RestoreBegin"); }
  void NotifyRestoreWorkspaceEnd() override { events.push_back("RestoreEnd"); }
};

// The model fixture with a PersistenceWorkspace in place of the plain recording one.
class PersistenceFixture : public WorkspaceFixture {
 protected:
  RecordingWorkspace* MakeWorkspace() override { return new PersistenceWorkspace(); }

  PersistenceWorkspace& Pws() { return static_cast<PersistenceWorkspace&>(*mWorkspace); }

  // The document of the workspace as it stands.
  moxcore::proplist::PropList Save(std::u16string const& name = u"");
  // Every panel of the workspace's groups, window by window, group by group, in tab order.
  std::vector<ws::TabPanel*> OpenPanels() const;
  // A readable outline of every window: its tree of splitters, groups (tab types, front tab marked with
  // '*') and placeholders, then its hidden groups.
  std::string Outline() const;
};

}  // namespace moxworkspace::test
