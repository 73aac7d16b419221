#pragma once

#include <string>

#include "moxworkspace/manager/WorkspaceEntryImplData.h"

namespace moxworkspace::workspace {

// A workspace stored as one document file: the file's full path and, for a workspace whose name is a
// localisation key, that key (empty when the name is plain text). The key is what the document and the
// settings keep, so that the displayed name follows the user's language.
class ManagerEntryImplData : public WorkspaceEntryImplData {
 public:
  ManagerEntryImplData(std::u16string path, std::u16string key);
  ~ManagerEntryImplData() override;

  std::u16string GetLocation() const override { return mPath; }
  std::u16string const& GetPath() const { return mPath; }
  std::u16string const& GetKey() const { return mKey; }

 private:
  std::u16string mPath;
  std::u16string mKey;
};

}  // namespace moxworkspace::workspace
