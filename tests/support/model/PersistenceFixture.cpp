/*
 * Adds event recording for orphaned panels, saves the live workspace into a new document, and
 * lists the open panels. The outline comes from the test kit.
 */
#include "support/model/PersistenceFixture.h"

#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "moxworkspace/testing/LayoutDump.h"

namespace moxworkspace::test {

void PersistenceWorkspace::NotifyPreOrphaning(ws::TabPanel* tab) {
  // A null panel is recorded as "null" instead of being dereferenced.
  events.push_back("PreOrphaning " + (tab ? tab->GetTabType() : std::string("null")));
}

void PersistenceWorkspace::NotifyOrphaning(ws::TabPanel* tab) {
  events.push_back("Orphaning " + (tab ? tab->GetTabType() : std::string("null")));
}

moxcore::proplist::PropList PersistenceFixture::Save(std::u16string const& name) {
  moxcore::proplist::PropList document;
  ws::SaveWorkspace(*mWorkspace, document, name);
  return document;
}

std::vector<ws::TabPanel*> PersistenceFixture::OpenPanels() const {
  std::vector<ws::TabPanel*> out;
  for (ws::TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
    for (ws::WorkspaceFrame* frame : window->GetFrames()) {
      // Only the groups returned by GetFrames are walked, so hidden groups and hidden tabs do not
      // appear here.
      for (unsigned long i = 0; i < frame->GetTabCount(); ++i) out.push_back(frame->GetTabPanel(i));
    }
  }
  return out;
}

std::string PersistenceFixture::Outline() const {
  return moxworkspace::testkit::Outline(*mWorkspace);
}

}  // namespace moxworkspace::test
