#pragma once

#include <exception>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "moxcore/proplist/PropList.h"
#include "moxworkspace/manager/MenuHelperBase.h"
#include "moxworkspace/manager/WorkspaceEntryImplData.h"
#include "moxworkspace/manager/WorkspaceProviderBase.h"

namespace moxworkspace::workspace {

class Workspace;
class WorkspaceBuilder;

// Keeps the named workspaces of an application: which there are, which one is current, and switching,
// saving, creating, deleting, reverting and resetting them. A named workspace is a workspace document;
// it is a user workspace the manager stores, a built-in workspace the application describes in code
// (stored on first use), or a system workspace installed by the application (copied on first use).
// Every user workspace also keeps an archived copy of how it was created, which a revert returns to.
//
// Storage is left to a derived class through the protected Do… operations (Manager keeps files). All
// operations run on the UI thread. Errors are raised as the library's errors (domain 102).
class ManagerBase {
 public:
  // Entries by workspace name; a null entry marks a built-in or system workspace not stored yet.
  using EntryMap = std::map<std::u16string, std::unique_ptr<WorkspaceEntryImplData>>;

  // Nothing is read until Initialize. The providers and the workspace are not owned and must outlive
  // the manager.
  ManagerBase(Workspace& workspace, BuiltInWorkspaceProviderBase* builtInProvider,
              SystemWorkspaceProviderBase* systemProvider, bool sizeMainFrame);
  ManagerBase(Workspace& workspace, BuiltInWorkspaceProviderBase* builtInProvider, bool sizeMainFrame);
  virtual ~ManagerBase();
  ManagerBase(ManagerBase const&) = delete;
  ManagerBase& operator=(ManagerBase const&) = delete;

  // Reads the settings and lists the stored, built-in and system workspaces. Raises AlreadyIntialized
  // (24) on a second call.
  void Initialize();
  bool IsInitialized() const { return mInitialized; }

  // Saves the current workspace, then loads name and makes it current. True when name is current
  // afterwards; false, changing nothing, when a built-in has no builder or a system workspace cannot be
  // copied. Document errors (22, 23) and storage errors pass on; the previous workspace then stays
  // current with its own arrangement. With no current workspace (at start-up), a stored
  // workspace whose file cannot be loaded is set aside (renamed, never deleted) and started from its
  // archived copy or its source; NotifyWorkspaceSetAside tells the host.
  bool SetCurrentWorkspace(std::u16string const& name);
  // Saves the live arrangement into the storage of name (nothing for a workspace not stored yet). Raises
  // when the file cannot be written; the previous file is then unchanged.
  void SaveWorkspace(std::u16string const& name);
  // Returns name to how it was created: its system file, its archived copy, or its built-in layout. For
  // the current workspace the live arrangement is restored; for any other only its stored document is
  // replaced (a built-in one is forgotten, to be built afresh on next use). Raises UnknownWorkspace (28)
  // for a name with no source.
  void RevertWorkspace(std::u16string const& name);
  // Stores the live arrangement as a new user workspace with an archived copy and makes it current.
  // Raises WorkspaceAlreadyExists (26) for a listed name and CannotCreateWorkspace (27) for a name that
  // IsAcceptableWorkspaceName refuses or storage that cannot be created.
  void CreateUserWorkspace(std::u16string const& name);
  // Deletes a user or built-in workspace and its archived copy; a deleted built-in stays deleted. A
  // workspace whose file cannot be removed stays listed. Raises UnknownWorkspace (28) for a name with no
  // source.
  void DeleteUserWorkspace(std::u16string const& name);
  // Restores document into the live workspace and keeps it as the workspace name, which becomes current.
  // False for an unacceptable name, for a listed name unless replace, and when the restore does not
  // finish; then nothing was added or changed. Document errors (22, 23) pass through the same way.
  bool AddWorkspace(std::u16string const& name, moxcore::proplist::PropList& document, bool replace);
  // Deletes every user workspace, every archived copy and the settings, then initializes afresh: the
  // built-in and system workspaces come back. The live arrangement stays; no workspace is current.
  void ResetWorkspaceMgr();
  // Saves the current workspace and leaves the manager without a current workspace.
  void DefaultingToProjectWorkspace();

