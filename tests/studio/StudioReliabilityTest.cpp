// The studio's own file handling on the headless desktop: a configuration folder named by any bytes, and
// a quit whose save fails told to the person (or, from scripts, to the exit status) instead of losing the
// arrangement silently.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdio.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "StudioApp.h"
#include "moxcore/filesupport/Dir.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/ui/UI_NodeManager.h"
#include "support/core/TempDir.h"

namespace {

using HP = moxui::platform::headless::HeadlessPlatform;

class StudioReliabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mPlatform = std::make_shared<HP>();
    moxui::ui::UI_NodeManager::Initialize(mPlatform);
  }
  void TearDown() override {
    moxcore::filesupport::Dir::ResetPrefDir();
    moxui::ui::UI_NodeManager::Terminate();
    mPlatform.reset();
  }
  // The configuration folder, given as the raw bytes of its path.
  void UseConfigDir(std::string const& path) {
    moxcore::filesupport::Dir::SetPrefDir(moxcore::PathToUTF16(path));
  }
  std::unique_ptr<studio::StudioApp> Start() {
    auto app = std::make_unique<studio::StudioApp>(mPlatform, studio::StudioApp::Options{});
    app->BuildDefaultLayout();
    return app;
  }
  static std::string Read(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  // The configuration folder moves away and a file takes its place, so that nothing can be saved there.
  void BlockFolder(std::string const& folder) {
    ASSERT_EQ(::rename(folder.c_str(), (folder + ".away").c_str()), 0);
    moxtest::WriteFileBytes(folder, "a file where the folder should be");
  }
  void UnblockFolder(std::string const& folder) {
    ::unlink(folder.c_str());
    ASSERT_EQ(::rename((folder + ".away").c_str(), folder.c_str()), 0);
  }
  std::string LastDialogText() const {
    return mPlatform->ShownDialogs().empty() ? std::string()
                                             : moxcore::UTF16to8(mPlatform->ShownDialogs().back().text);
  }

  std::shared_ptr<HP> mPlatform;
  moxtest::TempDir mTmp;
};

// A folder whose name is not UTF-8 is the folder the arrangement is kept in.
TEST_F(StudioReliabilityTest, AConfigFolderWhoseNameIsNotUtf8IsTheOneWrittenInto) {
  std::string const folder = mTmp.Path() + "/config\xff";
  UseConfigDir(folder);
  auto app = Start();
  app->RestoreSavedWorkspace();
  app->QuitWithoutAsking();
  EXPECT_TRUE(app->Run());
  struct stat st;
  EXPECT_EQ(::stat((folder + "/CurrentWorkspace.xml").c_str(), &st), 0);
  EXPECT_EQ(mTmp.Entries(), std::vector<std::string>{"config\xff"});
}

// The save on quit fails (the configuration folder has turned into a file): the person is asked, and
// going on keeps the studio running so that a later quit can still save; quitting anyway is reported by
// Run.
TEST_F(StudioReliabilityTest, AFailedSaveOnQuitIsToldAndThePersonChooses) {
  std::string const folder = mTmp.File("config");
  UseConfigDir(folder);
  {
    auto app = Start();
    app->RestoreSavedWorkspace();
    BlockFolder(folder);
    mPlatform->QueueDialogButton(0);  // Cancel
    app->Quit();
    EXPECT_NE(LastDialogText().find("could not be saved"), std::string::npos) << LastDialogText();
    // The person frees the way and quits again: this time the arrangement is saved.
    UnblockFolder(folder);
    app->Quit();
    EXPECT_TRUE(app->Run());
  }
  auto app = Start();
  app->RestoreSavedWorkspace();
  BlockFolder(folder);
  std::size_t const shown = mPlatform->ShownDialogs().size();
  mPlatform->QueueDialogButton(1);  // Quit Anyway
  app->Quit();
  EXPECT_EQ(mPlatform->ShownDialogs().size(), shown + 1);
  EXPECT_FALSE(app->Run());
  UnblockFolder(folder);
}

// From scripts (--quit-after) nobody is asked: the failure shows in Run's answer, the exit status.
TEST_F(StudioReliabilityTest, AFailedSaveOnAScriptedQuitFailsTheRun) {
  std::string const folder = mTmp.File("config");
  UseConfigDir(folder);
  auto app = Start();
  app->RestoreSavedWorkspace();
  BlockFolder(folder);
  std::size_t const shown = mPlatform->ShownDialogs().size();
  app->QuitWithoutAsking();
  EXPECT_FALSE(app->Run());
  EXPECT_EQ(mPlatform->ShownDialogs().size(), shown);
}

}  // namespace
