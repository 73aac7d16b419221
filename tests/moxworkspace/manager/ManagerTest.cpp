/*
 * Tests ws::Manager with the two default built-ins over the fixture's temporary folders. They
 * cover calls refused before Initialize, switching that saves the workspace left and loads the one
 * chosen, and built-ins built on first use and then stored. They also cover creating, deleting,
 * reverting, adding, resetting and leaving workspaces. Each test arranges panels through the
 * fixture and acts on a manager from NewManager. It then checks Outline and States of the live
 * workspace, the files in the user, archive and system folders, the settings, and the calls a
 * RecordingMenuHelper recorded.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "moxcore/config/Localizer.h"
#include "moxcore/filesupport/File.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"

namespace moxworkspace::test {
namespace {

using moxcore::proplist::PropList;

class ManagerTest : public ManagerFixture {
 protected:
  // The built-ins must be in place before NewManager hands them to a manager; tests that add
  // layouts also do so before calling NewManager.
  void SetUp() override {
    ManagerFixture::SetUp();
    UseDefaultBuiltIns();
  }
};

// Before Initialize, every listed call raises code 25, and a second Initialize raises 24.
// Afterwards, the two built-ins are listed.
TEST_F(ManagerTest, OperationsBeforeInitializeAndASecondInitializeAreRefused) {
  TestManager& manager = NewManager(false, false);
  std::vector<std::u16string> names;
  EXPECT_EQ(WorkspaceErrorOf([&] { manager.SetCurrentWorkspace(u"Editing"); }), 25);
  EXPECT_EQ(WorkspaceErrorOf([&] { manager.CreateUserWorkspace(u"A"); }), 25);
  EXPECT_EQ(WorkspaceErrorOf([&] { manager.GetWorkspaces(names); }), 25);
  EXPECT_EQ(WorkspaceErrorOf([&] { manager.GetUISortedWorkspaceNames(names); }), 25);
  EXPECT_EQ(WorkspaceErrorOf([&] { manager.DefaultingToProjectWorkspace(); }), 25);
  manager.Initialize();
  EXPECT_EQ(WorkspaceErrorOf([&] { manager.Initialize(); }), 24);
  EXPECT_EQ(Names(manager), (std::vector<std::string>{"Color", "Editing"}));
}

// A holds plain and hiding in one group, and B holds three groups. Each carries its own panel
// state, "a" or "b", so a mix-up between them shows in States.
TEST_F(ManagerTest, SwitchingBackAndForthKeepsEachWorkspacesArrangementAndItsPanels) {
  TestManager& manager = NewManager();
  Arrange({{kPlainPanel, kHidingPanel}}, "a");
  manager.CreateUserWorkspace(u"A");
  std::string const outlineA = Outline();
  ws::TabPanel* const plain = OpenPanels().front();

  manager.CreateUserWorkspace(u"B");
  Arrange({{kPlainPanel}, {kStateSavingPanel}, {kHidingPanel}}, "b");
  std::string const outlineB = Outline();
  ASSERT_NE(outlineA, outlineB);

  // Going round twice checks that both arrangements survive repeated saves and loads.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(manager.SetCurrentWorkspace(u"A"));
    EXPECT_EQ(Outline(), outlineA);
    EXPECT_EQ(States(), (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(manager.GetCurrentWorkspace(), u"A");
    // The plain panel lives on through every switch: both workspaces name its type.
    EXPECT_EQ(OpenPanels().front(), plain);
    ASSERT_TRUE(manager.SetCurrentWorkspace(u"B"));
    EXPECT_EQ(Outline(), outlineB);
    EXPECT_EQ(States(), (std::vector<std::string>{"b", "b", "b"}));
    EXPECT_EQ(OpenPanels().front(), plain);
    EXPECT_EQ(CheckWorkspace(), "");
  }

  // A change made in B is saved when switching away and comes back with it.
  Panel(MainRoot(), 0)->state = "changed";
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"A"));
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"B"));
  EXPECT_EQ(States().front(), "changed");
}

// Switching to the workspace that is already current opens no file in the user folder. The unsaved
// state is therefore not written, and the stored file still lacks it.
TEST_F(ManagerTest, SwitchingToTheCurrentWorkspaceTouchesNoFile) {
  TestManager& manager = NewManager();
  Arrange({{kPlainPanel}}, "a");
  manager.CreateUserWorkspace(u"A");
  Panel(MainRoot(), 0)->state = "unsaved";
  int const opens = OpensDuring(mUser, [&] { EXPECT_TRUE(manager.SetCurrentWorkspace(u"A")); });
  EXPECT_EQ(opens, 0);
  PropList stored;
  moxcore::proplist::utils::LoadPropList(manager.GetWorkspaceFile(u"A"), stored);
  EXPECT_EQ(stored.HasKey("MOX_Wrkspce"), true);
  EXPECT_EQ(Bytes(manager.GetWorkspaceFile(u"A")).find("unsaved"), std::string::npos);
}

// A built-in has no file until it is first used. The first switch asks the builder and stores the
// result under the built-in's name. Color is built the same way, bringing requests to 2, and the
// return to Editing loads the stored file without a third request.
TEST_F(ManagerTest, ABuiltInIsBuiltAndStoredOnFirstUseAndLoadedAfterwards) {
  TestManager& manager = NewManager();
  RecordingMenuHelper helper;
  helper.manager = &manager;
  manager.AddMenuHelper(&helper);
  EXPECT_EQ(manager.GetWorkspaceFile(u"Editing"), u"");

  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
  EXPECT_EQ(mBuiltIns.builderRequests, 1);
  EXPECT_EQ(Outline().find("G[test.plain*,test.hiding]") != std::string::npos, true) << Outline();
  std::u16string const file = manager.GetWorkspaceFile(u"Editing");
  ASSERT_NE(file, u"");
  PropList stored;
  moxcore::proplist::utils::LoadPropList(file, stored);
  EXPECT_EQ(ws::GetWorkspaceUserName(stored), u"Editing");

  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Color"));
  EXPECT_EQ(mBuiltIns.builderRequests, 2);
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
  EXPECT_EQ(mBuiltIns.builderRequests, 2);
  // Every Active event of the three switches was recorded while CheckWorkspaceLoading answered
  // true, and loading is over once the last switch returns.
  EXPECT_EQ(helper.events, (std::vector<std::string>{"Rebuild", "Active Editing (loading)",
                                                     "Active Color (loading)", "Active Editing (loading)"}));
  EXPECT_FALSE(manager.CheckWorkspaceLoading());
}

// A builder that raises part way, as a host's own layout code might.
class FailingBuilder : public ws::BuilderBase {
 public:
  // Throws from Build, so a switch to a workspace built with it fails part way.
  void Build(ws::BuildContext&, ws::Splitter&, bool) const override { throw std::runtime_error("no layout"); }
};

TEST_F(ManagerTest, ABuiltInThatFailsToBuildLeavesThePreviousWorkspaceCurrentAndUnchanged) {
  // Broken builds a window whose builder throws. Old hands over a stored document whose
  // MOX_Wrkspce value is replaced with "1.1", which the manager refuses with code 23.
  mBuiltIns.layouts.push_back({u"Broken", "", [](ws::Workspace& w) {
                                 auto builder = std::make_unique<ws::WorkspaceBuilder>(w, true, false);
                                 builder->AddWindow(std::make_unique<FailingBuilder>(), {0, 0, 800, 600}, "");
                                 return builder;
                               }});
  mBuiltIns.layouts.push_back({u"Old", "", [this](ws::Workspace& w) {
                                 auto builder = std::make_unique<ws::WorkspaceBuilder>(w, true, true);
                                 // this is captured so the maker can call Document when the
                                 // manager asks for the builder.
                                 builder->GetPropList() = Document(u"Old", {kPlainPanel});
                                 builder->GetPropList().SetValue("MOX_Wrkspce", "1.1");
                                 return builder;
                               }});
  TestManager& manager = NewManager();
  Arrange({{kPlainPanel}, {kHidingPanel}}, "a");
  manager.CreateUserWorkspace(u"A");
  std::string const outline = Outline();
  std::vector<std::string> const files = FilesIn(mUser);

  // The builder's runtime_error reaches the caller as it is, not as a workspace error.
  EXPECT_THROW(manager.SetCurrentWorkspace(u"Broken"), std::runtime_error);
  EXPECT_EQ(WorkspaceErrorOf([&] { manager.SetCurrentWorkspace(u"Old"); }), 23);
  EXPECT_EQ(manager.GetCurrentWorkspace(), u"A");
  EXPECT_EQ(Outline(), outline);
  EXPECT_EQ(CheckWorkspace(), "");
  EXPECT_EQ(FilesIn(mUser), files);
  EXPECT_EQ(manager.GetWorkspaceFile(u"Broken"), u"");
  EXPECT_FALSE(manager.CheckWorkspaceLoading());
  // And the previous workspace still saves its own arrangement.
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"A"));
  EXPECT_EQ(Outline(), outline);
}

// A layout without a maker gets no builder, so switching to it answers false, as for a name nobody
// knows. Revert and Delete raise 28 for the unknown name instead.
TEST_F(ManagerTest, UnknownNamesAndMissingBuildersGiveFalseOrUnknownWorkspace) {
  mBuiltIns.layouts.push_back({u"NoBuilder", "", nullptr});
  TestManager& manager = NewManager();
  EXPECT_FALSE(manager.SetCurrentWorkspace(u"NoBuilder"));
  EXPECT_FALSE(manager.SetCurrentWorkspace(u"Nowhere"));
  EXPECT_FALSE(manager.HasCurrentWorkspace());
  EXPECT_EQ(WorkspaceErrorOf([&] { manager.RevertWorkspace(u"Nowhere"); }), 28);
  EXPECT_EQ(WorkspaceErrorOf([&] { manager.DeleteUserWorkspace(u"Nowhere"); }), 28);
}

// Trace: A and B are created with the window at 200/640, then the window moves to 300/800. Without
// main-frame sizing, switching to A leaves the window at 300. That switch saved B at 300/800. So
// after the window moves back to 200/640 and sizing is turned on, switching to B brings it to B's
// stored 300/800.
TEST_F(ManagerTest, TheMainWindowFollowsAStoredWorkspaceOnlyWhenTheManagerSizesIt) {
  TestManager& manager = NewManager();
  MainRoot();
  Main()->UI_SetGlobalStructureRect({200, 150, 640, 480});
  manager.CreateUserWorkspace(u"A");
  manager.CreateUserWorkspace(u"B");
  Main()->UI_SetGlobalStructureRect({300, 250, 800, 600});

  manager.SetSizeMainFrame(false);
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"A"));
  EXPECT_EQ(Main()->UI_GetGlobalStructureRect().left, 300);
  EXPECT_EQ(Main()->UI_GetGlobalStructureRect().width, 800);
  Main()->UI_SetGlobalStructureRect({200, 150, 640, 480});
  manager.SetSizeMainFrame(true);
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"B"));
  EXPECT_EQ(Main()->UI_GetGlobalStructureRect().left, 300);
  EXPECT_EQ(Main()->UI_GetGlobalStructureRect().width, 800);
}

// With no built-ins, only the four created names exist. The UI order ignores case and gives al,
// Alpha, alpha2, beta, while GetWorkspaces lists them in another order, with Alpha first.
TEST_F(ManagerTest, NamesAreSortedForDisplayWithoutRegardToCase) {
  mBuiltIns.layouts.clear();
  TestManager& manager = NewManager();
  MainRoot();
  for (auto name : {u"beta", u"Alpha", u"alpha2", u"al"}) manager.CreateUserWorkspace(name);
  std::vector<std::u16string> sorted;
  manager.GetUISortedWorkspaceNames(sorted);
  EXPECT_EQ(sorted, (std::vector<std::u16string>{u"al", u"Alpha", u"alpha2", u"beta"}));
  EXPECT_EQ(Names(manager), (std::vector<std::string>{"Alpha", "al", "alpha2", "beta"}));
  EXPECT_EQ(manager.GetNumberWorkspaces(), 4);
}

TEST_F(ManagerTest, CreatingStoresTheLiveArrangementWithAnArchivedCopyAndRefusesBadNames) {
  TestManager& manager = NewManager();
  RecordingMenuHelper helper;
  manager.AddMenuHelper(&helper);
  Arrange({{kPlainPanel}}, "a");
  manager.CreateUserWorkspace(u"A");
  EXPECT_EQ(helper.events, (std::vector<std::string>{"Rebuild", "Rebuild", "Active A"}));
  EXPECT_TRUE(manager.HasArchivedWorkspace(u"A"));
  EXPECT_EQ(Bytes(manager.GetWorkspaceFile(u"A")), Bytes(manager.GetArchivedWorkspaceFile(u"A")));

  // An existing name raises 26, whether it belongs to a user workspace or a built-in. Each name in
  // the list below raises 27.
  EXPECT_EQ(WorkspaceErrorOf([&] { manager.CreateUserWorkspace(u"A"); }), 26);
  EXPECT_EQ(WorkspaceErrorOf([&] { manager.CreateUserWorkspace(u"Editing"); }), 26);
  std::vector<std::u16string> const bad = {u"",
                                           u"   ",
                                           std::u16string(10000, u'x'),
                                           std::u16string(u"a\0b", 3),
                                           u"tab\there",
                                           u"$$$/test/Untranslated"};
  for (auto const& name : bad) {
    EXPECT_EQ(WorkspaceErrorOf([&] { manager.CreateUserWorkspace(name); }), 27) << moxcore::UTF16to8(name);
  }
  // Names with path separators are only names: the file names are the manager's own.
  manager.CreateUserWorkspace(u"../../etc/passwd");
  manager.CreateUserWorkspace(u"a/b");
  manager.CreateUserWorkspace(u"a_b");
  // A plus the three separator names: one file each in the user folder and in the archive folder.
  EXPECT_EQ(FilesIn(mUser).size(), 4u);
  EXPECT_EQ(FilesIn(mArchive).size(), 4u);
  // a/b and a_b are both kept, each with its own archive file.
  EXPECT_NE(manager.GetArchivedWorkspaceFile(u"a/b"), manager.GetArchivedWorkspaceFile(u"a_b"));
  for (auto const& file : FilesIn(mUser)) {
    EXPECT_EQ(file.rfind("UserWorkspace", 0), 0u) << file;
    EXPECT_EQ(file.substr(file.size() - 4), ".xml");
  }
  // Each accepted creation adds a Rebuild and an Active event. That gives three events up to A,
  // then two for each of the three separator names, 3 + 2 × 3 = 9; refused names add none.
  EXPECT_EQ(helper.events.size(), 9u);
}

// Deleting a user workspace removes its file and its archive and leaves no current workspace,
// recording a single Rebuild. Deleted built-ins, the current one included, leave the list, and a
// fresh manager over the same folders lists nothing either.
TEST_F(ManagerTest, DeletingRemovesTheFileAndTheArchiveAndADeletedBuiltInStaysDeleted) {
  TestManager& manager = NewManager();
  RecordingMenuHelper helper;
  manager.AddMenuHelper(&helper);
  MainRoot();
  manager.CreateUserWorkspace(u"A");
  helper.events.clear();
  manager.DeleteUserWorkspace(u"A");
  EXPECT_FALSE(manager.HasNamedWorkspace(u"A"));
  EXPECT_FALSE(manager.HasCurrentWorkspace());
  EXPECT_EQ(FilesIn(mUser), std::vector<std::string>{});
  EXPECT_EQ(FilesIn(mArchive), std::vector<std::string>{});
  EXPECT_EQ(helper.events, std::vector<std::string>{"Rebuild"});

  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Color"));
  manager.DeleteUserWorkspace(u"Color");
  manager.DeleteUserWorkspace(u"Editing");
  EXPECT_EQ(Names(manager), std::vector<std::string>{});
  EXPECT_EQ(Names(NewManager()), std::vector<std::string>{});
  // A reset removes the settings, and with them the memory of what was deleted.
  Mgr().ResetWorkspaceMgr();
  EXPECT_EQ(Names(Mgr()), (std::vector<std::string>{"Color", "Editing"}));
}

TEST_F(ManagerTest, AWorkspaceWhoseFileCannotBeRemovedStaysListedWithItsArchive) {
  TestManager& manager = NewManager();
  MainRoot();
  manager.CreateUserWorkspace(u"A");
  // A is left for Editing before its file is replaced, so A is not the current workspace when it
  // is deleted.
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
  // A folder in the file's place cannot be removed as a file, whoever runs the test.
  std::string const file = moxcore::UTF16to8(manager.GetWorkspaceFile(u"A"));
  ASSERT_EQ(::unlink(file.c_str()), 0);
  ASSERT_EQ(::mkdir(file.c_str(), 0755), 0);
  WriteBytes(manager.GetWorkspaceFile(u"A") + u"/inside", "x");
  manager.DeleteUserWorkspace(u"A");
  EXPECT_TRUE(manager.HasNamedWorkspace(u"A"));
  EXPECT_TRUE(manager.HasArchivedWorkspace(u"A"));
  EXPECT_EQ(FilesIn(mArchive).size(), 1u);
}

// The archive keeps the arrangement from creation. SaveWorkspace writes the later arrangement to
// A's file, yet reverting the current A brings the created one back live.
TEST_F(ManagerTest, RevertingTheCurrentWorkspaceRestoresItsArchivedArrangement) {
  TestManager& manager = NewManager();
  Arrange({{kPlainPanel}}, "created");
  manager.CreateUserWorkspace(u"A");
  std::string const created = Outline();
  Arrange({{kPlainPanel}, {kHidingPanel}}, "later");
  manager.SaveWorkspace(u"A");

  manager.RevertWorkspace(u"A");
  EXPECT_EQ(Outline(), created);
  EXPECT_EQ(States(), std::vector<std::string>{"created"});
  EXPECT_EQ(manager.GetCurrentWorkspace(), u"A");
  // The file follows at the next save of the current workspace.
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"A"));
  EXPECT_EQ(Outline(), created);
}

// Reverting A while B is current copies A's archive over A's file and leaves B and the live
// arrangement alone.
TEST_F(ManagerTest, RevertingAnotherWorkspaceReplacesItsFileOnly) {
  TestManager& manager = NewManager();
  Arrange({{kPlainPanel}}, "created");
  manager.CreateUserWorkspace(u"A");
  std::string const created = Outline();
  Arrange({{kPlainPanel}, {kHidingPanel}}, "later");
  manager.CreateUserWorkspace(u"B");  // saves A as it is now, then B is current
  std::string const live = Outline();
  std::string const fileOfB = Bytes(manager.GetWorkspaceFile(u"B"));

  manager.RevertWorkspace(u"A");
  EXPECT_EQ(manager.GetCurrentWorkspace(), u"B");
  EXPECT_EQ(Outline(), live);
  EXPECT_EQ(Bytes(manager.GetWorkspaceFile(u"A")), Bytes(manager.GetArchivedWorkspaceFile(u"A")));
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"A"));
  EXPECT_EQ(Outline(), created);
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"B"));
  EXPECT_EQ(Outline(), live);
  EXPECT_NE(fileOfB, "");
}

// When Editing is current, reverting rebuilds it through the builder. When it is not, its stored
// file is forgotten, so the changed arrangement saved on leaving it is dropped and the next switch
// asks the builder again (requests + 1).
TEST_F(ManagerTest, RevertingABuiltInRebuildsItWhenCurrentAndForgetsItsFileOtherwise) {
  TestManager& manager = NewManager();
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
  std::string const built = Outline();
  Arrange({{kStateSavingPanel}}, "changed");
  manager.RevertWorkspace(u"Editing");
  EXPECT_EQ(Outline(), built);
  EXPECT_EQ(manager.GetCurrentWorkspace(), u"Editing");

  Arrange({{kStateSavingPanel}}, "changed");
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Color"));
  std::string const color = Outline();
  manager.RevertWorkspace(u"Editing");
  EXPECT_EQ(Outline(), color);
  EXPECT_EQ(manager.GetCurrentWorkspace(), u"Color");
  EXPECT_EQ(manager.GetWorkspaceFile(u"Editing"), u"");
  int const requests = mBuiltIns.builderRequests;
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
  EXPECT_EQ(mBuiltIns.builderRequests, requests + 1);
  EXPECT_EQ(Outline(), built);
}

TEST_F(ManagerTest, AddingADocumentRestoresItFirstAndLeavesNothingBehindWhenItFails) {
  TestManager& manager = NewManager();
  RecordingMenuHelper helper;
  manager.AddMenuHelper(&helper);
  Arrange({{kPlainPanel}}, "a");
  manager.CreateUserWorkspace(u"A");
  PropList document = Document(u"whatever", {kHidingPanel, kStateSavingPanel});
  std::string const fileOfA = Bytes(manager.GetWorkspaceFile(u"A"));
  std::string const outline = Outline();

  // Without the replace flag, an existing name answers false; an empty name answers false even
  // with the flag.
  EXPECT_FALSE(manager.AddWorkspace(u"A", document, false));
  EXPECT_FALSE(manager.AddWorkspace(u"", document, true));
  PropList old = document;
  old.SetValue("MOX_Wrkspce", "1.1");
  helper.events.clear();
  // A document with MOX_Wrkspce "1.1" raises 23 in all three cases and changes nothing, as the
  // checks below show, down to the recorded events.
  EXPECT_EQ(WorkspaceErrorOf([&] { manager.AddWorkspace(u"New", old, false); }), 23);
  EXPECT_EQ(WorkspaceErrorOf([&] { manager.AddWorkspace(u"A", old, true); }), 23);
  EXPECT_EQ(WorkspaceErrorOf([&] { manager.AddWorkspace(u"Editing", old, true); }), 23);
  EXPECT_EQ(Names(manager), (std::vector<std::string>{"A", "Color", "Editing"}));
  EXPECT_EQ(FilesIn(mUser).size(), 1u);
  EXPECT_EQ(FilesIn(mArchive).size(), 1u);
  EXPECT_EQ(Bytes(manager.GetWorkspaceFile(u"A")), fileOfA);
  EXPECT_EQ(manager.GetCurrentWorkspace(), u"A");
  EXPECT_EQ(Outline(), outline);
  EXPECT_EQ(helper.events, std::vector<std::string>{});

  // A new name becomes current at once, with its arrangement restored and an archive written.
  ASSERT_TRUE(manager.AddWorkspace(u"New", document, false));
  std::string const added = Outline();
  EXPECT_NE(added, outline);
  EXPECT_EQ(manager.GetCurrentWorkspace(), u"New");
  EXPECT_TRUE(manager.HasArchivedWorkspace(u"New"));
  EXPECT_EQ(helper.events, (std::vector<std::string>{"Rebuild", "Active New"}));
  // Replacing the built-in Editing stores the document as Editing's file, so switching to Editing
  // later shows the document's arrangement rather than the built one.
  ASSERT_TRUE(manager.AddWorkspace(u"Editing", document, true));
  EXPECT_EQ(mBuiltIns.builderRequests, 2);  // asked whether it exists, never applied
  EXPECT_EQ(Outline(), added);
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"A"));
  EXPECT_EQ(Outline(), outline);
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
  EXPECT_EQ(Outline(), added);
  Arrange({{kPlainPanel}}, "a");
  // The replaced A then loads the document's arrangement.
  ASSERT_TRUE(manager.AddWorkspace(u"A", document, true));
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"New"));
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"A"));
  EXPECT_EQ(Outline(), added);
}

// A system workspace comes from a file in mSystem, and the settings are flushed so a settings file
// exists before the reset. The reset lists built-in and system workspaces again, empties the user
// and archive folders, keeps the system file, and leaves the manager initialized.
TEST_F(ManagerTest, ResetBringsBackBuiltInAndSystemWorkspacesAndRemovesEveryUserFile) {
  PropList system = Document(u"Studio", {kStateSavingPanel});
  WriteDocument(mSystem, "Studio.xml", system);
  TestManager& manager = NewManager(true);
  RecordingMenuHelper helper;
  manager.AddMenuHelper(&helper);
  MainRoot();
  manager.CreateUserWorkspace(u"A");
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Studio"));
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
  manager.FlushManagerSettings();
  helper.events.clear();

  manager.ResetWorkspaceMgr();
  EXPECT_EQ(Names(manager), (std::vector<std::string>{"Color", "Editing", "Studio"}));
  EXPECT_FALSE(manager.HasCurrentWorkspace());
  EXPECT_EQ(FilesIn(mUser), std::vector<std::string>{});
  EXPECT_EQ(FilesIn(mArchive), std::vector<std::string>{});
  EXPECT_EQ(FilesIn(mSystem), std::vector<std::string>{"Studio.xml"});
  EXPECT_EQ(helper.events, std::vector<std::string>{"Rebuild"});
  EXPECT_TRUE(manager.IsInitialized());
}

// Leaving for the project workspace saves Editing with its "kept" state and ends the recorded
// events with an Active event whose name is empty. After RemoveMenuHelper, a switch records
// nothing more.
TEST_F(ManagerTest, DefaultingToTheProjectWorkspaceSavesAndLeavesNoCurrentWorkspace) {
  TestManager& manager = NewManager();
  RecordingMenuHelper helper;
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
  manager.AddMenuHelper(&helper);
  Panel(MainRoot(), 0)->state = "kept";
  manager.DefaultingToProjectWorkspace();
  EXPECT_FALSE(manager.HasCurrentWorkspace());
  EXPECT_EQ(helper.events, (std::vector<std::string>{"Rebuild", "Active Editing", "Active "}));
  EXPECT_NE(Bytes(manager.GetWorkspaceFile(u"Editing")).find("kept"), std::string::npos);
  manager.RemoveMenuHelper(&helper);
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Color"));
  EXPECT_EQ(helper.events.size(), 3u);
}

// With no translation added, the localized built-ins read Color and Editing, and their keys are in
// the settings as soon as the manager is made. A stored built-in keeps its key as its user name,
// and the settings' UserNames list holds the key too.
TEST_F(ManagerTest, LocalisedBuiltInsAreShownTranslatedAndStoredWithTheirKeys) {
  mBuiltIns.localized = true;
  auto& localizer = moxcore::config::Localizer::Get();
  TestManager& manager = NewManager();
  EXPECT_EQ(Names(manager), (std::vector<std::string>{"Color", "Editing"}));
  std::vector<std::string> keys;
  ASSERT_TRUE(Settings().GetValue("BuiltInKeys", keys));
  EXPECT_EQ(keys, (std::vector<std::string>{"$$$/test/Editing=Editing", "$$$/test/Color=Color"}));

  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
  PropList stored;
  moxcore::proplist::utils::LoadPropList(manager.GetWorkspaceFile(u"Editing"), stored);
  EXPECT_EQ(ws::GetWorkspaceUserName(stored), u"$$$/test/Editing=Editing");
  manager.FlushManagerSettings();
  std::vector<std::u16string> names;
  ASSERT_TRUE(Settings().GetValue("UserNames", names));
  EXPECT_EQ(names, std::vector<std::u16string>{u"$$$/test/Editing=Editing"});

  // In another language the same workspaces carry the new names, stored or not.
  localizer.AddTranslation("$$$/test/Editing", "Montage");
  localizer.AddTranslation("$$$/test/Color", "Couleur");
  // A manager made after the translations are added lists the new names, and Editing's existing
  // file is found under Montage. Deleting Couleur drops its key from BuiltInKeys.
  TestManager& french = NewManager();
  EXPECT_EQ(Names(french), (std::vector<std::string>{"Couleur", "Montage"}));
  EXPECT_NE(french.GetWorkspaceFile(u"Montage"), u"");
  french.DeleteUserWorkspace(u"Couleur");
  ASSERT_TRUE(Settings().GetValue("BuiltInKeys", keys));
  EXPECT_EQ(keys, std::vector<std::string>{"$$$/test/Editing=Editing"});
}

}  // namespace
}  // namespace moxworkspace::test
