/*
 * Finds the manager's saved-workspace folder, archive folder and settings file under the
 * preferences folder, creating either folder first when it is absent.
 */
#include "moxworkspace/manager/WorkspaceDirs.h"

#include "moxcore/filesupport/Dir.h"
#include "moxcore/filesupport/File.h"

namespace moxworkspace::workspaceutils {

using moxcore::filesupport::Dir;
using moxcore::filesupport::File;

void GetWorkspaceDirs(std::u16string const&, std::u16string& userFolder, std::u16string& archiveFolder,
                      std::u16string& settingsFile) {
  Dir const preferences = Dir::PrefDir();
  Dir const user(preferences, u"SavedWorkspaces");
  Dir const archive(preferences, u"ArchivedWorkspaces");
  // Creating the folders before reading FullPath means callers get folders that exist on return,
  // while the settings file is only named.
  for (Dir const* folder : {&user, &archive}) {
    if (!folder->Exists()) folder->Create();
  }
  userFolder = user.FullPath();
  archiveFolder = archive.FullPath();
  settingsFile = File(preferences, u"WSMgrCfg").FullPath();
}

}  // namespace moxworkspace::workspaceutils
