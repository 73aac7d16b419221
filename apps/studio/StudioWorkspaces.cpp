/*
 * Supplies the studio's workspace sources and reactions. Built-in workspaces come from
 * BuiltInLayouts, and system workspaces from a folder chosen at construction. The manager reports
 * unreadable workspace files on stderr and through an optional note callback. The workspaces popup
 * defers its change handling to a job posted on the platform.
 */
#include "StudioWorkspaces.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "BuiltInLayouts.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/ui/RefCountedObject.h"
#include "moxui/ui/UI_NodeManager.h"

namespace studio {

namespace ws = moxworkspace::workspace;

void StudioBuiltInWorkspaces::GetWorkspaces(std::vector<std::u16string>& names) const {
  // Appends to names without clearing it first.
  for (auto const& name : BuiltInLayouts::Names()) names.push_back(name);
}

std::unique_ptr<ws::WorkspaceBuilder> StudioBuiltInWorkspaces::CreateWorkspaceBuilder(
    std::u16string const& name, ws::Workspace& workspace) const {
  return BuiltInLayouts::MakeBuilder(workspace, name);
}

StudioSystemWorkspaces::StudioSystemWorkspaces() {
  // A non-empty MOX_STUDIO_SYSTEM_WORKSPACES wins; an unset or empty variable falls back to the
  // folder beside the executable.
  if (char const* dir = std::getenv("MOX_STUDIO_SYSTEM_WORKSPACES"); dir && dir[0]) {
    mFolder = moxcore::UTF8to16(dir);
    return;
  }
  std::error_code error;
  // Resolves the running program through /proc/self/exe; on failure this constructor leaves
  // mFolder untouched.
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) mFolder = moxcore::UTF8to16((program.parent_path() / "workspaces").string());
}

StudioWorkspaceManager::StudioWorkspaceManager(ws::Workspace& workspace, std::u16string const& userFolder,
                                               std::u16string const& archiveFolder,
                                               std::u16string const& settingsFile,
                                               ws::BuiltInWorkspaceProviderBase* builtIns,
                                               ws::SystemWorkspaceProviderBase* system, Note note)
    : ws::Manager(workspace, userFolder, archiveFolder, settingsFile, builtIns, system, false),
      mNote(std::move(note)) {}

void StudioWorkspaceManager::NotifyWorkspaceSetAside(std::u16string const& name,
                                                     std::u16string const& setAsideLocation,
                                                     std::u16string const& reason) {
  std::u16string const message = u"The workspace \"" + name + u"\" could not be read (" + reason +
                                 u"). It was set aside as " + setAsideLocation +
                                 u" and started again from its original layout.";
  // Written to stderr with a "mox-studio:" prefix in every case, and passed to mNote only when one
  // was given.
  std::fprintf(stderr, "mox-studio: %s\n", moxcore::UTF16to8(message).c_str());
  if (mNote) mNote(message);
}

void StudioWorkspacesPopup::PopupChanged() {
  // The value is read now so the posted job can tell whether it still holds.
  long const chosen = GetValue();
  // Holds a reference so the popup stays alive until the posted job has run.
  boost::intrusive_ptr<StudioWorkspacesPopup> self = moxui::ui::KeepAlive(this);
  moxui::ui::UI_NodeManager::Get()->GetPlatform().PostJob([self, chosen] {
    // Nothing else changes the value in between; should the list have been rebuilt, the choice is void.
    if (self->GetValue() != chosen) return;
    // Calls the base handler explicitly, bypassing this override, so the job does not post itself
    // again.
    self->moxworkspace::sharedui::WorkspacesPopup::PopupChanged();
  });
}

}  // namespace studio
