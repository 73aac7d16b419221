// mox-studio: the demo host application of the docking library, on screen through SDL.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "StudioApp.h"
#include "TouchArrangement.h"
#include "moxcore/config/Error.h"
#include "moxcore/filesupport/Dir.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/platform/sdl/SdlPlatform.h"
#include "moxui/ui/UI_NodeManager.h"

namespace {
void Usage() {
  std::puts(
      "usage: mox-studio [--touch] [--dump-layout] [--geometry X,Y,W,H] [--quit-after SECONDS] [--config-dir DIR]\n"
      "  --touch              a touch main window: pinnable edge containers and large buttons\n"
      "  --dump-layout        print the layout to stdout at start and after every change\n"
      "  --geometry X,Y,W,H   the main window's rectangle on screen\n"
      "  --quit-after S       quit by itself after S seconds\n"
      "  --config-dir DIR     keep the arrangement between runs in DIR (else $MOX_STUDIO_CONFIG_DIR,\n"
      "                       else the user's configuration folder)\n"
      "Exit status 3: the arrangement could not be saved for the next run.\n"
      "Keys: Ctrl+1..9 toggle panels, Ctrl+Tab next panel, Ctrl+M maximize group, Ctrl+W close panel,\n"
      "      F12 print the layout, Ctrl+Q quit.");
}

bool ParseGeometry(char const* text, moxcore::geom::Rect& out) {
  long x, y, w, h;
  if (std::sscanf(text, "%ld,%ld,%ld,%ld", &x, &y, &w, &h) != 4 || w < 200 || h < 150 || w > 20000 || h > 20000)
    return false;
  out = moxcore::geom::Rect(x, y, w, h);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  studio::StudioApp::Options options;
  moxcore::filesupport::Dir::SetApplicationFolderName(u"mox-studio");
  if (char const* dir = std::getenv("MOX_STUDIO_CONFIG_DIR"); dir && dir[0])
    moxcore::filesupport::Dir::SetPrefDir(moxcore::PathToUTF16(dir));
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
      options.quitAfter = std::atof(argv[++i]);
    } else if (a == "--config-dir" && i + 1 < argc) {
      moxcore::filesupport::Dir::SetPrefDir(moxcore::PathToUTF16(argv[++i]));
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
  if (!moxui::platform::sdl::SdlPlatform::IsDisplayConfigured()) {
    std::fprintf(stderr,
                 "mox-studio: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                 "scripts/demo.sh runs it on a virtual X server\n");
    return 2;
  }
  // The touch arrangement is kept apart from the ordinary one.
  if (options.touch)
    moxcore::filesupport::Dir::SetPrefDir(moxcore::filesupport::Dir::PrefDir().FullPath() + u"/touch");
  bool saved = true;
  try {
    auto platform = std::make_shared<moxui::platform::sdl::SdlPlatform>();
    moxui::ui::UI_NodeManager::Initialize(platform);
    {
      studio::StudioApp app(platform, options);
      if (options.touch) {
        // The touch arrangement is one document of its own, not one of the named workspaces.
        studio::TouchArrangement::Build(app);
        studio::TouchArrangement::RestoreSaved(app);
      } else {
        app.BuildDefaultLayout();
        app.RestoreSavedWorkspace();
      }
      saved = app.Run();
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
