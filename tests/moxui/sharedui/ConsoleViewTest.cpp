/*
 * Drives a ConsoleView inside a headless desktop window through simulated clicks, typing, keys,
 * wheel turns and clock advances, and checks its scroll-back text, command history, batch runs,
 * logging, text posted from other threads and the inspection table views. Each test gets a fresh
 * fixture that registers two commands in the process-wide command registry and makes its own
 * temporary folder. TearDown unregisters those commands and deletes the folder, so neither
 * registry entries nor files carry over into the next test. Text posted from worker threads is
 * expected to appear only after the desktop clock advances, so those tests pump with AdvanceTime
 * before reading the output.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "moxcore/config/Error.h"
#include "moxcore/console/CommandRegistry.h"
#include "moxcore/debug/DebugDatabase.h"
#include "moxcore/threads/MainThread.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/sharedui/CodeProfiler.h"
#include "moxui/sharedui/ConsoleView.h"
#include "moxui/sharedui/TraceVolumeView.h"
#include "support/ui/HeadlessDesktop.h"

using namespace moxui::sharedui;
using moxcore::geom::Point;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
namespace Keys = moxui::ui::Keys;
namespace fs = std::filesystem;

namespace {

// A console of every view, 400 x 300, in a window, with a command that adds numbers and one that
// raises the library's error for bad input.
class ConsoleViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = desk.MakeWindow(Rect(100, 100, 420, 340));
    console.reset(new ConsoleView(nullptr, ConsoleView::kAllViews, ConsoleView::kConsoleView));
    console->UI_SetLocalRectF(RectF(0, 0, 400, 300));
    window->ChildPushBack(console);
    auto& registry = moxcore::console::CommandRegistry::Instance();
    // std::stol throws on a non-numeric argument; with "2 3 40" the sum is 45, which the first
    // test expects as the output line.
    registry.RegisterCommand("test.add", "adds whole numbers", [](auto const& args, std::string& out) {
      long sum = 0;
      for (auto const& a : args) sum += std::stol(a);
      out = std::to_string(sum);
    });
    registry.RegisterCommand("test.fail", "", [](auto const&, std::string&) {
      // The console is expected to catch this library error and print it as an "Error:" line
      // rather than let it escape the command.
      moxcore::config::ThrowError(1, "$$$/test/Bad=Bad argument.", 105, 99);
    });
    // The process id plus the test name keeps folders apart across parallel test processes and
    // across tests in one run.
    dir = fs::temp_directory_path() / ("mox-console-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    auto& registry = moxcore::console::CommandRegistry::Instance();
    registry.UnregisterCommand("test.add");
    registry.UnregisterCommand("test.fail");
    // The intrusive pointers are dropped here, releasing the console and window before the folder
    // is removed.
    console = nullptr;
    window = nullptr;
    fs::remove_all(dir);
  }
  // Focuses the entry line with a click and types a line, then Return.
  void TypeLine(std::u16string const& text) {
    // The entry line's local rectangle is mapped to global coordinates, so the click lands 20 px
    // in from its left edge and halfway down.
    Rect field = console->GetInputLine()->UI_LocalToGlobal(console->GetInputLine()->UI_GetLocalRect(false));
    desk->Click(Point(field.left + 20, field.top + field.height / 2));
    desk->TypeText(text);
    desk->Key(Keys::kReturn);
  }
  std::u16string Field() const { return console->GetInputLine()->GetText(); }
  static std::string Read(fs::path const& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  moxtest::HeadlessDesktop desk;
  moxui::ui::OS_WindowPtr window;
  boost::intrusive_ptr<ConsoleView> console;
  fs::path dir;
};

}  // namespace

TEST_F(ConsoleViewTest, ATypedCommandRunsAndItsOutputFollowsTheEchoedLine) {
  TypeLine(u"test.add 2 3 40");
  // Each run echoes the typed line after "> " and then prints the command's output, each ending in
  // a newline.
  EXPECT_EQ(console->GetOutput(), u"> test.add 2 3 40\n45\n");
  // After Return the field is emptied and keeps keyboard focus, ready for the next line.
  EXPECT_EQ(Field(), u"");
  EXPECT_TRUE(console->GetInputLine()->UI_HasKeyboardFocus());

  TypeLine(u"no.such thing");
  TypeLine(u"test.fail");
  TypeLine(u"   ");  // nothing runs, nothing is remembered
  std::u16string out = console->GetOutput();
  EXPECT_NE(out.find(u"> no.such thing\nUnknown command: no.such."), std::u16string::npos) << moxcore::UTF16to8(out);
  EXPECT_NE(out.find(u"> test.fail\nError: Bad argument.\n"), std::u16string::npos) << moxcore::UTF16to8(out);
  // The unknown command, the failing command and the first add are remembered; the blank line is
  // not.
  EXPECT_EQ(console->GetHistory().size(), 3u);

  TypeLine(u"help");
  EXPECT_NE(console->GetOutput().find(u"  test.add - adds whole numbers\n"), std::u16string::npos);
  TypeLine(u"clear");
  // The clear command empties the whole scroll-back, including its own echo.
  EXPECT_EQ(console->GetOutput(), u"");
}

TEST_F(ConsoleViewTest, UpAndDownWalkTheHistoryAndComeBackToTheLineBeingTyped) {
  TypeLine(u"echo one");
  TypeLine(u"echo two");
  TypeLine(u"echo two");  // a repeat is remembered once
  TypeLine(u"echo three");
  // Only three entries remain because the second "echo two" is not stored.
  EXPECT_EQ(console->GetHistory(), (std::vector<std::u16string>{u"echo one", u"echo two", u"echo three"}));
  // The draft is typed without Return, so it is the pending line that the walk through history
  // must restore.
  desk->TypeText(u"draft");
  desk->Key(Keys::kUp);
  EXPECT_EQ(Field(), u"echo three");
  desk->Key(Keys::kUp);
  desk->Key(Keys::kUp);
  desk->Key(Keys::kUp);  // stays at the oldest
  EXPECT_EQ(Field(), u"echo one");
  desk->Key(Keys::kDown);
  EXPECT_EQ(Field(), u"echo two");
  desk->Key(Keys::kDown);
  desk->Key(Keys::kDown);
  // Walking down past the newest entry returns the draft that was being typed.
  EXPECT_EQ(Field(), u"draft");
  desk->Key(Keys::kDown);
  // A further Down at the draft leaves it unchanged.
  EXPECT_EQ(Field(), u"draft");
  desk->Key(Keys::kUp);
  desk->Key(Keys::kReturn);  // an entry taken from the history runs again
  // rfind looks at the last run, since "echo three" already appears earlier in the output.
  EXPECT_NE(console->GetOutput().rfind(u"> echo three\nthree\n"), std::u16string::npos);
}

TEST_F(ConsoleViewTest, ABatchFileRunsLineByLineOutsideTheHistory) {
  fs::path batch = dir / "setup.txt";
  // The file mixes CRLF and LF endings, a comment, a blank line and padded spaces; the expected
  // output shows comments and blank lines skipped, spaces and CR trimmed, and quotes grouping "two
  // words" into one argument.
  std::ofstream(batch, std::ios::binary) << "# a comment\r\n\r\ntest.add 1 1\r\n  echo \"two words\"  \nno.such\n";
  console->ExecuteBatchFile(batch.u16string());
  EXPECT_EQ(console->GetOutput(),
            u"> test.add 1 1\n2\n> echo \"two words\"\ntwo words\n> no.such\n"
            u"Unknown command: no.such. Type help for the list of commands.\n");
  // Lines run from a batch file are never added to the history.
  EXPECT_TRUE(console->GetHistory().empty());

  console->ClearOutput();
  console->ExecuteBatchFile((dir / "missing.txt").u16string());
  // Position 0 is required because the output was cleared just before the failed read.
  EXPECT_EQ(console->GetOutput().find(u"Error: cannot read the batch file"), 0u);

  // A file that runs itself stops at the nesting limit instead of recursing without end.
  fs::path loop = dir / "loop.txt";
  // The file's only line runs the file itself.
  std::ofstream(loop, std::ios::binary) << "run " << loop.string() << "\n";
  console->ClearOutput();
  TypeLine(u"run " + loop.u16string());
  std::u16string out = console->GetOutput();
  EXPECT_NE(out.find(u"Error: batch files nested too deeply"), std::u16string::npos);
  std::size_t runs = 0;
  for (std::size_t at = out.find(u"> run "); at != std::u16string::npos; at = out.find(u"> run ", at + 1)) ++runs;
  // The typed line accounts for one echo, so the file's own line is echoed kMaxBatchDepth times
  // before the nesting error stops it.
  EXPECT_EQ(runs, static_cast<std::size_t>(ConsoleView::kMaxBatchDepth) + 1);
}

TEST_F(ConsoleViewTest, TheLogReceivesEveryOutputLineUntilClosed) {
  fs::path log = dir / "console.log";
  // The expected log starts with the "Logging to" line, so the confirmation is written after the
  // file is opened.
  TypeLine(u"log " + log.u16string());
  EXPECT_TRUE(console->IsLogOpen());
  TypeLine(u"test.add 4 4");
  // Out() accepts narrow text, numbers and UTF-16 alike; "partial" is left without a newline.
  console->Out() << "count " << 3 << u" items\npartial";
  // The log shows "echoed" on its own line after "partial", so the pending partial line is ended
  // first.
  console->Echo(u"echoed");
  TypeLine(u"log");
  EXPECT_FALSE(console->IsLogOpen());
  TypeLine(u"echo unlogged");
  // The "> log" echo that closes the log is its last line; "echo unlogged" and its output never
  // reach the file.
  EXPECT_EQ(Read(log), "Logging to " + log.string() + ".\n> test.add 4 4\n8\ncount 3 items\npartial\nechoed\n> log\n");
  // OpenLog returns false when the file's folder does not exist.
  EXPECT_FALSE(console->OpenLog((dir / "no" / "such" / "folder.log").u16string()));
}

TEST_F(ConsoleViewTest, TextPostedFromWorkersShowsOnTheMainThreadAndIsDroppedOnceTheConsoleIsGone) {
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([this, t] {
      // Four threads each post 50 lines, 200 in all.
      for (int i = 0; i < 50; ++i) console->PostBuffer("w" + std::to_string(t) + "\n");
    });
  for (auto& w : workers) w.join();
  EXPECT_EQ(console->GetOutput(), u"");  // nothing reaches the view off the main thread
  desk->AdvanceTime(0.01);
  // All 200 posted lines arrive once the main thread's queue runs.
  EXPECT_EQ(console->GetOutputView()->GetLineCount(), 200u);

  console->PostBuffer("late\n");
  window->ChildRemove(console.get());
  console = nullptr;  // the view is gone with its text still queued
  desk->AdvanceTime(0.01);
  // The queued "late" text is discarded, leaving the main-thread queue empty.
  EXPECT_EQ(moxcore::threads::MainThreadQueueSize(), 0u);
}

TEST_F(ConsoleViewTest, TheInspectionViewsEditTheDebugDatabaseTraceVolumesAndProfiler) {
  // Out-of-range states are refused and leave the current view unchanged.
  EXPECT_FALSE(console->SetViewState(0));
  EXPECT_FALSE(console->SetViewState(6));
  EXPECT_EQ(console->GetViewState(), ConsoleView::kConsoleView);

  ASSERT_TRUE(console->SetViewState(ConsoleView::kDebugDatabaseView));
  auto* db = console->GetTableView(ConsoleView::kDebugDatabaseView);
  EXPECT_TRUE(db->UI_IsVisible());
  // The database view hides both the console's entry line and its output view.
  EXPECT_FALSE(console->GetInputLine()->UI_IsVisible());
  EXPECT_FALSE(console->GetOutputView()->UI_IsVisible());
  Rect field = db->GetInputLine()->UI_LocalToGlobal(db->GetInputLine()->UI_GetLocalRect(false));
  desk->Click(Point(field.left + 10, field.top + 5));
  desk->TypeText(u"test.console.level = 42");
  desk->Key(Keys::kReturn);
  auto& database = moxcore::debug::DebugDatabase::Instance();
  // A "name = value" line stores the value, read back as a long.
  EXPECT_EQ(database.GetLong("test.console.level", 0), 42);
  EXPECT_EQ(db->GetStatus(), u"Set test.console.level.");
  long row = -1;
  for (long r = 0; r < db->GetTree()->GetRowCount(); ++r)
    if (db->GetTree()->GetRowText(r) == u"test.console.level") row = r;
  ASSERT_GE(row, 0);
  // Column 1 of the row shows the stored value.
  EXPECT_EQ(db->GetTree()->GetRowText(row, 1), u"42");
  // A double click on the row offers it for editing.
  db->GetInputLine()->SetText(u"");
  RectF header = db->GetTree()->GetRowRect(row);
  auto rowPointF = db->GetTree()->UI_LocalToGlobal(moxcore::geom::PointF(20, header.top + 9));
  Point rowPoint(static_cast<long>(rowPointF.x), static_cast<long>(rowPointF.y));
  desk->AdvanceTime(1);
  desk->Click(rowPoint);
  desk->Click(rowPoint);
  EXPECT_EQ(db->GetInputLine()->GetText(), u"test.console.level = 42");
  db->Enter(u"test.console.level =");
  // "name =" with no value removes the entry, so GetLong falls back to the -1 default.
  EXPECT_EQ(database.GetLong("test.console.level", -1), -1);
  db->Enter(u"just words");
  // Text without " = " is refused and the status shows the expected form.
  EXPECT_EQ(db->GetStatus(), u"Type name = value to set, name = to remove.");

  ASSERT_TRUE(console->SetViewState(ConsoleView::kTraceVolumeView));
  auto* trace = console->GetTableView(ConsoleView::kTraceVolumeView);
  EXPECT_FALSE(db->UI_IsVisible());
  TraceVolumeView::RegisterChannel("test.render", 2);
  TraceVolumeView::RegisterChannel("test.render", 7);  // known already: keeps its volume
  trace->Enter(u"test.render = 4");
  EXPECT_EQ(TraceVolumeView::GetVolume("test.render"), 4);
  trace->Enter(u"test.render = 11");
  // 11 is outside 0 to 10, so the volume stays at 4 and the status shows the usage.
  EXPECT_EQ(TraceVolumeView::GetVolume("test.render"), 4);
  EXPECT_EQ(trace->GetStatus(), u"Type channel = volume, the volume from 0 to 10.");
  // Trace volumes are kept in the debug database under "TraceVolume/", so the entry is removed to
  // keep later runs clean.
  database.Remove("TraceVolume/test.render");

  ASSERT_TRUE(console->SetViewState(ConsoleView::kCodeProfilerView));
  auto* profiler = console->GetTableView(ConsoleView::kCodeProfilerView);
  CodeProfiler::Instance().Reset();
  // The expected row text shows these values as nanoseconds: 3,000,000 + 1,000,000 gives a 4.000
  // ms total, a 2000.0 us mean over 2 calls and a 3.000 ms max.
  CodeProfiler::Instance().Record("test.slow", 3000000);
  CodeProfiler::Instance().Record("test.slow", 1000000);
  CodeProfiler::Instance().Record("test.fast", 1000);
  profiler->Refresh();
  ASSERT_EQ(profiler->GetTree()->GetRowCount(), 2);
  // test.slow is expected at row 0, ahead of test.fast.
  EXPECT_EQ(profiler->GetTree()->GetRowText(0), u"test.slow");
  EXPECT_EQ(profiler->GetTree()->GetRowText(0, 1), u"2 calls, total 4.000 ms, mean 2000.0 us, max 3.000 ms");
  profiler->Enter(u"reset");
  // The reset command empties the profiler, so a refreshed table has no rows.
  EXPECT_EQ(profiler->GetTree()->GetRowCount(), 0);

  // The output view shows the scroll-back without the entry line.
  ASSERT_TRUE(console->SetViewState(ConsoleView::kOutputView));
  EXPECT_TRUE(console->GetOutputView()->UI_IsVisible());
  EXPECT_FALSE(console->GetInputLine()->UI_IsVisible());
  // With the entry line hidden, the output view takes the console's full 300 px height.
  EXPECT_EQ(console->GetOutputView()->UI_GetLocalRectF().height, 300.0f);
}

TEST_F(ConsoleViewTest, TheScrollBackKeepsTheNewestLinesAndScrollsWithTheWheel) {
  auto* out = console->GetOutputView();
  out->SetMaxLines(40);
  for (int i = 0; i < 100; ++i) console->Echo(u"line " + moxcore::UTF8to16(std::to_string(i)));
  EXPECT_EQ(out->GetLineCount(), 40u);
  EXPECT_EQ(out->GetLine(0), u"line 60");
  out->Append(u"open");
  // Append continues the last line until a newline: "open" plus " end" joins, then "next" starts a
  // new line.
  out->Append(u" end\nnext");
  EXPECT_EQ(out->GetLine(out->GetLineCount() - 2), u"open end");
  EXPECT_EQ(out->GetLine(out->GetLineCount() - 1), u"next");
  Rect r = out->UI_LocalToGlobal(out->UI_GetLocalRect(false));
  desk->Wheel(Point(r.left + 50, r.top + 50), 120);
  // One wheel notch of 120 scrolls back three lines.
  EXPECT_EQ(out->GetScrollBack(), 3u);
  desk->Wheel(Point(r.left + 50, r.top + 50), 120 * 100);
  // A very large turn is clamped so the oldest line is at the top: line count minus visible lines.
  EXPECT_EQ(out->GetScrollBack(), out->GetLineCount() - out->VisibleLineCount());
  desk->Wheel(Point(r.left + 50, r.top + 50), -120 * 100);
  // Turning the other way past the newest line clamps at 0.
  EXPECT_EQ(out->GetScrollBack(), 0u);
}
