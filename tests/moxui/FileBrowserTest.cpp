// The file-open dialog's browser, driven by injected keys and clicks on the headless desktop over a real
// folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "moxcore/utility/TextConversion.h"
#include "moxui/dialogs/OS_FileOpenDialog.h"
#include "moxui/dialogs/UI_FileBrowser.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/ui/OS_Window.h"
#include "support/ui/HeadlessDesktop.h"

using namespace moxui;
using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxtest::HeadlessDesktop;
using dialogs::UI_FileBrowser;
namespace fs = std::filesystem;
namespace Keys = moxui::ui::Keys;

namespace {

// A folder holding folders "beta" and "alpha", files "one.xml", "two.txt" and ".hidden.xml", and in
// "beta" a file "inner.xml".
class FileBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mRoot = fs::temp_directory_path() / ("mox-browser-" + std::to_string(std::random_device()()));
    fs::create_directories(mRoot / "beta");
    fs::create_directories(mRoot / "alpha");
    for (fs::path const& file : {mRoot / "one.xml", mRoot / "two.txt", mRoot / ".hidden.xml", mRoot / "beta" / "inner.xml"}) {
      std::ofstream(file) << "<plist/>";
    }
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(mRoot, ec);
  }

  // The browser shown in a window of its own, active, with keyboard focus.
  boost::intrusive_ptr<UI_FileBrowser> Show(std::vector<std::u16string> patterns = {u"*.xml"}) {
    mWindow = mDesk.MakeWindow(Rect(100, 100, 520, 420));
    boost::intrusive_ptr<UI_FileBrowser> browser(new UI_FileBrowser(mRoot, std::move(patterns)));
    mWindow->ChildPushBack(browser);
    browser->UI_SetLocalRectF(mWindow->UI_GetLocalRectF(false));
    browser->SetChosenCallback([this](fs::path const& path) { mChosen.push_back(path); });
    browser->SetCancelledCallback([this] { ++mCancelled; });
    mWindow->UI_Activate();
    browser->UI_GainKeyboardFocus();
    return browser;
  }

  static std::vector<std::u16string> Labels(UI_FileBrowser const& browser) {
    std::vector<std::u16string> out;
    for (auto const& entry : browser.GetEntries()) out.push_back(entry.label);
    return out;
  }

  // The centre of a browser rectangle in global coordinates.
  Point Global(RectF const& local) const {
    Rect const client = mWindow->UI_GetGlobalClientRect();
    return Point(client.left + static_cast<long>(local.left + local.width / 2),
                 client.top + static_cast<long>(local.top + local.height / 2));
  }

  HeadlessDesktop mDesk;
  fs::path mRoot;
  ui::OS_WindowPtr mWindow;
  std::vector<fs::path> mChosen;
  int mCancelled = 0;
};

TEST_F(FileBrowserTest, ListsFoldersThenTheFilesTheFilterSelectsSortedAndWithoutHiddenOnes) {
  auto browser = Show();
  EXPECT_EQ(browser->GetFolder(), mRoot);
  EXPECT_EQ(Labels(*browser), (std::vector<std::u16string>{u"..", u"alpha/", u"beta/", u"one.xml"}));
  EXPECT_EQ(browser->GetSelection(), 0);

  UI_FileBrowser all(mRoot, {});
  EXPECT_EQ(Labels(all), (std::vector<std::u16string>{u"..", u"alpha/", u"beta/", u"one.xml", u"two.txt"}));
  UI_FileBrowser missing(mRoot / "nowhere", {});
  EXPECT_FALSE(missing.CouldReadFolder());
  EXPECT_EQ(Labels(missing), std::vector<std::u16string>{u".."});
}

// Arrows, Enter into a folder, Backspace back up (with the folder left selected), Enter on a file.
TEST_F(FileBrowserTest, KeysBrowseIntoFoldersUpAgainAndChooseAFile) {
  auto browser = Show();
  mDesk->Key(Keys::kDown);
  mDesk->Key(Keys::kDown);
  ASSERT_EQ(browser->GetEntries()[static_cast<size_t>(browser->GetSelection())].label, u"beta/");
  mDesk->Key(Keys::kReturn);
  EXPECT_EQ(browser->GetFolder(), mRoot / "beta");
  EXPECT_EQ(Labels(*browser), (std::vector<std::u16string>{u"..", u"inner.xml"}));

  mDesk->Key(Keys::kBackspace);
  EXPECT_EQ(browser->GetFolder(), mRoot);
  EXPECT_EQ(browser->GetEntries()[static_cast<size_t>(browser->GetSelection())].label, u"beta/");

  // ".." goes up as well; Down from there selects the first entry.
  mDesk->Key(Keys::kReturn);
  mDesk->Key(Keys::kHome);
  mDesk->Key(Keys::kReturn);
  EXPECT_EQ(browser->GetFolder(), mRoot);
  mDesk->Key(Keys::kEnd);
  mDesk->Key(Keys::kDown);  // stays on the last line
  EXPECT_TRUE(mChosen.empty());
  mDesk->Key(Keys::kReturn);
  EXPECT_EQ(mChosen, std::vector<fs::path>{mRoot / "one.xml"});
  EXPECT_EQ(mCancelled, 0);
}

