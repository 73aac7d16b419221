#pragma once

#include <string>
#include <vector>

namespace moxtest {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(TempDir const&) = delete;
  TempDir& operator=(TempDir const&) = delete;

  std::string const& Path() const { return mPath; }
  std::u16string Path16() const;
  std::string File(std::string const& name) const { return mPath + "/" + name; }
  // The names of the entries of the folder, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::string mPath;
};

std::string ReadFileBytes(std::string const& path);
void WriteFileBytes(std::string const& path, std::string const& bytes);

}  // namespace moxtest
