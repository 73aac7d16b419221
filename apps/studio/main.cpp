// mox-studio: the demo host application of the docking library, on screen through SDL.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "StudioApp.h"
#include "TouchArrangement.h"
#include "moxcore/config/Error.h"
#include "moxcore/filesupport/Dir.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/platform/sdl/SdlPlatform.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "panels/EffectsPanel.h"
#include "panels/HistoryPanel.h"
#include "panels/InfoPanel.h"
#include "panels/ProjectPanel.h"

namespace {
// Printed for --help, which exits with 0, and after an unknown argument, which exits with 2.
void Usage() {
  std::puts(
      "usage: mox-studio [--touch] [--dump-layout] [--geometry X,Y,W,H] [--quit-after SECONDS] [--config-dir DIR]\n"
      "  --touch              a touch main window: pinnable edge containers and large buttons\n"
      "  --dump-layout        print the layout to stdout at start and after every change\n"
      "  --geometry X,Y,W,H   the main window's rectangle on screen\n"
      "  --quit-after S       quit by itself after S seconds\n"
      "  --config-dir DIR     keep the arrangement between runs in DIR (else $MOX_STUDIO_CONFIG_DIR,\n"
      "                       else the user's configuration folder)\n"
      "  --groups N           (speed measurements) split the main window into N panel groups\n"
      "  --measure-repaint K  (speed measurements) a second after the start, repaint the main window\n"
      "                       whole K times and print each one's CPU and wall time to stderr; with\n"
      "                       MOX_PAINT_TIMES=1 every event that paints prints its times as well\n"
      "Exit status 3: the arrangement could not be saved for the next run.\n"
      "Keys: Ctrl+1..9 toggle panels, Ctrl+Tab next panel, Ctrl+M maximize group, Ctrl+W close panel,\n"
      "      F12 print the layout, Ctrl+Q quit.");
}

// CPU time of the calling thread only, in seconds, so the repaint figures leave out other threads.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Splits groups off the main window's groups, each off an earlier one to the right and below by turns,
// until it holds the number asked for (or no group has room for another); says how many it holds.
void SplitIntoGroups(studio::StudioApp& app, long wanted) {
  namespace ws = moxworkspace::workspace;
  ws::TopLevelWindow* main = app.Workspace().GetMainTopLevelWindow();
  static constexpr char const* kTypes[] = {studio::InfoPanel::kType, studio::HistoryPanel::kType,
                                           studio::EffectsPanel::kType, studio::ProjectPanel::kType};
  // The list grows as groups are made, so later splits can target the new groups.
  std::vector<ws::WorkspaceFrame*> frames = main->GetFrames();
  if (frames.empty()) return;
  // With one group, i starts at 1: it splits frames[0] to the right with History, then frames[1]
  // below with Effects, then frames[1] to the right with Project. The 4*wanted limit ends the loop
  // when splits keep failing.
  for (long i = static_cast<long>(frames.size()), tries = 0;
       static_cast<long>(main->GetFrameCount()) < wanted && tries < 4 * wanted; ++i, ++tries) {
    ws::WorkspaceFrame* target = frames[static_cast<std::size_t>(i / 2) % frames.size()];
    auto side = i % 2 != 0 ? ws::LayoutManager::InsertionRight : ws::LayoutManager::InsertionBottom;
    // A failed split adds nothing, but the try still counts.
    if (auto made = main->AddTabbedFrame(target, kTypes[i % 4], side)) frames.push_back(made.get());
  }
  std::fprintf(stderr, "mox-studio: %lu panel groups\n", static_cast<unsigned long>(main->GetFrameCount()));
}

bool ParseGeometry(char const* text, moxcore::geom::Rect& out) {
  long x, y, w, h;
  // X and Y may be any numbers; the size must lie between 200 by 150 and 20000 by 20000. For
  // example, "0,0,100,800" is refused for its width.
  if (std::sscanf(text, "%ld,%ld,%ld,%ld", &x, &y, &w, &h) != 4 || w < 200 || h < 150 || w > 20000 || h > 20000)
    return false;
  out = moxcore::geom::Rect(x, y, w, h);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  studio::StudioApp::Options options;
  // Set before anything asks for the configuration folder.
  moxcore::filesupport::Dir::SetApplicationFolderName(u"mox-studio");
  // An empty variable is ignored. The variable is read before the arguments, so --config-dir wins
  // over it.
  if (char const* dir = std::getenv("MOX_STUDIO_CONFIG_DIR"); dir && dir[0])
    moxcore::filesupport::Dir::SetPrefDir(moxcore::PathToUTF16(dir));
  long groups = 0, repaints = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--dump-layout") {
      options.dumpLayout = true;
    } else if (a == "--geometry" && i + 1 < argc) {
      if (!ParseGeometry(argv[++i], options.mainRect)) {
        std::fprintf(stderr, "mox-studio: --geometry wants X,Y,W,H (at least 200 x 150)\n");
        return 2;
      }
    } else if (a == "--quit-after" && i + 1 < argc) {
      // atof gives 0 for text that is not a number.
      options.quitAfter = std::atof(argv[++i]);
    } else if (a == "--config-dir" && i + 1 < argc) {
      moxcore::filesupport::Dir::SetPrefDir(moxcore::PathToUTF16(argv[++i]));
    } else if (a == "--groups" && i + 1 < argc) {
      groups = std::atol(argv[++i]);
    } else if (a == "--measure-repaint" && i + 1 < argc) {
      repaints = std::atol(argv[++i]);
    } else if (a == "--touch") {
      options.touch = true;
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "mox-studio: unknown argument %s\n", a.c_str());
      Usage();
      return 2;
    }
  }
  // Checked before the SDL platform is made, so a missing display ends with status 2 rather than
  // an exception.
  if (!moxui::platform::sdl::SdlPlatform::IsDisplayConfigured()) {
    std::fprintf(stderr,
                 "mox-studio: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                 "scripts/demo.sh runs it on a virtual X server\n");
    return 2;
  }
  // The touch arrangement is kept apart from the ordinary one.
  if (options.touch)
    moxcore::filesupport::Dir::SetPrefDir(moxcore::filesupport::Dir::PrefDir().FullPath() + u"/touch");
  // Stays true unless app.Run reports that the arrangement could not be saved.
  bool saved = true;
  try {
    auto platform = std::make_shared<moxui::platform::sdl::SdlPlatform>();
    // The node manager must exist before the app is made; the inner block ends the app before
    // Terminate runs.
    moxui::ui::UI_NodeManager::Initialize(platform);
    {
      studio::StudioApp app(platform, options);
      if (options.touch) {
        // The touch arrangement is one document of its own, not one of the named workspaces.
        studio::TouchArrangement::Build(app);
        // A missing or unreadable saved file leaves the arrangement that Build made.
        studio::TouchArrangement::RestoreSaved(app);
      } else {
        app.BuildDefaultLayout();
        app.RestoreSavedWorkspace();
        // Group splitting applies only to the ordinary layout.
        if (groups > 0) SplitIntoGroups(app, groups);
      }
      if (repaints > 0) {
        // The job runs one second after the start, once the window is up.
        platform->PostJob(
            [&app, platform, repaints] {
              moxui::ui::PlatformWindow w = app.MainWindow();
              moxcore::geom::Rect r = platform->GetWindowRect(w);
              for (long k = 0; k < repaints; ++k) {
                double const cpu = ThreadCpuSeconds();
                double const wall = platform->CurrentTime();
                // Each of the K repaints invalidates the whole window and updates it, timed by
                // thread CPU and wall clock around both calls.
                platform->InvalidateWindow(w, nullptr);
                platform->UpdateWindow(w);
                std::fprintf(stderr, "mox-paint: full-repaint %ldx%ld cpu_ms %.3f wall_ms %.3f\n", r.width, r.height,
                             (ThreadCpuSeconds() - cpu) * 1e3, (platform->CurrentTime() - wall) * 1e3);
              }
            },
            1.0);
      }
      // False here turns into exit status 3.
      saved = app.Run();
      // The result of the touch save does not change the exit status; a failure only appears on
      // stderr.
      if (options.touch) studio::TouchArrangement::SaveForNextRun(app);
    }
    moxui::ui::UI_NodeManager::Terminate();
  } catch (moxcore::config::Error const& e) {
    std::fprintf(stderr, "mox-studio: %s\n", e.what());
    return 1;
  }
  // The arrangement of this run is lost: scripts hear it.
  return saved ? 0 : 3;
}