// A typed name is taken in the listed folder; a folder name opens it, "~" is the home folder, Backspace
// first deletes what was typed, and Escape cancels.
TEST_F(FileBrowserTest, TypedNamesOpenFoldersOrAreChosenAsTheyAre) {
  auto browser = Show();
  mDesk->TypeText(u"alpha");
  EXPECT_EQ(browser->GetTypedName(), u"alpha");
  mDesk->Key(Keys::kReturn);
  EXPECT_EQ(browser->GetFolder(), mRoot / "alpha");
  EXPECT_EQ(browser->GetTypedName(), u"");

  mDesk->TypeText(u"../beta/innerX");
  mDesk->Key(Keys::kBackspace);
  mDesk->Key(Keys::kReturn);
  ASSERT_EQ(mChosen.size(), 1u);
  EXPECT_EQ(fs::weakly_canonical(mChosen[0]), fs::weakly_canonical(mRoot / "beta" / "inner"));

  std::string const home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", mRoot.c_str(), 1);
  browser = Show();
  mDesk->TypeText(u"~/beta");
  mDesk->Key(Keys::kReturn);
  setenv("HOME", home.c_str(), 1);
  EXPECT_EQ(browser->GetFolder(), mRoot / "beta");
  mDesk->Key(Keys::kEscape);
  EXPECT_EQ(mCancelled, 1);
}

TEST_F(FileBrowserTest, AClickSelectsADoubleClickOpensAndTheButtonsAnswer) {
  auto browser = Show();
  mDesk->Click(Global(browser->GetRowRect(3)));
  EXPECT_EQ(browser->GetSelection(), 3);
  mDesk->Click(Global(browser->GetRowRect(1)));
  mDesk->Click(Global(browser->GetRowRect(1)));  // a double click
  EXPECT_EQ(browser->GetFolder(), mRoot / "alpha");

  browser = Show();
  mDesk->Click(Global(browser->GetRowRect(3)));
  mDesk->Click(Global(browser->GetOpenButtonRect()));
  EXPECT_EQ(mChosen, std::vector<fs::path>{mRoot / "one.xml"});
  browser = Show();
  mDesk->Click(Global(browser->GetCancelButtonRect()));
  EXPECT_EQ(mCancelled, 1);
}

// Folder names that are not UTF-8 are listed and entered byte for byte; the chosen path keeps them.
TEST_F(FileBrowserTest, FolderNamesThatAreNotUtf8TravelAsTheyAre) {
  fs::path const odd = mRoot / std::string("caf\xe9");
  fs::create_directories(odd);
  std::ofstream(odd / "doc.xml") << "<plist/>";
  auto browser = Show();
  ASSERT_EQ(browser->GetEntries()[3].path, odd);
  EXPECT_EQ(browser->GetEntries()[3].label, moxcore::PathToUTF16(odd.filename().native()) + u"/");
  browser->SetSelection(3);
  mDesk->Key(Keys::kReturn);
  EXPECT_EQ(browser->GetFolder(), odd);
  mDesk->Key(Keys::kDown);
  mDesk->Key(Keys::kReturn);
  EXPECT_EQ(mChosen, std::vector<fs::path>{odd / "doc.xml"});
}

// The dialog as a host runs it: its own window over the owner, which it disables until it is answered.
TEST_F(FileBrowserTest, TheOpenDialogRunsUntilAFileIsChosenOrItIsCancelled) {
  ui::OS_WindowPtr owner = mDesk.MakeWindow(Rect(0, 0, 900, 700));
  dialogs::OS_FileOpenDialog open(u"Open Workspace", owner.get());
  open.AddFilter(u"Workspaces", u"*.txt;*.xml");
  open.SetInitialPath(mRoot / "one.xml");
  bool ownerDisabled = false;
  mDesk->PostJob([&] {
    ownerDisabled = !mDesk->IsWindowEnabled(owner->GetPlatformWindow());
    UI_FileBrowser* browser = dialogs::OS_FileOpenDialog::GetOpenBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetEntries()[static_cast<size_t>(browser->GetSelection())].label, u"one.xml");
    mDesk->Key(Keys::kDown);
    mDesk->Key(Keys::kReturn);
  });
  ASSERT_TRUE(open.RunModal());
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(mDesk->IsWindowEnabled(owner->GetPlatformWindow()));
  EXPECT_EQ(open.GetPaths(), std::vector<fs::path>{mRoot / "two.txt"});
  EXPECT_EQ(open.GetFilePaths(), std::vector<std::u16string>{moxcore::PathToUTF16((mRoot / "two.txt").native())});
  EXPECT_EQ(dialogs::OS_FileOpenDialog::GetOpenWindow(), nullptr);

  mDesk->PostJob([&] { mDesk->Key(Keys::kEscape); });
  EXPECT_FALSE(open.RunModal());
  EXPECT_TRUE(open.GetFilePaths().empty());
  // Nobody answers: the dialog gives up instead of waiting for ever.
  EXPECT_FALSE(open.RunModal());
}

}  // namespace
