#pragma once

#include <algorithm>
#include <list>
#include <string>

#include <boost/intrusive_ptr.hpp>
#include <boost/noncopyable.hpp>

#include "moxcore/proplist/PropList.h"
#include "moxui/ui/RefCountedObject.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/Workspace.h"

namespace moxworkspace::workspace {

// What is kept of a closed floating window: the tab types it held, the panels kept alive, and the window
// record from which a window like it is rebuilt when one of those panels is asked for again.
class Workspace::WindowReanimateData : public moxui::ui::RefCountedObject, private boost::noncopyable {
 public:
  WindowReanimateData() = default;
  // Captures a closing window: the types of all its tabs, its window record with every group written as a
  // placeholder, and its hiding panels, which are detached and kept alive.
  explicit WindowReanimateData(TopLevelWindow& window);
  // Rebuilds a record read from a workspace document; its kept panels come from the pool first.
  WindowReanimateData(moxcore::proplist::PropList const& record, Workspace& workspace,
                      std::list<boost::intrusive_ptr<TabPanel>>& pool);

  bool ContainsTabType(std::string const& tabType) const {
    return std::find(mTabTypes.begin(), mTabTypes.end(), tabType) != mTabTypes.end();
  }
  bool ContainsPanel(boost::intrusive_ptr<TabPanel> const& tab) const {
    return tab && std::find(mKeptPanels.begin(), mKeptPanels.end(), tab) != mKeptPanels.end();
  }

  // Rebuild a window from the record for a tab type or a kept panel; false when that is not possible.
  bool Reanimate(Workspace& workspace, std::string const& tabType);
  bool Reanimate(Workspace& workspace, boost::intrusive_ptr<TabPanel> const& tab);

  std::list<std::string>& GetTabTypes() { return mTabTypes; }
  std::list<std::string> const& GetTabTypes() const { return mTabTypes; }
  std::list<boost::intrusive_ptr<TabPanel>>& GetKeptPanels() { return mKeptPanels; }
  std::list<boost::intrusive_ptr<TabPanel>> const& GetKeptPanels() const { return mKeptPanels; }
  std::string const& GetWindowRecord() const { return mWindowRecord; }
  void SetWindowRecord(std::string record) { mWindowRecord = std::move(record); }

 private:
  std::list<std::string> mTabTypes;
  std::list<boost::intrusive_ptr<TabPanel>> mKeptPanels;
  std::string mWindowRecord;
};

}  // namespace moxworkspace::workspace
