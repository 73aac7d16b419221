#pragma once

#include <string>
#include <vector>

#include "moxcore/console/CommandRegistry.h"

namespace moxworkspace::workspace {
class Workspace;
}

namespace moxworkspace::sharedui {

// Console commands over a workspace, for the host developer at the console:
//   ws.windows            the windows, their groups and panels (the front one marked *)
//   ws.layout [index]     a window's layout tree (0: the main window) with its structure check
//   ws.save <name>        writes the arrangement to <folder>/<name>.xml
//   ws.restore <name>     brings back an arrangement written by ws.save
//   ws.toggle <type>      shows or hides the panel of a registered type
// Workspace files are confined to one folder: a name is a plain file name (letters, digits, space,
// '-', '_' and '.', not beginning with '.', at most 64 characters), never a path. The commands are
// registered while this object lives; destroy it before the workspace.
class WorkspaceConsoleCommands {
 public:
  static constexpr char kWindows[] = "ws.windows";
  static constexpr char kLayout[] = "ws.layout";
  static constexpr char kSave[] = "ws.save";
  static constexpr char kRestore[] = "ws.restore";
  static constexpr char kToggle[] = "ws.toggle";

  // folder: where ws.save and ws.restore keep their files (made when first written to).
  WorkspaceConsoleCommands(workspace::Workspace& workspace, std::u16string folder);
  ~WorkspaceConsoleCommands();
  WorkspaceConsoleCommands(WorkspaceConsoleCommands const&) = delete;
  WorkspaceConsoleCommands& operator=(WorkspaceConsoleCommands const&) = delete;

  // The file a name stands for; raises std::invalid_argument for a name that is not a plain file name.
  std::u16string PathFor(std::string const& name) const;

  // The texts the commands print.
  std::string DescribeWindows() const;
  std::string DescribeLayout(std::size_t windowIndex) const;

 private:
  void Register(char const* name, char const* help, moxcore::console::CommandFunction fn);

  workspace::Workspace& mWorkspace;
  std::u16string mFolder;
  std::vector<std::string> mRegistered;
};

}  // namespace moxworkspace::sharedui
