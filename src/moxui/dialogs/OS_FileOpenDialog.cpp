/*
 * Runs a file-open dialog on its own event loop. RunModal builds a UI_FileBrowser inside a
 * FileOpenWindow, centres it, disables the owner and pumps platform events until the browser
 * reports a choice or a cancel, or the window goes away. It then undoes each of these steps. While
 * it runs, gOpenWindow and gOpenBrowser expose the dialog through GetOpenWindow and
 * GetOpenBrowser. The chosen paths are converted to UTF-16 into mPaths.
 */
#include "moxui/dialogs/OS_FileOpenDialog.h"

#include <chrono>
#include <system_error>
#include <thread>

#include "moxcore/utility/TextConversion.h"
#include "moxui/dialogs/Dialogs.h"
#include "moxui/dialogs/UI_FileBrowser.h"
#include "moxui/ui/OS_Window.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxui/utility/MonitorInfo.h"

namespace moxui::dialogs {

namespace fs = std::filesystem;
using moxcore::geom::Rect;
using moxcore::geom::RectF;

namespace {

constexpr long kWidth = 520;
constexpr long kHeight = 420;

// The window of the dialog: it keeps its browser filling the client area.
class FileOpenWindow : public ui::OS_Window {
 public:
  explicit FileOpenWindow(boost::intrusive_ptr<UI_FileBrowser> browser) : mBrowser(std::move(browser)) {}
  void UI_SizeChanged(RectF const& oldRect) override {
    ui::OS_Window::UI_SizeChanged(oldRect);
    if (mBrowser) mBrowser->UI_SetLocalRectF(UI_GetLocalRectF(false));
  }

 private:
  boost::intrusive_ptr<UI_FileBrowser> mBrowser;
};

ui::OS_Window* gOpenWindow = nullptr;
UI_FileBrowser* gOpenBrowser = nullptr;

}  // namespace

OS_FileOpenDialog::OS_FileOpenDialog(std::u16string title, ui::UI_Node* parent)
    : mTitle(std::move(title)), mParent(parent) {}

// The label is ignored; the pattern is split at ';' and empty pieces are dropped. "*.txt;;*.md"
// gives "*.txt" and "*.md". When find returns npos, end becomes the size and from moves past it,
// which ends the loop.
void OS_FileOpenDialog::AddFilter(std::u16string const&, std::u16string const& pattern) {
  size_t from = 0;
  while (from <= pattern.size()) {
    size_t const end = std::min(pattern.find(u';', from), pattern.size());
    if (end > from) mPatterns.push_back(pattern.substr(from, end - from));
    from = end + 1;
  }
}

void OS_FileOpenDialog::SetInitialFolder(std::u16string const& folder) {
  mStart = fs::path(moxcore::PathFromUTF16(ExpandHome(folder)));
}

ui::UI_Node* OS_FileOpenDialog::GetOpenWindow() {
  return gOpenWindow;
}

UI_FileBrowser* OS_FileOpenDialog::GetOpenBrowser() {
  return gOpenBrowser;
}

bool OS_FileOpenDialog::RunModal() {
  mChosen.clear();
  mPaths.clear();
  ui::UI_NodeManager* manager = ui::UI_NodeManager::Get(false);
  if (manager == nullptr) return false;
  platform::Platform& platform = manager->GetPlatform();

  std::error_code ec;
  fs::path folder = mStart, select;
  // A start that is not an existing folder, such as a file, opens its parent folder with that
  // entry selected. Passing the error code keeps a failing check from throwing.
  if (!mStart.empty() && !fs::is_directory(mStart, ec)) {
    folder = mStart.parent_path();
    select = mStart;
  }
  boost::intrusive_ptr<UI_FileBrowser> browser(new UI_FileBrowser(folder, mPatterns));
  bool done = false;
  // Both callbacks capture locals by reference; they are cleared before RunModal returns, so they
  // never outlive done and the stack frame.
  browser->SetChosenCallback([&](fs::path const& path) {
    mChosen = {path};
    done = true;
  });
  browser->SetCancelledCallback([&] { done = true; });
  if (!select.empty()) browser->SetFolder(folder, select);

  // Centred over the owner, or on the main monitor without one.
  ui::PlatformWindow const owner = OwnerOf(mParent);
  Rect over = owner != 0 ? platform.GetWindowRect(owner) : Rect();
  if (owner == 0) {
    std::vector<platform::MonitorDesc> const monitors = platform.GetMonitors();
    if (!monitors.empty()) over = monitors.front().workArea;
  }
  // Example, over a 1920 x 1080 area at the origin: left = (1920 - 520) / 2 = 700 and top = (1080
  // - 420) / 3 = 220. Only the vertical offset is clamped at zero.
  Rect const rect(over.left + (over.width - kWidth) / 2, over.top + std::max(0L, (over.height - kHeight) / 3), kWidth,
                  kHeight);
  boost::intrusive_ptr<FileOpenWindow> window(new FileOpenWindow(browser));
  window->UI_CreateWindow(mTitle, owner, rect,
                          platform::style::kPopup | platform::style::kCaption | platform::style::kSysMenu |
                              platform::style::kThickFrame,
                          0);
  ui::PlatformWindow const native = window->GetPlatformWindow();
  window->ChildPushBack(browser);
  browser->UI_SetLocalRectF(window->UI_GetLocalRectF(false));
  // Only an owner that was enabled is disabled, and later enabled again.
  bool const ownerWasEnabled = owner != 0 && platform.IsWindowEnabled(owner);
  if (ownerWasEnabled) platform.EnableWindow(owner, false);
  window->UI_Show(true);
  window->UI_Activate();
  browser->UI_GainKeyboardFocus();
  gOpenWindow = window.get();
  gOpenBrowser = browser.get();

  // The dialog's own loop: input reaches the dialog (its owner is disabled) until a file is chosen, the
  // person cancels or closes the window.
  while (!done && platform.IsWindow(native) && !window->UI_IsClosing()) {
    // Events keep being processed as long as there are any. Otherwise the loop sleeps 5 ms and
    // stops if there are still no events and the platform clock has not moved.
    if (platform.ProcessEvents()) continue;
    double const before = platform.CurrentTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!platform.ProcessEvents() && platform.CurrentTime() == before) break;
  }

  // The globals are cleared first, so GetOpenWindow and GetOpenBrowser answer null once the loop
  // has ended.
  gOpenWindow = nullptr;
  gOpenBrowser = nullptr;
  browser->SetChosenCallback(nullptr);
  browser->SetCancelledCallback(nullptr);
  if (ownerWasEnabled) platform.EnableWindow(owner, true);
  // The window is closed only if the person has not already closed it.
  if (platform.IsWindow(native) && !window->UI_IsClosing()) window->UI_Close();
  if (owner != 0 && platform.IsWindow(owner)) platform.Activate(owner);
  for (fs::path const& path : mChosen) mPaths.push_back(moxcore::PathToUTF16(path.native()));
  // True only when the browser reported a chosen file.
  return !mChosen.empty();
}

}  // namespace moxui::dialogs
