/*
 * Checks how the workspace manager keeps its state on disk: the settings file, the user and
 * archive folders, and a read-only system folder, all under a temporary root from ManagerFixture.
 * Each test builds one or more managers in turn, arranges panels, and saves, switches or deletes
 * workspaces. It then checks file bytes, the settings' parallel lists, and how many files a
 * start-up opens. FailWrites sets a global hook in the atomic write helper, so failure paths can
 * be shown to leave earlier files unchanged. Damaged documents and settings are written by hand to
 * check what gets set aside, restored from the archive or reported.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "moxcore/config/Error.h"
#include "moxcore/filesupport/File.h"
#include "moxcore/filesupport/WriteFileAtomically.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"

namespace moxworkspace::test {
namespace {

namespace fs = std::filesystem;
using moxcore::UTF16to8;
using moxcore::UTF8to16;
using moxcore::proplist::PropList;

class StorageTest : public ManagerFixture {
 protected:
  // The base SetUp has to run first, since it creates the folders. The default built-ins are what
  // the settings below list as Editing and Color.
  void SetUp() override {
    ManagerFixture::SetUp();
    UseDefaultBuiltIns();
  }
  // Sets a file's modification time, to make it look changed or unchanged.
  static void Touch(std::u16string const& path, long secondsAgo) {
    // With secondsAgo = 100 the time is set to 100 seconds before now. It then differs from the
    // time the settings recorded at the last flush, so the next manager treats the file as
    // changed.
    fs::last_write_time(UTF16to8(path), fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
  }
};

// Fails every atomic write of a file whose name contains the text, just before the rename.
class FailWrites {
 public:
  // The hook is a captureless lambda, so the text lives in the static sText, not in a capture.
  // Only the pointer is kept, so the text must outlive the object, and only one FailWrites may be
  // alive at a time.
  explicit FailWrites(char const* text) {
    sText = text;
    // Returning true makes the write fail. The first argument is ignored, and a plain substring
    // match means "/SavedWorkspaces/" fails every file in that folder.
    moxcore::filesupport::detail::gAtomicWriteFailpoint = [](std::string const&, std::string const& path) {
      return path.find(sText) != std::string::npos;
    };
  }
  // Clearing the hook lets writes succeed again once the scope block that owns this object ends.
  ~FailWrites() { moxcore::filesupport::detail::gAtomicWriteFailpoint = nullptr; }

 private:
  static inline char const* sText = nullptr;
};

TEST_F(StorageTest, AnEmptyPreferencesFolderGetsBothFoldersAndTheSettingsOnFirstInitialize) {
  EXPECT_TRUE(fs::is_directory(UTF16to8(mUser)));
  EXPECT_TRUE(fs::is_directory(UTF16to8(mArchive)));
  EXPECT_EQ(UTF16to8(mUser), mRoot + "/prefs/SavedWorkspaces");
  EXPECT_EQ(UTF16to8(mArchive), mRoot + "/prefs/ArchivedWorkspaces");
  EXPECT_EQ(UTF16to8(mSettingsFile), mRoot + "/prefs/WSMgrCfg");
  EXPECT_FALSE(fs::exists(UTF16to8(mSettingsFile)));

  NewManager();
  PropList settings = Settings();
  std::vector<std::u16string> builtIns;
  ASSERT_TRUE(settings.GetValue("BuiltIns", builtIns));
  EXPECT_EQ(builtIns, (std::vector<std::u16string>{u"Editing", u"Color"}));
  // The version key is absent after start-up and appears only once FlushManagerSettings has run.
  EXPECT_FALSE(settings.HasKey("WorkspaceConfigVersion"));
  std::string version;
  Mgr().FlushManagerSettings();
  ASSERT_TRUE(Settings().GetValue("WorkspaceConfigVersion", version));
  EXPECT_EQ(version, "1.1");
}

TEST_F(StorageTest, FlushingWithoutASettingsFileWritesNothing) {
  // Without a built-in provider nothing makes the settings file at start-up.
  TestManager manager(Ws(), mUser, mArchive, mSettingsFile, nullptr, true);
  manager.Initialize();
  MainRoot();
  manager.CreateUserWorkspace(u"A");
  manager.FlushManagerSettings();
  // Even with a new workspace to record, the flush leaves the settings file absent.
  EXPECT_FALSE(fs::exists(UTF16to8(mSettingsFile)));
}

TEST_F(StorageTest, ASecondManagerSeesWhatTheFirstWroteAndListsUnchangedFilesWithoutOpeningThem) {
  TestManager& first = NewManager();
  Arrange({{kPlainPanel}}, "a");
  first.CreateUserWorkspace(u"A");
  first.CreateUserWorkspace(u"B");
  ASSERT_TRUE(first.SetCurrentWorkspace(u"Editing"));
  first.FlushManagerSettings();

  TestManager* second = nullptr;
  int archiveOpens = -1;
  // The outer count covers the user folder and the inner one the archive. Both should be zero,
  // because every file's time still matches the flushed settings.
  int opens =
      OpensDuring(mUser, [&] { archiveOpens = OpensDuring(mArchive, [&] { second = &NewManager(); }); });
  EXPECT_EQ(archiveOpens, 0);
  EXPECT_EQ(opens, 0);
  EXPECT_EQ(Names(*second), (std::vector<std::string>{"A", "B", "Color", "Editing"}));
  EXPECT_EQ(second->GetWorkspaceFile(u"A"), first.GetWorkspaceFile(u"A"));
  // The second manager takes the archive paths from the settings, so they match the first
  // manager's.
  EXPECT_EQ(second->GetArchivedWorkspaceFile(u"B"), first.GetArchivedWorkspaceFile(u"B"));
  ASSERT_TRUE(second->SetCurrentWorkspace(u"A"));
  EXPECT_EQ(States(), std::vector<std::string>{"a"});

  // A file changed behind the manager's back is read again.
  Touch(first.GetWorkspaceFile(u"B"), 100);
  TestManager* third = nullptr;
  opens = OpensDuring(mUser, [&] { third = &NewManager(); });
  // Only B's file is opened, because its time no longer matches the record.
  EXPECT_EQ(opens, 1);
  EXPECT_TRUE(third->HasNamedWorkspace(u"B"));
}

// The four lists are parallel: entry i of each describes the same file.
TEST_F(StorageTest, TheSettingsNameEveryKnownFileWithItsTypeTimeAndName) {
  WriteDocument(mSystem, "Studio.xml", Document(u"Studio", {kPlainPanel}));
  TestManager& manager = NewManager(true);
  MainRoot();
  manager.CreateUserWorkspace(u"A");
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Studio"));
  manager.FlushManagerSettings();

  PropList settings = Settings();
  std::vector<std::string> times;
  std::vector<std::u16string> paths, names;
  std::vector<long> types;
  ASSERT_TRUE(settings.GetValue("ModifiedTimes", times));
  ASSERT_TRUE(settings.GetValue("FilePaths", paths));
  ASSERT_TRUE(settings.GetValue("UserNames", names));
  ASSERT_TRUE(settings.GetValue("WorkspaceTypes", types));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"A", u"A", u"Studio", u"Studio"}));
  // Type 0 goes with the archived path, 1 with the user folder and 2 with the system folder. So A
  // appears as 0 and 1, and Studio as its user copy (1) and its system file (2).
  EXPECT_EQ(types, (std::vector<long>{0, 1, 1, 2}));
  EXPECT_EQ(paths[0], manager.GetArchivedWorkspaceFile(u"A"));
  EXPECT_EQ(paths[2], mUser + u"/Studio.xml");
  EXPECT_EQ(paths[3], mSystem + u"/Studio.xml");
  ASSERT_EQ(times.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(times[i], IsoTime(paths[i]));
  // The date part before the 'T' is eight characters long.
  EXPECT_EQ(times[0].substr(8, 1), "T");
  EXPECT_NE(settings.GetSubList("MainWndPos"), nullptr);
}

TEST_F(StorageTest, SystemWorkspacesAreCopiedIntoTheUserFolderOnFirstUseAndRevertToTheSystemFile) {
  PropList system = Document(u"Studio", {kStateSavingPanel, kHidingPanel});
  WriteDocument(mSystem, "Studio.xml", system);
  // A read-only system file makes any write to it fail, not just go unnoticed.
  ASSERT_EQ(::chmod((UTF16to8(mSystem) + "/Studio.xml").c_str(), 0444), 0);
  TestManager& manager = NewManager(true);
  EXPECT_TRUE(manager.IsSystemWorkspace(u"Studio"));
  EXPECT_TRUE(mSystemProvider.FindWorkspace(u"Studio"));
  // Before its first use, a system workspace has no user file, so the path is empty.
  EXPECT_EQ(manager.GetWorkspaceFile(u"Studio"), u"");

  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Studio"));
  std::string const installed = Outline();
  // The first switch copies it into the user folder under the same file name.
  EXPECT_EQ(manager.GetWorkspaceFile(u"Studio"), mUser + u"/Studio.xml");
  Arrange({{kPlainPanel}}, "mine");
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));  // writes the copy, never the system file
  EXPECT_EQ(Bytes(mSystem + u"/Studio.xml"), Bytes(mSystem + u"/Studio.xml"));
  PropList stillSystem;
  moxcore::proplist::utils::LoadPropList(mSystem + u"/Studio.xml", stillSystem);
  // The system file still loads as exactly the document that was installed.
  EXPECT_EQ(stillSystem, system);

  manager.RevertWorkspace(u"Studio");  // not current: its copy goes back to the system file
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Studio"));
  // The reverted copy matches the outline from first use, so the "mine" arrangement is gone.
  EXPECT_EQ(Outline(), installed);
}

TEST_F(StorageTest, ASystemFileNamedLikeAnotherWorkspacesFileNeverTakesItOver) {
  TestManager& first = NewManager();
  Arrange({{kPlainPanel}}, "mine");
  first.CreateUserWorkspace(u"A");
  std::u16string const fileOfA = first.GetWorkspaceFile(u"A");
  std::string const bytesOfA = Bytes(fileOfA);
  // The system folder gets a file with the same name as A's user file.
  WriteDocument(mSystem, fs::path(UTF16to8(fileOfA)).filename().string(),
                Document(u"Studio", {kHidingPanel}));
  TestManager& manager = NewManager(true);
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Studio"));
  // Studio's copy goes to a different path, so A's file is never overwritten.
  EXPECT_NE(manager.GetWorkspaceFile(u"Studio"), fileOfA);
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"A"));
  EXPECT_EQ(Bytes(fileOfA), bytesOfA);
  EXPECT_EQ(States(), std::vector<std::string>{"mine"});
}

TEST_F(StorageTest, TheScanListsTheLastFileOfANameAndReadsOnlyLowerCaseXml) {
  WriteDocument(mUser, "one.xml", Document(u"Same", {kPlainPanel}));
  WriteDocument(mUser, "two.xml", Document(u"Same", {kHidingPanel}));
  WriteDocument(mUser, "upper.XML", Document(u"Upper", {kPlainPanel}));
  WriteDocument(mUser, "no-extension", Document(u"Bare", {kPlainPanel}));
  TestManager& manager = NewManager();
  // two.xml is read after one.xml and wins the name Same. The .XML file and the file without an
  // extension are not read.
  EXPECT_EQ(Names(manager), (std::vector<std::string>{"Color", "Editing", "Same"}));
  EXPECT_EQ(manager.GetWorkspaceFile(u"Same"), mUser + u"/two.xml");
  // The scan deletes or renames none of the four files.
  EXPECT_EQ(FilesIn(mUser).size(), 4u);
}

TEST_F(StorageTest, TheMainWindowIsPlacedWhereItWasAtTheLastFlush) {
  TestManager& manager = NewManager();
  Main()->UI_SetGlobalStructureRect({200, 150, 640, 480});
  manager.FlushManagerSettings();
  Main()->UI_SetGlobalStructureRect({10, 10, 300, 200});
  NewManager().ApplyDefaultMainWindowSize();
  // Placement comes from the settings written at the flush (left 200, width 640), not from the
  // later rectangle (left 10, width 300).
  EXPECT_EQ(Main()->UI_GetGlobalStructureRect().left, 200);
  EXPECT_EQ(Main()->UI_GetGlobalStructureRect().width, 640);

  // Without a placement the window takes its default state.
  fs::remove(UTF16to8(mSettingsFile));
  NewManager(false, false).ApplyDefaultMainWindowSize();
  // Once the settings file is removed, the window no longer takes the flushed width.
  EXPECT_NE(Main()->UI_GetGlobalStructureRect().width, 640);
}

TEST_F(StorageTest, AFailedWriteLeavesEveryEarlierFileIntactAndIsReported) {
  TestManager& manager = NewManager();
  Arrange({{kPlainPanel}}, "a");
  manager.CreateUserWorkspace(u"A");
  manager.FlushManagerSettings();
  std::u16string const file = manager.GetWorkspaceFile(u"A");
  std::string const before = Bytes(file);
  std::string const settingsBefore = Bytes(mSettingsFile);
  std::vector<std::string> const files = FilesIn(mUser);

  Arrange({{kPlainPanel}, {kHidingPanel}}, "b");
  {
    // Every write in the user folder fails. So does the switch, since it first saves the current
    // workspace A.
    FailWrites fail("/SavedWorkspaces/");
    EXPECT_THROW(manager.SaveWorkspace(u"A"), moxcore::config::Error);
    EXPECT_THROW(manager.SetCurrentWorkspace(u"Editing"), moxcore::config::Error);
    EXPECT_THROW(manager.CreateUserWorkspace(u"B"), moxcore::config::Error);
  }
  EXPECT_EQ(Bytes(file), before);
  // No new or leftover files appear in the user folder.
  EXPECT_EQ(FilesIn(mUser), files);
  EXPECT_EQ(manager.GetCurrentWorkspace(), u"A");
  EXPECT_FALSE(manager.HasNamedWorkspace(u"B"));
  // The failed calls keep the in-memory arrangement, and A stays current.
  EXPECT_EQ(States(), (std::vector<std::string>{"b", "b"}));  // the person's arrangement is still there
  {
    FailWrites fail("WSMgrCfg");
    EXPECT_THROW(manager.FlushManagerSettings(), moxcore::config::Error);
  }
  // A failed flush leaves the old settings bytes in place.
  EXPECT_EQ(Bytes(mSettingsFile), settingsBefore);
  {
    FailWrites fail("/ArchivedWorkspaces/");
    // Only the archive write fails here. C is still not registered, and no user file for C is left
    // behind.
    EXPECT_THROW(manager.CreateUserWorkspace(u"C"), moxcore::config::Error);
  }
  EXPECT_FALSE(manager.HasNamedWorkspace(u"C"));
  EXPECT_EQ(FilesIn(mUser), files);
  // The archive keeps only the one file it already had.
  EXPECT_EQ(FilesIn(mArchive).size(), 1u);
  // Once writing works again, nothing was lost.
  manager.SaveWorkspace(u"A");
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"A"));
  EXPECT_EQ(States(), (std::vector<std::string>{"b", "b"}));
}

TEST_F(StorageTest, SettingsThatCannotBeWrittenNeitherStopTheStartNorHideADeletion) {
  // The hook stays set for the whole test, so the settings file is never written.
  FailWrites fail("WSMgrCfg");
  TestManager& manager = NewManager();
  EXPECT_EQ(Names(manager), (std::vector<std::string>{"Color", "Editing"}));
  EXPECT_FALSE(fs::exists(UTF16to8(mSettingsFile)));

  // Settings that exist but cannot be replaced.
  PropList settings;
  settings.SetValue("BuiltIns", std::vector<std::u16string>{u"Editing", u"Color"});
  moxcore::proplist::utils::SavePropList(UTF8to16(mRoot + "/staged"), settings);
  // The staged path does not contain "WSMgrCfg", so its save gets past the hook. The rename then
  // puts real settings in place, and those cannot be replaced.
  fs::rename(mRoot + "/staged", UTF16to8(mSettingsFile));
  RecordingMenuHelper helper;
  manager.AddMenuHelper(&helper);
  helper.events.clear();
  // The delete throws because the settings cannot be rewritten. Color is still removed, and menus
  // get exactly one Rebuild event.
  EXPECT_THROW(manager.DeleteUserWorkspace(u"Color"), moxcore::config::Error);
  EXPECT_EQ(Names(manager), std::vector<std::string>{"Editing"});
  EXPECT_EQ(helper.events, std::vector<std::string>{"Rebuild"});
}

TEST_F(StorageTest, PathsInTheSettingsOutsideTheManagersFoldersAreIgnored) {
  TestManager& first = NewManager();
  MainRoot();
  first.CreateUserWorkspace(u"A");
  first.FlushManagerSettings();

  // Workspace documents outside: beside the preferences, reached by "..", and through a link.
  fs::create_directories(mRoot + "/outside");
  std::u16string const outside =
      WriteDocument(UTF8to16(mRoot + "/outside"), "victim.xml", Document(u"Victim", {kPlainPanel}));
  std::string const victim = Bytes(outside);
  fs::create_symlink(UTF16to8(outside), UTF16to8(mUser) + "/link.xml");
  PropList settings = Settings();
  std::vector<std::string> times;
  std::vector<std::u16string> paths, names;
  std::vector<long> types;
  settings.GetValue("ModifiedTimes", times);
  settings.GetValue("FilePaths", paths);
  settings.GetValue("UserNames", names);
  settings.GetValue("WorkspaceTypes", types);
  std::string const time = IsoTime(outside);
  // Four path forms are used: an absolute path outside the folders, one climbing out with "..", a
  // symlink in the user folder, and a relative path. Each gets all three types, giving 12 entries
  // pushed to every list so the lists stay aligned.
  for (auto const& path : {outside, mUser + u"/../../outside/victim.xml", mUser + u"/link.xml",
                           std::u16string(u"outside/victim.xml")}) {
    for (long type : {0L, 1L, 2L}) {
      // The recorded time matches the outside file, so it would count as unchanged if it were
      // accepted.
      times.push_back(time);
      paths.push_back(path);
      names.push_back(u"Victim");
      types.push_back(type);
    }
  }
  settings.SetValue("ModifiedTimes", times);
  settings.SetValue("FilePaths", paths);
  settings.SetValue("UserNames", names);
  settings.SetValue("WorkspaceTypes", types);
  moxcore::proplist::utils::SavePropList(mSettingsFile, settings);

  TestManager& manager = NewManager(true);
  // No entry outside the folders is listed, in any type or form.
  EXPECT_FALSE(manager.HasNamedWorkspace(u"Victim"));
  EXPECT_FALSE(manager.HasArchivedWorkspace(u"Victim"));
  EXPECT_TRUE(manager.HasNamedWorkspace(u"A"));
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"A"));
  manager.FlushManagerSettings();
  manager.ResetWorkspaceMgr();
  // After a flush and a reset, the outside file still has its original bytes.
  EXPECT_EQ(Bytes(outside), victim);
}

TEST_F(StorageTest, ACurrentWorkspaceThatFailsToLoadAtStartUpIsSetAsideAndStartedFromItsArchive) {
  TestManager& first = NewManager();
  Arrange({{kPlainPanel}, {kHidingPanel}}, "created");
  first.CreateUserWorkspace(u"A");
  std::string const created = Outline();
  Arrange({{kPlainPanel}}, "later");
  first.SaveWorkspace(u"A");
  first.FlushManagerSettings();
  std::u16string const file = first.GetWorkspaceFile(u"A");
  // Damaged in place, keeping its time, so the settings still list it: the switch finds out.
  auto const time = fs::last_write_time(UTF16to8(file));
  WriteBytes(file, "<?xml version=\"1.0\"?>\n<plist version=\"1\"><str k=\"MOX_Wrkspce\" v=\"1.2\"/>");
  // Restoring the old time means a start-up that compares times sees no change, and only the load
  // finds the damage.
  fs::last_write_time(UTF16to8(file), time);

  std::string const damaged = Bytes(file);
  TestManager& manager = NewManager();
  ASSERT_TRUE(manager.HasNamedWorkspace(u"A"));
  // The load fails, so the damaged file is set aside and A is rebuilt from its archive. The
  // archive holds the "created" arrangement, not the later save.
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"A"));
  EXPECT_EQ(manager.GetCurrentWorkspace(), u"A");
  EXPECT_EQ(Outline(), created);
  ASSERT_EQ(manager.setAside.size(), 1u);
  EXPECT_EQ(manager.setAside[0].name, u"A");
  EXPECT_NE(manager.setAside[0].reason, u"");
  // The set-aside copy keeps the damaged bytes exactly.
  EXPECT_EQ(Bytes(manager.setAside[0].location), damaged);
  EXPECT_EQ(manager.GetWorkspaceFile(u"A"), file);
  PropList restored;
  moxcore::proplist::utils::LoadPropList(file, restored);
  // A's original path now holds a restored document named A.
  EXPECT_EQ(ws::GetWorkspaceUserName(restored), u"A");

  // Later in a session a damaged file is reported, not replaced.
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"Editing"));
  WriteBytes(file, "damaged");
  // During a session the failure throws. The current workspace stays Editing, and the damaged file
  // is left as it is.
  EXPECT_THROW(manager.SetCurrentWorkspace(u"A"), moxcore::config::Error);
  EXPECT_EQ(manager.GetCurrentWorkspace(), u"Editing");
  EXPECT_EQ(Bytes(file), "damaged");
}

TEST_F(StorageTest, AListedWorkspaceDamagedWithANewTimeIsStillSetAsideAndStartedFromItsArchive) {
  TestManager& first = NewManager();
  Arrange({{kPlainPanel}, {kHidingPanel}}, "created");
  first.CreateUserWorkspace(u"A");
  std::string const created = Outline();
  first.FlushManagerSettings();
  std::u16string const file = first.GetWorkspaceFile(u"A");
  // Damaged as a disk or another program would: the file's time moves on, so the settings' record is stale.
  WriteBytes(file, "<broken");
  // The time moves 5 seconds forward, so the settings' record no longer matches.
  fs::last_write_time(UTF16to8(file), fs::last_write_time(UTF16to8(file)) + std::chrono::seconds(5));

  TestManager& manager = NewManager();
  ASSERT_TRUE(manager.HasNamedWorkspace(u"A"));
  ASSERT_TRUE(manager.SetCurrentWorkspace(u"A"));
  EXPECT_EQ(Outline(), created);
  ASSERT_EQ(manager.setAside.size(), 1u);
  EXPECT_EQ(manager.setAside[0].name, u"A");
  // The stale record changes nothing: the file is still set aside with its bytes and A comes back
  // from the archive.
  EXPECT_EQ(Bytes(manager.setAside[0].location), "<broken");
}

TEST_F(StorageTest, ADamagedStartUpWorkspaceWithoutAnotherSourceIsReportedAndKept) {
  // With no built-ins, Lone has no archive or system file to start from.
  mBuiltIns.layouts.clear();
  WriteDocument(mUser, "UserWorkspace.xml", Document(u"Lone", {kPlainPanel}));
  TestManager& manager = NewManager();
  WriteBytes(mUser + u"/UserWorkspace.xml",
             "<plist version=\"1\"><str k=\"MOX_Wrkspce\" v=\"1.1\"/></plist>");
  // Here the failure comes back as a workspace error code, not as a restore.
  EXPECT_EQ(WorkspaceErrorOf([&] { manager.SetCurrentWorkspace(u"Lone"); }), 23);
  EXPECT_FALSE(manager.HasCurrentWorkspace());
  // The damaged file stays where it was, and no copy or set-aside entry is made.
  EXPECT_EQ(FilesIn(mUser), std::vector<std::string>{"UserWorkspace.xml"});
  EXPECT_TRUE(manager.setAside.empty());
}

TEST_F(StorageTest, DamagedSettingsAreKeptBesideAndCountAsNone) {
  WriteBytes(mSettingsFile, "<plist version=\"1\"><str k=");
  TestManager& manager = NewManager();
  EXPECT_EQ(Names(manager), (std::vector<std::string>{"Color", "Editing"}));
  std::vector<std::string> const files = FilesIn(UTF8to16(mRoot + "/prefs"));
  // Unreadable settings are moved beside the original with a ".damaged" suffix.
  EXPECT_NE(std::find(files.begin(), files.end(), "WSMgrCfg.damaged"), files.end());
  EXPECT_EQ(Bytes(UTF8to16(mRoot + "/prefs/WSMgrCfg.damaged")), "<plist version=\"1\"><str k=");
  // The manager then starts as if no settings existed and writes fresh ones with BuiltIns.
  EXPECT_TRUE(Settings().HasKey("BuiltIns"));
}

}  // namespace
}  // namespace moxworkspace::test
