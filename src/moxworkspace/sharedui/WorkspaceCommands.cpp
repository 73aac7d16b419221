/*
 * Runs each workspace command as one dialog flow. The flow gets the workspace's draw supplier, its
 * main window as parent, and the manager. A configuration error or standard exception raised on
 * the way becomes a note over that window, and the command then answers false instead of passing
 * the error on.
 */
#include "moxworkspace/sharedui/WorkspaceCommands.h"

#include "moxcore/config/Error.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/dialogs/Dialogs.h"
#include "moxworkspace/manager/ManagerBase.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/sharedui/WorkspaceDialogs.h"

namespace moxworkspace::sharedui {

template <class Flow>
bool WorkspaceCommands::Run(Flow const& flow) {
  // Without a manager no dialog opens and the command answers false.
  if (mManager == nullptr) return false;
  boost::intrusive_ptr<moxui::ui::UI_Node> parent(mWorkspace.GetMainTopLevelWindow());
  try {
    return flow(mWorkspace.GetDrawSupplier(), parent, *mManager);
  } catch (moxcore::config::Error const& error) {
    moxui::messagebox::ShowNote(error.Message(), {}, parent.get());
  } catch (std::exception const& error) {
    moxui::messagebox::ShowNote(moxcore::UTF8to16(error.what()), {}, parent.get());
  }
  return false;
}

bool WorkspaceCommands::New() {
  return Run(workspaceutils::RequestCreateNewWorkspace);
}

bool WorkspaceCommands::Delete() {
  return Run(workspaceutils::ChooseDeleteWorkspace);
}

bool WorkspaceCommands::Reset() {
  return Run(workspaceutils::ConfirmRevertCurrWorkspace);
}

}  // namespace moxworkspace::sharedui
