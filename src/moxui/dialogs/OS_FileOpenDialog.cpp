#include "moxui/dialogs/OS_FileOpenDialog.h"

#include "moxui/dialogs/Dialogs.h"

namespace moxui::dialogs {

OS_FileOpenDialog::OS_FileOpenDialog(std::u16string title, ui::UI_Node* parent)
    : mTitle(std::move(title)), mParent(parent) {}

void OS_FileOpenDialog::AddFilter(std::u16string const& description, std::u16string const& pattern) {
  mFilters.push_back(description + u"|" + pattern);
}

bool OS_FileOpenDialog::RunModal() {
  platform::DialogRequest req;
  req.kind = platform::DialogKind::kFileOpen;
  req.title = mTitle;
  req.text = mFolder;
  req.choices = mFilters;
  req.buttons = {u"Open", u"Cancel"};
  req.owner = OwnerOf(mParent);
  platform::DialogAnswer a = RunPlatformDialog(req);
  mPaths.clear();
  if (a.button != 0) return false;
  for (auto const& p : a.paths)
    if (!p.empty()) mPaths.push_back(p);
  if (!mMultiple && mPaths.size() > 1) mPaths.resize(1);
  return !mPaths.empty();
}

}  // namespace moxui::dialogs
