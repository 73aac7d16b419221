#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace moxui::ui {
class UI_Node;
}

namespace moxui::dialogs {

class UI_FileBrowser;

// The file-open dialog: a window of its own, owned by the parent's window (which it disables while it
// is open), whose body is a UI_FileBrowser listing a folder to browse and choose a file from.
class OS_FileOpenDialog {
 public:
  explicit OS_FileOpenDialog(std::u16string title = {}, ui::UI_Node* parent = nullptr);

  // A filter shown as "description" selecting files by pattern (for example u"*.xml"; several
  // patterns are separated by ";"). Without filters every file is listed.
  void AddFilter(std::u16string const& description, std::u16string const& pattern);
  // Where the dialog starts: a folder is listed; a file (existing or not) lists its folder with the file
  // selected. Without one the dialog lists the current folder.
  void SetInitialFolder(std::u16string const& folder);
  void SetInitialPath(std::filesystem::path const& path) { mStart = path; }
  // The browser chooses one file; the flag is kept for hosts that ask.
  void SetAllowMultiple(bool allow) { mMultiple = allow; }
  bool GetAllowMultiple() const { return mMultiple; }
  // Shows the dialog and waits for the person; true when a file was chosen. A desktop that can give no
  // further input (its clock stands still and nothing is due) cancels the dialog rather than wait.
  bool RunModal();
  // The chosen file as the file system names it, and as wide text (bytes that are not UTF-8 carried
  // through unchanged; see PathToUTF16).
  std::vector<std::filesystem::path> const& GetPaths() const { return mChosen; }
  std::vector<std::u16string> const& GetFilePaths() const { return mPaths; }

  // The open dialog's window and browser while RunModal runs (null otherwise), for hosts' tests.
  static ui::UI_Node* GetOpenWindow();
  static UI_FileBrowser* GetOpenBrowser();

 private:
  std::u16string mTitle;
  ui::UI_Node* mParent;
  std::vector<std::u16string> mPatterns;
  std::filesystem::path mStart;
  bool mMultiple = false;
  std::vector<std::filesystem::path> mChosen;
  std::vector<std::u16string> mPaths;
};

}  // namespace moxui::dialogs
