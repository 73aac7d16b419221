/*
 * Sets up the studio's additions around the shared console, progress and debug monitor panels, and
 * turns those panels into text lines for the layout dump. The constructor creates the library's
 * workspace commands and debug categories and a RenderJobs instance. It then registers a "render"
 * console command and a "Studio" debug category, whose callbacks both capture this. The destructor
 * removes both registrations before releasing the members they read. NoteRestore forwards the
 * workspace's restore begin and end to the debug categories. Describe is static and reads only the
 * panel it is given plus the global progress job list.
 */
#include "StudioSharedPanels.h"

#include <cmath>

#include "StudioWorkspace.h"
#include "moxcore/console/CommandRegistry.h"
#include "moxcore/debug/DebugDatabase.h"
#include "moxcore/filesupport/Dir.h"
#include "moxcore/geom/Rect.h"
#include "moxcore/utility/StringToNumber.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/sharedui/TraceVolumeView.h"
#include "moxworkspace/sharedui/ConsolePanel.h"
#include "moxworkspace/sharedui/DebugMonitorPanel.h"
#include "moxworkspace/sharedui/ProgressPanel.h"

namespace studio {

namespace ws = moxworkspace::workspace;
namespace sharedui = moxworkspace::sharedui;
using moxui::utility::ProgressCategoryContainer;

namespace {
// Registered in the constructor and unregistered under the same name in the destructor.
constexpr char kRenderCommand[] = "render";
constexpr char kStudioCategory[] = "Studio";

// Converts to UTF-8 and wraps the text in double quotes, turning any inner double quote into a
// single quote so the field's closing quote stays unambiguous; an empty string prints as "".
std::string Quoted(std::u16string const& s) {
  std::string out = "\"";
  for (char c : moxcore::UTF16to8(s)) out += c == '"' ? '\'' : c;
  return out + "\"";
}

// Maps a node-local rectangle to global coordinates, makes it whole with SnapOutward and writes it
// as "left top width height".
std::string RectText(moxui::ui::UI_Node const& node, moxcore::geom::RectF const& local) {
  moxcore::geom::Rect r = moxcore::geom::SnapOutward(node.UI_LocalToGlobal(local));
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.width) + " " +
         std::to_string(r.height);
}

char const* StateName(ProgressCategoryContainer::JobState s) {
  switch (s) {
    case ProgressCategoryContainer::JobState::kRunning: return "running";
    case ProgressCategoryContainer::JobState::kDone: return "done";
    case ProgressCategoryContainer::JobState::kCancelled: return "cancelled";
    case ProgressCategoryContainer::JobState::kFailed: return "failed";
  }
  // Reached only for a value outside the four listed states.
  return "unknown";
}

// Parses text as a whole number and throws std::invalid_argument naming the argument when parsing
// fails or the value lies outside low..high inclusive; for example "render 9" fails with "jobs
// must be a whole number from 1 to 8".
long Bounded(std::string const& text, long low, long high, char const* what) {
  long v = 0;
  if (!moxcore::utility::StringToNumber(v, text) || v < low || v > high)
    throw std::invalid_argument(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                                std::to_string(high));
  return v;
}
}  // namespace

StudioSharedPanels::StudioSharedPanels(StudioWorkspace& workspace) : mWorkspace(workspace) {
  // The console's workspace commands keep their files in this subfolder of the preferences folder.
  std::u16string folder = moxcore::filesupport::Dir::PrefDir().FullPath() + u"/ConsoleWorkspaces";
  mCommands = std::make_unique<sharedui::WorkspaceConsoleCommands>(workspace, folder);
  mCategories = std::make_unique<sharedui::WorkspaceDebugCategories>(workspace);
  mRender = std::make_unique<RenderJobs>();
  // Arguments are positional and each optional: jobs 1 to 8 (default 1), frames 1 to 1000 (default
  // 20), milliseconds per frame 1 to 1000 (default 100); "render 2 50" starts two jobs of 50
  // frames at 100 ms each, and more than three arguments throw.
  moxcore::console::CommandRegistry::Instance().RegisterCommand(
      kRenderCommand, "starts background render jobs shown in the Progress panel: render [jobs] [frames] [ms per frame]",
      [this](moxcore::console::CommandArgs const& args, std::string& out) {
        if (args.size() > 3) throw std::invalid_argument("usage: render [jobs] [frames] [ms per frame]");
        long count = args.size() > 0 ? Bounded(args[0], 1, 8, "jobs") : 1;
        long frames = args.size() > 1 ? Bounded(args[1], 1, 1000, "frames") : 20;
        long millis = args.size() > 2 ? Bounded(args[2], 1, 1000, "ms per frame") : 100;
        // The reply counts the ids Start returned rather than the count asked for, and picks
        // singular or plural from that.
        auto ids = mRender->Start(static_cast<int>(count), static_cast<int>(frames), static_cast<int>(millis));
        out = "Started " + std::to_string(ids.size()) + (ids.size() == 1 ? " render job" : " render jobs") + ".";
        // Adds a history entry, which the Studio debug category also counts.
        mWorkspace.Record(u"Render started");
      });
  // The text is rebuilt on each call from the live render counters, the history length and the
  // trace volume of "render".
  moxcore::debug::DebugDatabase::Instance().RegisterCategory(kStudioCategory, [this] {
    return "render jobs running: " + std::to_string(mRender->Running()) +
           "\nrender jobs finished: " + std::to_string(mRender->Finished()) +
           "\nrender jobs cancelled: " + std::to_string(mRender->Cancelled()) +
           "\nhistory entries: " + std::to_string(mWorkspace.History().size()) +
           "\ntrace volume of render: " + std::to_string(moxui::sharedui::TraceVolumeView::GetVolume("render"));
  });
}

