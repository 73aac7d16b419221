#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace moxworkspace::workspace {

class ManagerBase;
class Workspace;
class WorkspaceBuilder;

// A source of named workspaces that the application supplies to the workspace manager.
class WorkspaceProviderBase {
 public:
  WorkspaceProviderBase() = default;
  virtual ~WorkspaceProviderBase();
  WorkspaceProviderBase(WorkspaceProviderBase const&) = delete;
  WorkspaceProviderBase& operator=(WorkspaceProviderBase const&) = delete;
};

// The layouts an application describes in code. A built-in workspace has no stored document until it is
// first used; the manager then builds it and stores it under its name.
class BuiltInWorkspaceProviderBase : public WorkspaceProviderBase {
 public:
  // Appends the names of the built-in workspaces (display names when they are localised).
  virtual void GetWorkspaces(std::vector<std::u16string>& names) const = 0;
  ~BuiltInWorkspaceProviderBase() override;
  // Whether the names are translations of localisation keys (given by GetWorkspaceStringKeys).
  virtual bool SupportsLocalizedWorkspaceNames() const { return false; }
  // The localisation keys of the built-in names, one per built-in, in the order of GetWorkspaces.
  virtual void GetWorkspaceStringKeys(std::list<std::string>& keys) const { (void)keys; }
  // A builder for the built-in workspace name, applied to workspace; null when the name is unknown.
  virtual std::unique_ptr<WorkspaceBuilder> CreateWorkspaceBuilder(std::u16string const& name,
                                                                   Workspace& workspace) const = 0;
};

// Workspace documents that the application installs in a folder of its own. They are read-only sources:
// on first use the manager copies one into the user's folder and works on the copy.
class SystemWorkspaceProviderBase : public WorkspaceProviderBase {
 public:
  // Appends the names found in the system folder at the last scan.
  virtual void GetWorkspaces(std::vector<std::u16string>& names) const;
  ~SystemWorkspaceProviderBase() override;
  // The full path of the system folder; empty for none.
  virtual void GetSystemWorkspaceFolder(std::u16string& folder) const = 0;
  // Whether name was found in the system folder at the last scan.
  virtual bool FindWorkspace(std::u16string const& name) const;

 protected:
  // Called by the manager after each scan of the system folder.
  void InitWorkspaceNameList(std::vector<std::u16string> const& names) { mNames = names; }

 private:
  friend class ManagerBase;
  std::vector<std::u16string> mNames;
};

}  // namespace moxworkspace::workspace