  std::u16string GetCurrentWorkspace() const { return mCurrentName; }
  // The live arrangement as a workspace document without a name.
  void GetCurrentWorkspace(moxcore::proplist::PropList& document) const;
  bool HasCurrentWorkspace() const { return !mCurrentName.empty(); }
  bool HasNamedWorkspace(std::u16string const& name) const;
  // Whether name is a system workspace found in the system folder.
  bool IsSystemWorkspace(std::u16string const& name) const;
  // Whether name has an archived copy.
  bool HasArchivedWorkspace(std::u16string const& name) const;
  // Appends every name in name order.
  void GetWorkspaces(std::vector<std::u16string>& names) const;
  // Appends every name, sorted for display: letters compared without case, a prefix before longer names.
  void GetUISortedWorkspaceNames(std::vector<std::u16string>& names) const;
  long GetNumberWorkspaces() const;
  Workspace& GetWorkspace() const { return mWorkspace; }
  // True while SetCurrentWorkspace runs, so that code reached from it can tell a switch from user changes.
  bool CheckWorkspaceLoading() const { return mLoadingDepth > 0; }

  // Places the main window as the settings remember it, else in its default state.
  void ApplyDefaultMainWindowSize();
  void SetSizeMainFrame(bool sizeMainFrame) { mSizeMainFrame = sizeMainFrame; }
  bool GetSizeMainFrame() const { return mSizeMainFrame; }
  void ForceConstraintLayoutForBuilder(bool force) { mForceConstraintLayout = force; }

  // Registers a helper (not owned) and lets it list the workspaces at once.
  void AddMenuHelper(MenuHelperBase* helper);
  void RemoveMenuHelper(MenuHelperBase* helper);

  // Writes the settings: the main window's placement and the stored files with their names and times.
  // Writes nothing while there is no settings file yet.
  virtual void FlushManagerSettings();

  // Whether a person may give a workspace this name: not empty or only spaces, no control characters,
  // not a localisation key ("$$$…"), at most kMaxNameLength units.
  static bool IsAcceptableWorkspaceName(std::u16string const& name);
  static constexpr size_t kMaxNameLength = 1024;

  // Tells the host that the file of workspace name could not be loaded (reason) and was set aside at
  // setAsideLocation; the workspace was started from its archived copy or source. Does nothing here.
  virtual void NotifyWorkspaceSetAside(std::u16string const& name, std::u16string const& setAsideLocation,
                                       std::u16string const& reason);

 protected:
  // The storage a derived manager provides.
  virtual void PopulateSystemWorkspaces(EntryMap& workspaces, EntryMap& systemWorkspaces) = 0;
  virtual void PopulateUserWorkspaces(EntryMap& workspaces, EntryMap& archivedWorkspaces) = 0;
  // New storage for a user workspace; null when it cannot be made.
  virtual std::unique_ptr<WorkspaceEntryImplData> DoCreateUserWorkspace(std::u16string const& name) = 0;
  // Writes the live arrangement into the entry's storage; raises when it cannot (the old document stays).
  virtual void DoSaveWorkspace(std::u16string const& name, WorkspaceEntryImplData* entry) = 0;
  virtual bool DoDeleteWorkspace(std::u16string const& name, WorkspaceEntryImplData* entry) = 0;
  // Reads the entry's document; raises when it cannot.
  virtual void DoLoadWorkspace(std::u16string const& name, WorkspaceEntryImplData* entry,
                               moxcore::proplist::PropList& document) = 0;
  // False when there are no settings.
  virtual bool LoadManagerSettings(moxcore::proplist::PropList& settings) = 0;
  virtual void SaveManagerSettings(moxcore::proplist::PropList& settings) = 0;
  virtual void ClearManagerSettings() = 0;
  virtual std::u16string GetUserWorkspaceFolder() const = 0;
  // New storage for the archived copy of name; null when it cannot be made. The caller saves into it.
  virtual std::unique_ptr<WorkspaceEntryImplData> DoArchiveWorkspace(std::u16string const& name) = 0;

  // Enters the stored workspaces that the settings list and that did not change since into the maps
  // (at Initialize, before the built-in names). Does nothing here.
  virtual void ReadStoredWorkspaceList(moxcore::proplist::PropList const& settings);
  // Writes the list of stored workspaces into the settings (at FlushManagerSettings). Does nothing here.
  virtual void WriteStoredWorkspaceList(moxcore::proplist::PropList& settings);
  // Copies the system workspace name into user storage on first use and enters it into the workspaces;
  // the new entry, or null when it cannot be copied. Null here.
  virtual WorkspaceEntryImplData* DoCopySystemWorkspace(std::u16string const& name);
  // Replaces the entry's document by document (which keeps its name as it is). Raises when it cannot.
  virtual void DoStoreWorkspaceDocument(std::u16string const& name, WorkspaceEntryImplData* entry,
                                        moxcore::proplist::PropList const& document) = 0;
  // Moves the entry's damaged document out of the way, keeping it; the place it went to, empty when it
  // could not be moved (the workspace is then not started from another source).
  virtual std::u16string DoSetAsideWorkspace(std::u16string const& name, WorkspaceEntryImplData* entry) = 0;
  // The localisation key of the entry's name; empty when the name is plain text.
  virtual std::u16string GetEntryKey(WorkspaceEntryImplData const* entry) const;

