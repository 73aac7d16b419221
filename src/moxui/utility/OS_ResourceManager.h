#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "moxui/utility/ResourceManager.h"

namespace moxui::utility {

// The resources of a module: the library's own PNG images and cursors compiled into the binary, plus
// resources a host adds in memory or keeps as files "<name>.<type>" in a folder. Added and folder
// resources are looked up before the compiled ones, so a host can restyle an image.
class OS_ResourceManager : public ResourceManager {
 public:
  OS_ResourceManager() = default;
  // Also serves the files of folder.
  explicit OS_ResourceManager(std::string folder);

  std::vector<unsigned char> GetResource(std::u16string const& name,
                                         std::u16string const& type) const override;
  bool HasResource(std::u16string const& name, std::u16string const& type) const override;
  Cursor const& GetCursor(int id) const override;

  void AddResource(std::u16string const& name, std::u16string const& type, std::vector<unsigned char> bytes);
  // The image resource name of a cursor id (empty for an unknown id).
  static std::string CursorResourceName(int id);

 private:
  bool Find(std::u16string const& name, std::u16string const& type, std::vector<unsigned char>* out) const;

  std::string mFolder;
  std::map<std::pair<std::u16string, std::u16string>, std::vector<unsigned char>> mAdded;
  mutable std::map<int, Cursor> mCursors;
};

}  // namespace moxui::utility
