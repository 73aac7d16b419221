#pragma once

#include <string>

namespace moxworkspace::workspace {

// What a workspace manager keeps about where one named workspace is stored. The manager owns its entries;
// each storage kind derives its own.
class WorkspaceEntryImplData {
 public:
  WorkspaceEntryImplData() = default;
  virtual ~WorkspaceEntryImplData();
  WorkspaceEntryImplData(WorkspaceEntryImplData const&) = delete;
  WorkspaceEntryImplData& operator=(WorkspaceEntryImplData const&) = delete;

  // Where the workspace's document is stored (for files, the full path).
  virtual std::u16string GetLocation() const = 0;
};

}  // namespace moxworkspace::workspace
