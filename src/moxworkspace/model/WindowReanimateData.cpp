#include "moxworkspace/model/WindowReanimateData.h"

namespace moxworkspace::workspace {

// Rebuilding a window needs the window-record reader of the workspace document; until that exists a record
// cannot bring its window back and says so.
bool Workspace::WindowReanimateData::Reanimate(Workspace&, std::string const&) { return false; }

bool Workspace::WindowReanimateData::Reanimate(Workspace&, boost::intrusive_ptr<TabPanel> const&) { return false; }

}  // namespace moxworkspace::workspace
