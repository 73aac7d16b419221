#pragma once

#include <string>

namespace moxcore::filesupport {

// A folder named by its full path.
class Dir {
 public:
  Dir() = default;
  explicit Dir(std::u16string fullPath);
  // The folder name inside parent. name is made one safe path component as FileUtils::BuildPathSpec
  // makes it ("../x" and "a/b" never lead elsewhere).
  Dir(Dir const& parent, std::u16string const& name);

  // The application's configuration folder: $XDG_CONFIG_HOME (or ~/.config) plus the application's
  // folder name, unless a host or test set another with SetPrefDir. It is not created here.
  static Dir PrefDir();
  static void SetPrefDir(std::u16string fullPath);
  // Back to the XDG rule.
  static void ResetPrefDir();
  static void SetApplicationFolderName(std::u16string name);

  bool Exists() const;
  // Creates the folder and any missing parents; raises when it cannot.
  void Create() const;
  std::u16string const& FullPath() const { return mPath; }

 private:
  std::u16string mPath;
};

}  // namespace moxcore::filesupport
