#pragma once

#include <memory>
#include <string>

#include <boost/intrusive_ptr.hpp>

#include "StudioSharedPanels.h"
#include "StudioWorkspace.h"
#include "StudioWorkspaces.h"
#include "moxworkspace/sharedui/PlatformMenuHelper.h"
#include "moxcore/geom/Rect.h"
#include "moxcore/proplist/PropList.h"
#include "moxui/platform/Platform.h"
#include "moxui/utility/OS_Menu.h"

namespace studio {

// The demo host: it makes its main window, hands it to the docking library, registers the panel
// types, builds the default arrangement, offers the menu bar and keyboard shortcuts, and can print
// its layout whenever it changes so that scripts driving it from outside can follow.
class StudioApp {
 public:
  struct Options {
    // Global structure rectangle of the main window; empty: most of the first monitor.
    moxcore::geom::Rect mainRect;
    // Print the layout (LayoutDump) to stdout at start and after every change.
    bool dumpLayout = false;
    // Quit by itself after so many seconds (0: never).
    double quitAfter = 0;
    // A touch main window (TouchArrangement) instead of the ordinary one.
    bool touch = false;
  };

  // Menu-bar and shortcut commands.
  enum Command : unsigned long {
    kQuit = 1,
    kSaveWorkspace = 2,
    kOpenWorkspace = 3,
    kNewWorkspace = 400,
    kDeleteWorkspace = 401,
    kResetWorkspace = 402,
    kFirstWorkspaceCommand = 1000,  // Window > Workspaces lists the workspaces from here on
    kWorkspaceCommandCount = 500,
    kNextPanel = 200,
    kPreviousPanel = 201,
    kMaximizeGroup = 202,
    kClosePanel = 203,
    kMovePanel = 204,
    kFirstPanelToggle = 100,  // + index in PanelCatalog::All()
  };

  StudioApp(std::shared_ptr<moxui::platform::Platform> platform, Options options);
  ~StudioApp();
  StudioApp(StudioApp const&) = delete;
  StudioApp& operator=(StudioApp const&) = delete;

  // The arrangement the studio starts with, the built-in workspace Default: bins on the left, the two
  // monitors, the timeline along the bottom with the meters, info below the bins.
  void BuildDefaultLayout();
  // Runs until the main window is closed or Quit is chosen. Answers false when the arrangement could
  // not be saved for the next run (the caller exits with a failure then).
  bool Run();
  // The file that remembers which workspace was current at the end of the last run (in the
  // configuration folder, beside the workspace manager's files).
  static std::u16string CurrentWorkspaceFile();
  // Makes the workspace of the last run current again, else Default. The workspace manager sets aside
  // a workspace file that cannot be read and starts that workspace from its original layout; the
  // reason goes to stderr and to a note. Answers whether the last run's workspace came back.
  bool RestoreSavedWorkspace();
  // Saves the current workspace's arrangement and the manager's settings, and remembers which workspace
  // is current. Failures are reported on stderr; the previous files then stay as they were.
  bool SaveWorkspaceForNextRun();
  // Null when the configuration folder could not be used: the studio then has no named workspaces.
  moxworkspace::workspace::ManagerBase* WorkspaceManager() const { return mManager.get(); }
  // Saves the arrangement for the next run and quits. When the save fails the person is told and
  // chooses between quitting anyway and going on.
  void Quit();
  // The same without asking (--quit-after, scripts): a failed save makes Run answer false.
  void QuitWithoutAsking();
  void DoCommand(unsigned long command);

  StudioWorkspace& Workspace() { return *mWorkspace; }
  moxui::ui::PlatformWindow MainWindow() const { return mHostWindow; }
  // Prints the layout now if it differs from the last one printed (always with force).
  void PrintLayout(bool force);

 private:
  static void OnWindowEvent(moxui::ui::OS_Event* event);
  bool HandleKey(long key, unsigned mods);
  void BuildMenuBar();
  void RefreshMenuChecks();
  void Tick();
  // Asks for a file and writes the arrangement there as a workspace document (or reads one back).
  void SaveWorkspaceAs();
  void OpenWorkspace();
  void ShowError(std::u16string const& what);
  // Makes the workspace manager, the workspaces menu and the popup.
  void StartWorkspaces();
  void RefreshWorkspaceMenu();
  void PrintWorkspaces(std::string& text) const;

  std::shared_ptr<moxui::platform::Platform> mPlatform;
  Options mOptions;
  moxui::ui::PlatformWindow mHostWindow = 0;
  boost::intrusive_ptr<StudioWorkspace> mWorkspace;
  std::shared_ptr<moxui::utility::OS_Menu> mMenuBar;
  std::shared_ptr<moxui::utility::OS_Menu> mWindowMenu;
  unsigned long mTickTimer = 0;
  std::string mLastDump;
  unsigned long mDumpCount = 0;
  std::u16string mDocumentPath = u"mox-studio-workspace.xml";
  std::shared_ptr<moxui::utility::OS_Menu> mWorkspacesMenu;
  StudioBuiltInWorkspaces mBuiltIns;
  StudioSystemWorkspaces mSystemWorkspaces;
  std::unique_ptr<StudioWorkspaceManager> mManager;
  std::unique_ptr<moxworkspace::workspace::PlatformMenuHelperBase> mMenuHelper;
  boost::intrusive_ptr<StudioWorkspacesPopup> mWorkspacesPopup;
  // The console commands, render jobs and debug categories around the library's shared panels.
  std::unique_ptr<StudioSharedPanels> mShared;
  // What the last failed save for the next run said; whether quitting saved already, and failed.
  std::u16string mLastSaveError;
  bool mQuitSaveDone = false;
  bool mQuitSaveFailed = false;
};

}  // namespace studio