  BuiltInWorkspaceProviderBase* GetBuiltInProvider() const { return mBuiltInProvider; }
  SystemWorkspaceProviderBase* GetSystemProvider() const { return mSystemProvider; }
  std::set<std::u16string>& UnchangedFiles() { return mUnchangedFiles; }
  EntryMap& Workspaces() { return mWorkspaces; }
  EntryMap& ArchivedWorkspaces() { return mArchivedWorkspaces; }
  EntryMap& SystemWorkspaces() { return mSystemWorkspaces; }
  EntryMap const& Workspaces() const { return mWorkspaces; }
  EntryMap const& ArchivedWorkspaces() const { return mArchivedWorkspaces; }
  EntryMap const& SystemWorkspaces() const { return mSystemWorkspaces; }
  // The built-in key whose translation is name; empty when there is none or names are not localised.
  std::u16string BuiltInKeyForName(std::u16string const& name) const;
  // Gives the system provider the names found in its folder.
  void SetSystemWorkspaceNames(std::vector<std::u16string> const& names);

 private:
  void CheckInitialized() const;
  void EnterBuiltInNames(bool hasSettings, moxcore::proplist::PropList& settings);
  // Whether the built-in provider offers name.
  bool ListsBuiltIn(std::u16string const& name) const;
  void MakeCurrent(std::u16string const& name);
  void SaveCurrent();
  void RebuildMenus();
  WorkspaceEntryImplData* FindEntry(EntryMap const& map, std::u16string const& name) const;
  // Restores a stored document into the live workspace.
  bool RestoreStored(std::u16string const& name, WorkspaceEntryImplData* entry);
  // Starts a stored workspace whose document failed to load from its system file, archived copy or
  // built-in layout, setting the damaged file aside; rethrows the original failure when that is not
  // possible.
  bool RecoverStored(std::u16string const& name, WorkspaceEntryImplData* entry, std::exception_ptr failure);
  // Applies a built-in layout (its document or its description) to the live workspace.
  void ApplyBuilder(WorkspaceBuilder& builder);
  // Runs change; when it raises, the live arrangement from before is put back and the error passes on,
  // so the current workspace never keeps an arrangement that is not its own.
  void ChangeLiveArrangement(std::function<void()> const& change);
  // Stores entry as the archived copy of name, removing an older archived file of that name.
  void StoreArchive(std::u16string const& name, std::unique_ptr<WorkspaceEntryImplData> entry);
  void ArchiveLiveArrangement(std::u16string const& name);
  // Makes the storage of a new user workspace (or of an archived copy) and fills it; when filling throws,
  // the storage is deleted again, so a failure leaves nothing behind.
  std::unique_ptr<WorkspaceEntryImplData> CreateFilledEntry(
      std::u16string const& name, bool archive, std::function<void(WorkspaceEntryImplData*)> const& fill);
  // Lists a new user workspace and archives the live arrangement under its name; when archiving fails the
  // workspace is deleted and unlisted again.
  void ListWithArchive(std::u16string const& name, std::unique_ptr<WorkspaceEntryImplData> created);
  void RemoveFromBuiltInSettings(std::u16string const& name);

  BuiltInWorkspaceProviderBase* mBuiltInProvider;
  SystemWorkspaceProviderBase* mSystemProvider;
  std::set<std::u16string> mUnchangedFiles;
  Workspace& mWorkspace;
  std::u16string mCurrentName;
  EntryMap mWorkspaces;
  EntryMap mArchivedWorkspaces;
  EntryMap mSystemWorkspaces;
  bool mInitialized = false;
  bool mSizeMainFrame;
  std::list<MenuHelperBase*> mMenuHelpers;
  int mLoadingDepth = 0;
  bool mForceConstraintLayout = false;
};

}  // namespace moxworkspace::workspace