StudioSharedPanels::~StudioSharedPanels() {
  // Both registrations capture this, so they are removed before the members their callbacks read
  // are released.
  moxcore::debug::DebugDatabase::Instance().UnregisterCategory(kStudioCategory);
  moxcore::console::CommandRegistry::Instance().UnregisterCommand(kRenderCommand);
  // Releases render jobs, then debug categories, then console commands.
  mRender.reset();
  mCategories.reset();
  mCommands.reset();
}

void StudioSharedPanels::NoteRestore(bool begin) {
  // Does nothing once the categories have been released.
  if (!mCategories) return;
  if (begin)
    mCategories->NoteRestoreBegin();
  else
    mCategories->NoteRestoreEnd();
}

std::vector<std::string> StudioSharedPanels::Describe(ws::TabPanel const& tab) {
  // Panels of any other type match no branch and yield an empty vector.
  std::vector<std::string> lines;
  if (auto const* console = dynamic_cast<sharedui::ConsolePanel const*>(&tab)) {
    auto* view = console->GetConsoleView();
    auto* out = view->GetOutputView();
    // An empty output view gives an empty last line, printed as "".
    std::u16string last = out->GetLineCount() ? out->GetLine(out->GetLineCount() - 1) : std::u16string();
    lines.push_back("view " + std::to_string(view->GetViewState()) + " lines " + std::to_string(out->GetLineCount()) +
                    " last " + Quoted(last));
    auto* input = view->GetInputLine();
    lines.push_back("input visible " + std::to_string(input->UI_IsVisible() ? 1 : 0) + " focus " +
                    std::to_string(input->UI_HasKeyboardFocus() ? 1 : 0) + " rect " +
                    RectText(*input, input->UI_GetLocalRectF(false)));
  } else if (auto const* progress = dynamic_cast<sharedui::ProgressPanel const*>(&tab)) {
    // The job list is global, so "jobs" can differ from "shown", the number of job views this
    // panel's controller holds.
    auto jobs = ProgressCategoryContainer::Instance().GetJobs();
    auto* vc = progress->GetViewController();
    lines.push_back("jobs " + std::to_string(jobs.size()) + " shown " + std::to_string(vc->GetJobViewCount()));
    for (auto const& job : jobs) {
      // Tenths only, so that the dump does not change with every frame.
      long tenths = job.fraction < 0 ? -1 : std::lround(std::floor(job.fraction * 10)) * 10;
      // A fraction of 0.47 gives floor(4.7) = 4, printed as percent 40; any negative fraction
      // prints -1.
      lines.push_back("job " + std::to_string(job.id) + " state " + StateName(job.state) + " percent " +
                      std::to_string(tenths) + " title " + Quoted(job.title));
    }
  } else if (auto const* monitor = dynamic_cast<sharedui::DebugMonitorPanel const*>(&tab)) {
    auto* view = monitor->GetView();
    auto* tree = view->GetTree();
    // One line per tree row in row order, with its open state, global rectangle, name and the
    // first line of its info text.
    for (long row = 0; row < tree->GetRowCount(); ++row) {
      auto* text = view->GetInfoText(row);
      // Without a newline, find gives npos and substr keeps the whole text; a row with no info
      // text prints "".
      std::u16string first = text ? text->GetText().substr(0, text->GetText().find(u'\n')) : std::u16string();
      lines.push_back("row " + std::to_string(row) + " open " + std::to_string(tree->IsRowOpen(row) ? 1 : 0) +
                      " rect " + RectText(*tree, tree->GetRowRect(row)) + " name " + Quoted(tree->GetRowText(row)) +
                      " text " + Quoted(first));
    }
  }
  return lines;
}

}  // namespace studio
