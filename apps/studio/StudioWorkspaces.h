#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "moxworkspace/manager/Manager.h"
#include "moxworkspace/manager/WorkspaceProviderBase.h"
#include "moxworkspace/sharedui/WorkspacesPopup.h"

namespace studio {

// The studio's built-in workspaces, Editing, Color, Audio and Default, described in code.
class StudioBuiltInWorkspaces : public moxworkspace::workspace::BuiltInWorkspaceProviderBase {
 public:
  void GetWorkspaces(std::vector<std::u16string>& names) const override;
  std::unique_ptr<moxworkspace::workspace::WorkspaceBuilder> CreateWorkspaceBuilder(
      std::u16string const& name, moxworkspace::workspace::Workspace& workspace) const override;
};

// The workspace documents the studio ships in its resources: the folder "workspaces" beside the program,
// or the folder named by $MOX_STUDIO_SYSTEM_WORKSPACES.
class StudioSystemWorkspaces : public moxworkspace::workspace::SystemWorkspaceProviderBase {
 public:
  StudioSystemWorkspaces();
  void GetSystemWorkspaceFolder(std::u16string& folder) const override { folder = mFolder; }

 private:
  std::u16string mFolder;
};

// The file manager over the studio's configuration folder; a workspace file that could not be read is
// reported on stderr and in a note once the studio is up.
class StudioWorkspaceManager : public moxworkspace::workspace::Manager {
 public:
  using Note = std::function<void(std::u16string const&)>;
  StudioWorkspaceManager(moxworkspace::workspace::Workspace& workspace, std::u16string const& userFolder,
                         std::u16string const& archiveFolder, std::u16string const& settingsFile,
                         moxworkspace::workspace::BuiltInWorkspaceProviderBase* builtIns,
                         moxworkspace::workspace::SystemWorkspaceProviderBase* system, Note note);
  void NotifyWorkspaceSetAside(std::u16string const& name, std::u16string const& setAsideLocation,
                               std::u16string const& reason) override;

 private:
  Note mNote;
};

// The workspaces popup of the studio's bar. A choice is carried out at the next turn of the event loop,
// once the press that made it is over: a switch replaces the bar the popup sits in.
class StudioWorkspacesPopup : public moxworkspace::sharedui::WorkspacesPopup {
 public:
  using moxworkspace::sharedui::WorkspacesPopup::WorkspacesPopup;

 protected:
  void PopupChanged() override;
};

}  // namespace studio
