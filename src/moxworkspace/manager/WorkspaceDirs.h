#pragma once

#include <string>

namespace moxworkspace::workspaceutils {

// The standard places of the workspace manager inside the preferences folder: the folders
// "SavedWorkspaces" (user workspaces) and "ArchivedWorkspaces" (their archived copies), created when
// missing, and the settings file "WSMgrCfg" (not created here). The first argument is not used. Raises
// when a folder cannot be created.
void GetWorkspaceDirs(std::u16string const& unused, std::u16string& userFolder, std::u16string& archiveFolder,
                      std::u16string& settingsFile);

}  // namespace moxworkspace::workspaceutils
