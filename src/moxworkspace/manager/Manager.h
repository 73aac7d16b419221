#pragma once

#include <map>
#include <string>

#include "moxworkspace/manager/ManagerBase.h"

namespace moxworkspace::workspace {

// The workspace manager over files. Each user workspace is one document file in the user folder, named
// "UserWorkspace….xml"; its archived copy is a file of its own in the archive folder; system workspaces
// are read from the system provider's folder and copied into the user folder on first use. The settings
// file remembers the known files with their names and modification times, so that start-up lists
// unchanged files without opening them, plus the main window's placement and the built-in list.
//
// Only files directly inside the user, archive and system folders (after resolving ".." and links) are
// ever read as workspaces, written or removed; other paths in the settings are ignored. Every file is
// written atomically.
class Manager : public ManagerBase {
 public:
  Manager(Workspace& workspace, std::u16string const& userFolder, std::u16string const& archiveFolder,
          std::u16string const& settingsFile, BuiltInWorkspaceProviderBase* builtInProvider,
          SystemWorkspaceProviderBase* systemProvider, bool sizeMainFrame);
  Manager(Workspace& workspace, std::u16string const& userFolder, std::u16string const& archiveFolder,
          std::u16string const& settingsFile, BuiltInWorkspaceProviderBase* builtInProvider,
          bool sizeMainFrame);
  ~Manager() override;

  std::u16string const& GetUserFolder() const { return mFolders.userFolder; }
  std::u16string const& GetArchiveFolder() const { return mFolders.archiveFolder; }
  std::u16string const& GetSettingsFile() const { return mFolders.settingsFile; }
  // The file of a listed workspace (or of its archived copy); empty when it is not stored.
  std::u16string GetWorkspaceFile(std::u16string const& name) const;
  std::u16string GetArchivedWorkspaceFile(std::u16string const& name) const;

 protected:
  void PopulateSystemWorkspaces(EntryMap& workspaces, EntryMap& systemWorkspaces) override;
  void PopulateUserWorkspaces(EntryMap& workspaces, EntryMap& archivedWorkspaces) override;
  std::unique_ptr<WorkspaceEntryImplData> DoCreateUserWorkspace(std::u16string const& name) override;
  void DoSaveWorkspace(std::u16string const& name, WorkspaceEntryImplData* entry) override;
  bool DoDeleteWorkspace(std::u16string const& name, WorkspaceEntryImplData* entry) override;
  void DoLoadWorkspace(std::u16string const& name, WorkspaceEntryImplData* entry,
                       moxcore::proplist::PropList& document) override;
  bool LoadManagerSettings(moxcore::proplist::PropList& settings) override;
  void SaveManagerSettings(moxcore::proplist::PropList& settings) override;
  void ClearManagerSettings() override;
  std::u16string GetUserWorkspaceFolder() const override { return mFolders.userFolder; }
  std::unique_ptr<WorkspaceEntryImplData> DoArchiveWorkspace(std::u16string const& name) override;
  void ReadStoredWorkspaceList(moxcore::proplist::PropList const& settings) override;
  void WriteStoredWorkspaceList(moxcore::proplist::PropList& settings) override;
  WorkspaceEntryImplData* DoCopySystemWorkspace(std::u16string const& name) override;
  void DoStoreWorkspaceDocument(std::u16string const& name, WorkspaceEntryImplData* entry,
                                moxcore::proplist::PropList const& document) override;
  std::u16string DoSetAsideWorkspace(std::u16string const& name, WorkspaceEntryImplData* entry) override;
  std::u16string GetEntryKey(WorkspaceEntryImplData const* entry) const override;

 private:
  struct Folders {
    std::u16string userFolder;
    std::u16string archiveFolder;
    std::u16string settingsFile;
  };
  enum class Kind { Archived = 0, User = 1, System = 2 };

  std::u16string SystemFolder() const;
  std::u16string FolderOf(Kind kind) const;
  // Reads the workspace documents of a folder that the settings did not list as unchanged.
  void ScanFolder(std::u16string const& folder, Kind kind, EntryMap& map);
  // Lists path under name (translated when it is a localisation key); false for a name that cannot be
  // listed.
  bool AddEntry(EntryMap& map, std::u16string const& path, std::u16string name);

  Folders mFolders;
  // Files the settings list under a name but that changed since: should one no longer read, it stays
  // listed under that name, so that loading it sets it aside instead of the workspace silently vanishing.
  std::map<std::u16string, std::u16string> mChangedListedFiles;
};

}  // namespace moxworkspace::workspace
