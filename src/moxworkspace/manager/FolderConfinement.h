#pragma once

#include <map>
#include <string>

namespace moxworkspace::workspace {

// Tells whether a path names a file directly inside one folder once ".." and links are resolved, so that
// paths read from the settings can never lead the manager to a file of somebody else's. Folders are
// resolved once per check object; keep one for a batch of paths.
class FolderConfinement {
 public:
  explicit FolderConfinement(std::u16string const& folder);

  // False for relative paths, paths whose folder does not exist, and links that lead out of the folder.
  bool Holds(std::u16string const& path);

 private:
  std::string mFolder;  // resolved; empty when the folder cannot be resolved
  std::map<std::string, std::string> mResolvedParents;
};

}  // namespace moxworkspace::workspace
