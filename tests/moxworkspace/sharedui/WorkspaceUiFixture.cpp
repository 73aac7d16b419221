/*
 * Implements the UI test fixture: the built-ins Editing and Color, a manager whose saves fail for
 * chosen names, and helpers that arrange, store and list workspaces and read the dialogs shown
 * since the last look. SetUp builds the manager over the folders made for the test and hands it to
 * the workspace's commands. TearDown undoes these steps in reverse order before the folders are
 * removed.
 */
#include "WorkspaceUiFixture.h"

#include <cstdlib>
#include <sstream>

#include "moxcore/config/Localizer.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"

namespace moxworkspace::test {

void UiBuiltIns::GetWorkspaces(std::vector<std::u16string>& names) const {
  names.push_back(u"Editing");
  names.push_back(u"Color");
}

std::unique_ptr<ws::WorkspaceBuilder> UiBuiltIns::CreateWorkspaceBuilder(std::u16string const& name,
                                                                         ws::Workspace& workspace) const {
  if (name == u"Editing") return GroupsBuilder(workspace, {{kPlainPanel, kHidingPanel}});
  if (name == u"Color") return GroupsBuilder(workspace, {{kPlainPanel}, {kStateSavingPanel}});
  // Any other name has no builder.
  return nullptr;
}

void UiManager::DoSaveWorkspace(std::u16string const& name, ws::WorkspaceEntryImplData* entry) {
  // Failing names throw before the base save is called, so the base never sees those names.
  if (failingSaves.count(name) != 0) throw std::runtime_error("no space left on the disk");
  ws::Manager::DoSaveWorkspace(name, entry);
}

void WorkspaceUiFixture::SetUp() {
  PersistenceFixture::SetUp();
  ASSERT_NO_FATAL_FAILURE(CreateManagerFolders("mox-wsui"));
  mManager =
      std::make_unique<UiManager>(Ws(), mUser, mArchive, mSettingsFile, &mBuiltIns, &mSystemProvider, false);
  // The commands need the manager before any New, Delete or Reset command runs.
  Cws().commands.SetManager(mManager.get());
}

void WorkspaceUiFixture::TearDown() {
  // The commands drop the manager before it is destroyed, and translations added by a test are
  // cleared so they reach no later test.
  Cws().commands.SetManager(nullptr);
  mManager.reset();
  moxcore::config::Localizer::Get().ClearTranslations();
  RemoveManagerFolders();
  PersistenceFixture::TearDown();
}

void WorkspaceUiFixture::CreateWorkspace(std::u16string const& name,
                                         std::vector<std::list<std::string>> const& groups) {
  // The current workspace keeps its own arrangement; the new one starts from the given groups.
  if (mManager->HasCurrentWorkspace()) mManager->DefaultingToProjectWorkspace();
  Arrange(groups, moxcore::UTF16to8(name));
  mManager->CreateUserWorkspace(name);
}

void WorkspaceUiFixture::AddSystemWorkspace(std::u16string const& name, std::list<std::string> const& types) {
  // The live arrangement is saved first and restored after the system layout is built, so adding a
  // system workspace leaves the workspace as it was.
  moxcore::proplist::PropList before = Save();
  GroupsBuilder(Ws(), {types})->BuildWorkspace();
  moxcore::proplist::PropList document = Save(name);
  ws::RestoreWorkspace(Ws(), before, true, true, false);
  // Only the document file goes into the system folder; tests call this before Initialize.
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
  // Copies only the dialogs after the mDialogsSeen mark, then moves the mark to the end; for
  // example, with 3 dialogs shown and 1 already seen, the 2 latest come back.
  std::vector<moxui::platform::DialogRequest> out(shown.begin() + static_cast<long>(mDialogsSeen),
                                                  shown.end());
  mDialogsSeen = shown.size();
  return out;
}

}  // namespace moxworkspace::test
