#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "moxui/ui/UI_SubView.h"

namespace moxui::dialogs {

// The body of the file-open dialog: the folder being looked at, a line for a typed name, the folder's
// sub-folders and files (those the patterns select) as a list, and the Open and Cancel buttons.
//
// Keys: Up, Down, Home, End, Page Up and Page Down move the selection; Enter opens the selected folder
// (".." the folder above) or chooses the selected file; with a name typed, Enter takes that name instead
// (a leading "~" is the home folder, a relative name lies in the listed folder): a folder is opened,
// anything else is chosen as it is (the caller says when it cannot be read). Backspace deletes the last
// typed character, or with nothing typed goes up a folder; Escape cancels. A click selects a line, a
// double click opens it.
//
// Paths are kept as the file system's bytes; names are shown through PathToUTF16, which carries bytes
// that are not UTF-8 unchanged.
class UI_FileBrowser : public ui::UI_SubView {
 public:
  struct Entry {
    std::filesystem::path path;
    std::u16string label;  // the name as listed; folders end in "/"
    bool folder = false;
    bool up = false;  // the ".." line
  };

  static constexpr float kRowHeight = 20.0f;

  // patterns: names such as u"*.xml" selecting the files listed; none lists every file.
  UI_FileBrowser(std::filesystem::path const& folder, std::vector<std::u16string> patterns);

  // Lists a folder; one that cannot be read lists only "..". The selection goes to the first line,
  // or to select when it names a line.
  void SetFolder(std::filesystem::path const& folder, std::filesystem::path const& select = {});
  std::filesystem::path const& GetFolder() const { return mFolder; }
  std::vector<Entry> const& GetEntries() const { return mEntries; }
  bool CouldReadFolder() const { return mReadable; }
  long GetSelection() const { return mSelection; }
  void SetSelection(long index);
  std::u16string const& GetTypedName() const { return mTyped; }
  void SetTypedName(std::u16string const& name);

  // What Enter does (see above), and the buttons.
  void Open();
  void Cancel();

  // Told once: the chosen file, or that the person cancelled.
  void SetChosenCallback(std::function<void(std::filesystem::path const&)> chosen) { mChosen = std::move(chosen); }
  void SetCancelledCallback(std::function<void()> cancelled) { mCancelled = std::move(cancelled); }

  // Where things are, in the view's local coordinates.
  moxcore::geom::RectF GetListRect() const;
  moxcore::geom::RectF GetRowRect(long index) const;  // empty when the line is scrolled out of sight
  moxcore::geom::RectF GetOpenButtonRect() const;
  moxcore::geom::RectF GetCancelButtonRect() const;

  void UI_Draw(drawbot::DrawContext& dc) override;
  bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;
  bool UI_DoKeyboardEvent(ui::UI_Node* target, ui::KeyboardEvent const& event) override;
  bool UI_WantsKeyboardFocus() const override { return true; }

 private:
  bool Selects(std::u16string const& name) const;
  long VisibleRows() const;
  void KeepSelectionInSight();
  void OpenEntry(Entry const& entry);
  void GoUp();

  std::filesystem::path mFolder;
  std::vector<std::u16string> mPatterns;
  std::vector<Entry> mEntries;
  bool mReadable = true;
  long mSelection = -1;
  long mFirstRow = 0;
  std::u16string mTyped;
  std::function<void(std::filesystem::path const&)> mChosen;
  std::function<void()> mCancelled;
};

}  // namespace moxui::dialogs
