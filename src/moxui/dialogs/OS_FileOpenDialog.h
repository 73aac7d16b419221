#pragma once

#include <string>
#include <vector>

namespace moxui::ui {
class UI_Node;
}

namespace moxui::dialogs {

// The system's file-open dialog.
class OS_FileOpenDialog {
 public:
  explicit OS_FileOpenDialog(std::u16string title = {}, ui::UI_Node* parent = nullptr);

  // A filter shown as "description" selecting files by pattern (for example u"*.xml").
  void AddFilter(std::u16string const& description, std::u16string const& pattern);
  void SetInitialFolder(std::u16string const& folder) { mFolder = folder; }
  void SetAllowMultiple(bool allow) { mMultiple = allow; }
  // True when the user chose at least one file.
  bool RunModal();
  std::vector<std::u16string> const& GetFilePaths() const { return mPaths; }

 private:
  std::u16string mTitle;
  ui::UI_Node* mParent;
  std::vector<std::u16string> mFilters;
  std::u16string mFolder;
  bool mMultiple = false;
  std::vector<std::u16string> mPaths;
};

}  // namespace moxui::dialogs
