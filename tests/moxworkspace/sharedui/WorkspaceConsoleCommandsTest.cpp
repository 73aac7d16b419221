/*
 * Tests the workspace console commands by typing lines into a live console panel and reading what
 * it prints. The fixture gives each test its own temporary folder and builds the commands over a
 * workspaces subfolder of it. It also adds a console group below a plain panel in the main window,
 * and its teardown destroys the commands before deleting the folder. The tests list windows and
 * layout, save and restore named arrangements with checks on the names, and toggle panels by type.
 * They also check the commands unregister with their owner, a restore can remove the console from
 * within its own command, and the debug monitor shows the workspace categories.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "SharedPanelsFixture.h"
#include "moxcore/debug/DebugDatabase.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "moxworkspace/sharedui/ConsolePanel.h"
#include "moxworkspace/sharedui/DebugMonitorPanel.h"
#include "moxworkspace/sharedui/WorkspaceConsoleCommands.h"
#include "moxworkspace/sharedui/WorkspaceDebugCategories.h"

namespace moxworkspace::test {

namespace fs = std::filesystem;
using sharedui::ConsolePanel;
using sharedui::WorkspaceConsoleCommands;

namespace {

// A console panel in the main window next to a plain panel, with the workspace commands registered
// over a folder of the test's own.
class WorkspaceConsoleCommandsTest : public SharedPanelsFixture {
 protected:
  void SetUp() override {
    SharedPanelsFixture::SetUp();
    // The folder name joins the process id and the test's name, so runs and tests do not share
    // files; remove_all clears anything left from an earlier run.
    folder = fs::temp_directory_path() / ("mox-wscmd-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    commands = std::make_unique<WorkspaceConsoleCommands>(Ws(), folder.u16string() + u"/workspaces");
    ws::WorkspaceFrame* root = MainRoot({kPlainPanel});
    AddGroup(Main(), root, ConsolePanel::GetTabType(), ws::LayoutManager::InsertionBottom);
    // The console just added is found through GetInstance; the assertion stops SetUp if there is
    // none.
    console = ConsolePanel::GetInstance();
    ASSERT_NE(console, nullptr);
  }
  void TearDown() override {
    // The commands are released first, before the folder is deleted and the workspace is torn
    // down.
    commands.reset();
    fs::remove_all(folder);
    SharedPanelsFixture::TearDown();
  }
  // Types a line into the console and answers what it printed after the echoed line.
  std::string Type(std::u16string const& line) {
    // The output is cleared so that it starts with this line's echo.
    console->ClearOutput();
    ClickOn(console->GetConsoleView()->GetInputLine());
    Desktop().TypeText(line);
    Desktop().Key(moxui::ui::Keys::kReturn);
    std::string out = moxcore::UTF16to8(console->GetOutput());
    std::string echo = "> " + moxcore::UTF16to8(line) + "\n";
    // The console first echoes "> line" and a newline. std::min keeps substr in range when the
    // output is shorter than the echo.
    EXPECT_EQ(out.rfind(echo, 0), 0u) << out;
    return out.substr(std::min(out.size(), echo.size()));
  }

  bool Shown(std::string const& type) {
    bool front = false;
    // front is an out argument that is not used here.
    return ws::WorkspaceUtils::TabIsShown(Ws(), type, front);
  }

  fs::path folder;
  std::unique_ptr<WorkspaceConsoleCommands> commands;
  ConsolePanel* console = nullptr;
};

}  // namespace

TEST_F(WorkspaceConsoleCommandsTest, WindowsAndLayoutAreListedAtTheConsole) {
  std::string windows = Type(u"ws.windows");
  EXPECT_EQ(windows.rfind("window 0 main at ", 0), 0u) << windows;
  EXPECT_NE(windows.find(", 2 groups\n  group 0: test.plain* (test.plain)\n  group 1: Console* (ConsolePanel)\n"),
            std::string::npos)
      << windows;

  std::string layout = Type(u"ws.layout 0");
  EXPECT_EQ(layout.rfind("structure: ok\ndigraph", 0), 0u) << layout;
  // There is one window, so index 3 gets an error naming the count; a non-number gets the usage
  // text.
  EXPECT_EQ(Type(u"ws.layout 3"), "Error: no window 3 (there are 1)\n");
  EXPECT_EQ(Type(u"ws.layout x"), "Error: usage: ws.layout [window index]\n");
}

TEST_F(WorkspaceConsoleCommandsTest, AnArrangementSavedByNameComesBackAndNamesNeverLeaveTheFolder) {
  // Before any save, a restore reports the missing name.
  EXPECT_EQ(Type(u"ws.restore before"), "Error: no saved workspace named before\n");
  std::string saved = Type(u"ws.save before");
  EXPECT_EQ(saved.rfind("Saved before to ", 0), 0u) << saved;
  EXPECT_TRUE(fs::exists(folder / "workspaces" / "before.xml"));

  // The hiding panel is shown after the save, so the restore must hide it again.
  ws::WorkspaceUtils::ToggleTabState(Ws(), kHidingPanel, false);
  EXPECT_TRUE(Shown(kHidingPanel));
  EXPECT_EQ(Type(u"ws.restore before"), "Restored before.\n");
  EXPECT_FALSE(Shown(kHidingPanel));
  EXPECT_EQ(CheckWorkspace(), "");

  // Anything but a plain name is refused before a file is touched.
  std::vector<std::u16string> const bad_names = {u"../escape", u"/tmp/abs", u".hidden", u"a/b",
                                                 u"back\\\\slash", u"\"\"", std::u16string(65, u'x')};
  // Every bad name, including one of 65 characters, gets the same refusal.
  for (auto const& bad : bad_names) {
    SCOPED_TRACE(moxcore::UTF16to8(bad));
    std::string out = Type(u"ws.save " + bad);
    EXPECT_EQ(out.rfind("Error: a workspace name is a plain file name", 0), 0u) << out;
  }
  EXPECT_EQ(Type(u"ws.save"), "Error: usage: ws.save <name>\n");
  std::size_t files = 0;
  // Only before.xml may exist anywhere under the folder after the refused saves.
  for (auto const& entry : fs::recursive_directory_iterator(folder)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
  EXPECT_FALSE(fs::exists(folder / "escape.xml"));

  // A damaged file is reported and the arrangement stays as it is.
  std::ofstream(folder / "workspaces" / "broken.xml") << "<not a workspace";
  // The damaged file gives an error, and the main window keeps its two groups.
  std::string out = Type(u"ws.restore broken");
  EXPECT_EQ(out.rfind("Error: ", 0), 0u) << out;
  EXPECT_EQ(Main()->GetFrameCount(), 2ul);
}

TEST_F(WorkspaceConsoleCommandsTest, RestoringAnArrangementWithoutTheConsoleFromTheConsoleItselfIsSafe) {
  // An arrangement with no console in it, saved under a name.
  moxcore::proplist::PropList document;
  // The first save still holds the console. The second, taken after the console's group is
  // removed, is the one written to noconsole.
  ws::SaveWorkspace(Ws(), document, u"");
  auto* consoleGroup = static_cast<ws::WorkspaceFrame*>(console->GetFrame());
  // Removing the console's group ends the console, so the pointer is dropped.
  Main()->RemoveFrame(boost::intrusive_ptr<ws::OS_WorkspaceFrame>(consoleGroup), false);
  console = nullptr;
  ws::SaveWorkspace(Ws(), document, u"");
  std::filesystem::create_directories(folder / "workspaces");
  moxcore::proplist::utils::SavePropList(commands->PathFor("noconsole"), document);
  // A console is added back so the restore command can be typed into it.
  AddGroup(Main(), MainRoot(), ConsolePanel::GetTabType(), ws::LayoutManager::InsertionBottom);
  console = ConsolePanel::GetInstance();
  ASSERT_NE(console, nullptr);

  // The console's own panel goes away while its command runs.
  ClickOn(console->GetConsoleView()->GetInputLine());
  Desktop().TypeText(u"ws.restore noconsole");
  Desktop().Key(moxui::ui::Keys::kReturn);
  // The restore removes the console panel while its own command runs, so the pointer must not be
  // used after the key.
  console = nullptr;
  EXPECT_EQ(ConsolePanel::GetInstance(), nullptr);
  bool front = false;
  EXPECT_FALSE(ws::WorkspaceUtils::TabIsShown(Ws(), ConsolePanel::GetTabType(), front));
  EXPECT_EQ(CheckWorkspace(), "");
  // Running half a second lets main-thread work queued during the restore run after the console is
  // gone.
  Run(0.5);
}

TEST_F(WorkspaceConsoleCommandsTest, APanelIsToggledByItsType) {
  // The reply says whether the toggle showed or hid the panel.
  EXPECT_EQ(Type(u"ws.toggle test.hiding"), "test.hiding shown.\n");
  EXPECT_TRUE(Shown(kHidingPanel));
  EXPECT_EQ(Type(u"ws.toggle test.hiding"), "test.hiding hidden.\n");
  EXPECT_FALSE(Shown(kHidingPanel));
  EXPECT_EQ(Type(u"ws.toggle no.such.type"), "Error: no panel type no.such.type\n");
  EXPECT_EQ(CheckWorkspace(), "");
}

TEST_F(WorkspaceConsoleCommandsTest, TheCommandsLeaveWithTheirOwner) {
  auto& registry = moxcore::console::CommandRegistry::Instance();
  EXPECT_TRUE(registry.HasCommand("ws.windows"));
  // Destroying the commands object removes all five commands from the registry; the console then
  // treats ws.windows as unknown.
  commands.reset();
  for (char const* name : {"ws.windows", "ws.layout", "ws.save", "ws.restore", "ws.toggle"})
    EXPECT_FALSE(registry.HasCommand(name)) << name;
  EXPECT_EQ(Type(u"ws.windows"), "Unknown command: ws.windows. Type help for the list of commands.\n");
}

TEST_F(WorkspaceConsoleCommandsTest, TheDebugMonitorShowsTheWorkspaceAndItsLastRestore) {
  // Constructing the categories is what makes the Workspace and Workspace Restore texts available
  // here.
  sharedui::WorkspaceDebugCategories categories(Ws());
  EXPECT_EQ(moxcore::debug::GetDebugInformation("Workspace"),
            "windows: 1\ngroups: 2\npanels: 2\nfocused: " +
                std::string(Ws().GetFocusedTabPanel() ? moxcore::UTF16to8(Ws().GetFocusedTabPanel()->GetDisplayName())
                                                      : "none"));
  EXPECT_EQ(moxcore::debug::GetDebugInformation("Workspace Restore"), "restores: 0\nlast restore: never");
  moxcore::proplist::PropList document;
  ws::SaveWorkspace(Ws(), document, u"");
  // NoteRestoreBegin and NoteRestoreEnd bracket a restore, so the count becomes 1 and the text
  // gains a duration in ms.
  categories.NoteRestoreBegin();
  ws::RestoreWorkspace(Ws(), document, false, true, true);
  categories.NoteRestoreEnd();
  std::string restore = moxcore::debug::GetDebugInformation("Workspace Restore");
  EXPECT_EQ(restore.rfind("restores: 1\nlast restore: ", 0), 0u) << restore;
  EXPECT_NE(restore.find(" ms)"), std::string::npos) << restore;

  // Opened in the monitor, the row shows the text.
  auto frame = Main()->AddTabbedFrame(nullptr, sharedui::DebugMonitorPanel::GetTabType(), ws::LayoutManager::InsertionRight);
  auto* monitor = dynamic_cast<sharedui::DebugMonitorPanel*>(frame->GetTabPanel(0));
  ASSERT_NE(monitor, nullptr);
  long row = monitor->GetView()->GetRow("Workspace");
  ASSERT_GE(row, 0);
  // The row is opened before its info text is read.
  monitor->GetView()->GetTree()->SetRowOpen(row, true);
  EXPECT_EQ(monitor->GetView()->GetInfoText(row)->GetText().rfind(u"windows: 1\ngroups: 3\npanels: 3", 0), 0u);
  // The monitor's group is removed again at the end of the test.
  Main()->RemoveFrame(boost::intrusive_ptr<ws::OS_WorkspaceFrame>(frame.get()), false);
}

}  // namespace moxworkspace::test
