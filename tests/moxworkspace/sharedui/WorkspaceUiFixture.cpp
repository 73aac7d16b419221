#include "WorkspaceUiFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "moxcore/config/Localizer.h"
#include "moxcore/filesupport/Dir.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/manager/WorkspaceDirs.h"
#include "moxworkspace/persistence/FrameBuilder.h"
#include "moxworkspace/persistence/SplitterBuilder.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"

namespace moxworkspace::test {

namespace fs = std::filesystem;

namespace {
std::unique_ptr<ws::WorkspaceBuilder> GroupsBuilder(ws::Workspace& workspace,
                                                    std::vector<std::list<std::string>> const& groups) {
  std::unique_ptr<ws::BuilderBase> root = std::make_unique<ws::FrameBuilder>(groups.back());
  for (size_t i = groups.size() - 1; i-- > 0;) {
    root = std::make_unique<ws::SplitterBuilder>(true, std::make_unique<ws::FrameBuilder>(groups[i]),
                                                 std::move(root));
  }
  auto builder = std::make_unique<ws::WorkspaceBuilder>(workspace, true, false);
  builder->AddWindow(std::move(root), moxcore::geom::RectT<long>{100, 80, 1000, 700}, "");
  return builder;
}
}  // namespace

void UiBuiltIns::GetWorkspaces(std::vector<std::u16string>& names) const {
  names.push_back(u"Editing");
  names.push_back(u"Color");
}

std::unique_ptr<ws::WorkspaceBuilder> UiBuiltIns::CreateWorkspaceBuilder(std::u16string const& name,
                                                                         ws::Workspace& workspace) const {
  if (name == u"Editing") return GroupsBuilder(workspace, {{kPlainPanel, kHidingPanel}});
  if (name == u"Color") return GroupsBuilder(workspace, {{kPlainPanel}, {kStateSavingPanel}});
  return nullptr;
}

void UiManager::DoSaveWorkspace(std::u16string const& name, ws::WorkspaceEntryImplData* entry) {
  if (failingSaves.count(name) != 0) throw std::runtime_error("no space left on the disk");
  ws::Manager::DoSaveWorkspace(name, entry);
}

void WorkspaceUiFixture::SetUp() {
  PersistenceFixture::SetUp();
  std::string pattern = (fs::temp_directory_path() / "mox-wsui-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  mRoot = pattern;
  moxcore::filesupport::Dir::SetPrefDir(moxcore::UTF8to16(mRoot + "/prefs"));
  moxworkspace::workspaceutils::GetWorkspaceDirs(u"", mUser, mArchive, mSettingsFile);
  mSystem = moxcore::UTF8to16(mRoot + "/system");
  fs::create_directories(mRoot + "/system");
  mSystemProvider.folder = mSystem;
  mManager =
      std::make_unique<UiManager>(Ws(), mUser, mArchive, mSettingsFile, &mBuiltIns, &mSystemProvider, false);
  Cws().commands.SetManager(mManager.get());
}

void WorkspaceUiFixture::TearDown() {
  Cws().commands.SetManager(nullptr);
  mManager.reset();
  moxcore::config::Localizer::Get().ClearTranslations();
  moxcore::filesupport::Dir::ResetPrefDir();
  std::error_code error;
  fs::remove_all(mRoot, error);
  PersistenceFixture::TearDown();
}

void WorkspaceUiFixture::Arrange(std::vector<std::list<std::string>> const& groups,
                                 std::string const& label) {
  GroupsBuilder(Ws(), groups)->BuildWorkspace();
  ASSERT_EQ(CheckWorkspace(), "");
  for (ws::TabPanel* panel : OpenPanels())
    if (auto* test = dynamic_cast<TestPanel*>(panel)) test->state = label;
}

void WorkspaceUiFixture::CreateWorkspace(std::u16string const& name,
                                         std::vector<std::list<std::string>> const& groups) {
  // The current workspace keeps its own arrangement; the new one starts from the given groups.
  if (mManager->HasCurrentWorkspace()) mManager->DefaultingToProjectWorkspace();
  Arrange(groups, moxcore::UTF16to8(name));
  mManager->CreateUserWorkspace(name);
}

void WorkspaceUiFixture::AddSystemWorkspace(std::u16string const& name, std::list<std::string> const& types) {
  moxcore::proplist::PropList before = Save();
  GroupsBuilder(Ws(), {types})->BuildWorkspace();
  moxcore::proplist::PropList document = Save(name);
  ws::RestoreWorkspace(Ws(), before, true, true, false);
  moxcore::proplist::utils::SavePropList(mSystem + u"/" + name + u".xml", document);
}

std::vector<std::string> WorkspaceUiFixture::Names() {
  std::vector<std::u16string> names;
  mManager->GetUISortedWorkspaceNames(names);
  std::vector<std::string> out;
  for (auto const& name : names) out.push_back(moxcore::UTF16to8(name));
  return out;
}

std::vector<moxui::platform::DialogRequest> WorkspaceUiFixture::NewDialogs() {
  auto const& shown = Desktop().ShownDialogs();
  std::vector<moxui::platform::DialogRequest> out(shown.begin() + static_cast<long>(mDialogsSeen),
                                                  shown.end());
  mDialogsSeen = shown.size();
  return out;
}

std::string WorkspaceUiFixture::Bytes(std::u16string const& path) {
  std::ifstream in(moxcore::UTF16to8(path), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace moxworkspace::test
