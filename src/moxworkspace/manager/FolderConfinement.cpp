#include "moxworkspace/manager/FolderConfinement.h"

#include <filesystem>
#include <system_error>

#include "moxcore/utility/TextConversion.h"

namespace moxworkspace::workspace {

namespace fs = std::filesystem;

FolderConfinement::FolderConfinement(std::u16string const& folder) {
  std::error_code error;
  fs::path const path(moxcore::UTF16to8(folder));
  if (folder.empty() || !path.is_absolute()) return;
  fs::path resolved = fs::canonical(path, error);
  if (!error) mFolder = resolved.string();
}

bool FolderConfinement::Holds(std::u16string const& path16) {
  if (mFolder.empty() || path16.empty()) return false;
  std::string const text = moxcore::UTF16to8(path16);
  // A NUL would cut the path short for the system calls that use it.
  if (text.find('\0') != std::string::npos) return false;
  fs::path const path(text);
  if (!path.is_absolute() || !path.has_filename()) return false;
  std::string const name = path.filename().string();
  if (name == "." || name == "..") return false;

  std::error_code error;
  std::string const parent = path.parent_path().string();
  auto known = mResolvedParents.find(parent);
  if (known == mResolvedParents.end()) {
    fs::path resolved = fs::canonical(path.parent_path(), error);
    known = mResolvedParents.emplace(parent, error ? std::string() : resolved.string()).first;
  }
  if (known->second != mFolder) return false;

  // A link inside the folder is followed: where it leads must be inside the folder as well.
  fs::file_status const status = fs::symlink_status(path, error);
  if (error || !fs::is_symlink(status)) return true;
  fs::path const target = fs::weakly_canonical(path, error);
  return !error && target.parent_path().string() == mFolder;
}

}  // namespace moxworkspace::workspace
