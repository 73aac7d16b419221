#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "moxcore/filesupport/Dir.h"
#include "moxcore/geom/Rect.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/manager/WorkspaceDirs.h"
#include "moxworkspace/manager/WorkspaceProviderBase.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/persistence/FrameBuilder.h"
#include "moxworkspace/persistence/SplitterBuilder.h"
#include "moxworkspace/persistence/WorkspaceBuilder.h"
#include "support/model/PersistenceFixture.h"

// Kept to this header so that only the test programs that work with a file manager build it.
namespace moxworkspace::test {

class SystemFolderProvider : public ws::SystemWorkspaceProviderBase {
 public:
  std::u16string folder;
  void GetSystemWorkspaceFolder(std::u16string& out) const override { out = folder; }
};

// One window of groups side by side, each holding the given panel types.
inline std::unique_ptr<ws::WorkspaceBuilder> GroupsBuilder(ws::Workspace& workspace,
                                                           std::vector<std::list<std::string>> groups) {
  std::unique_ptr<ws::BuilderBase> root = std::make_unique<ws::FrameBuilder>(groups.back());
  for (size_t i = groups.size() - 1; i-- > 0;) {
    root = std::make_unique<ws::SplitterBuilder>(true, std::make_unique<ws::FrameBuilder>(groups[i]),
                                                 std::move(root));
  }
  auto builder = std::make_unique<ws::WorkspaceBuilder>(workspace, true, false);
  builder->AddWindow(std::move(root), moxcore::geom::RectT<long>{100, 80, 1000, 700}, "");
  return builder;
}

// A headless workspace with fresh folders for a file manager: a temporary root whose "prefs" folder is
// the preferences folder while the test runs (so the user's saved and archived workspaces and the
// manager's settings file lie there), and a "system" folder beside it that mSystemProvider names.
class ManagerFoldersFixture : public PersistenceFixture {
 protected:
  // Makes the folders, the root's name beginning with prefix; a fatal failure when it cannot be made.
  void CreateManagerFolders(std::string const& prefix) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    mRoot = pattern;
    moxcore::filesupport::Dir::SetPrefDir(moxcore::UTF8to16(mRoot + "/prefs"));
    moxworkspace::workspaceutils::GetWorkspaceDirs(u"", mUser, mArchive, mSettingsFile);
    mSystem = moxcore::UTF8to16(mRoot + "/system");
    fs::create_directories(mRoot + "/system");
    mSystemProvider.folder = mSystem;
  }

  // Puts the preferences folder back and removes the root with all in it, whatever rights a test took
  // away from it.
  void RemoveManagerFolders() {
    namespace fs = std::filesystem;
    moxcore::filesupport::Dir::ResetPrefDir();
    if (mRoot.empty()) return;
    std::error_code error;
    fs::permissions(mRoot, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(mRoot, error);
  }

  // Arranges the live workspace as groups side by side, each with its panels; a panel's state is label.
  void Arrange(std::vector<std::list<std::string>> const& groups, std::string const& label) {
    GroupsBuilder(Ws(), groups)->BuildWorkspace();
    ASSERT_EQ(CheckWorkspace(), "");
    for (ws::TabPanel* panel : OpenPanels()) {
      if (auto* test = dynamic_cast<TestPanel*>(panel)) test->state = label;
    }
  }

  // The bytes of a file; empty when it cannot be read.
  static std::string Bytes(std::u16string const& path) {
    std::ifstream in(moxcore::UTF16to8(path), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  std::string mRoot;
  std::u16string mUser, mArchive, mSettingsFile, mSystem;
  SystemFolderProvider mSystemProvider;
};

}  // namespace moxworkspace::test
