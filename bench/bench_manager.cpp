// The workspace manager over files: start-up with 100 stored user workspaces of 50 panels each, first
// with every file parsed (no settings yet) and then listed from the settings alone, counting the
// workspace files opened; and switching between two workspaces of 200 panels (save the outgoing one,
// load and restore the other).

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "moxcore/proplist/PropList.h"
#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/manager/Manager.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/persistence/WorkspaceBuilder.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "support/BenchDesktop.h"

namespace {

namespace ws = moxworkspace::workspace;
namespace fs = std::filesystem;
using moxcore::proplist::PropList;

// Each panel saves a 200-character path and a five-number column list, so every stored workspace
// carries some per-panel state; loading ignores it.
class BenchPanel : public ws::TabPanel {
 public:
  BenchPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
      : ws::TabPanel(workspace, frame, true, bench::kBenchPanelType, u"Panel") {}

 private:
  void DoSaveStateData(PropList* state) override {
    state->SetValue("Path", std::string(200, 'p'));
    state->SetValue("Columns", std::vector<long>{120, 80, 80, 240, 60});
  }
  void DoLoadStateData(PropList*) override {}
};

using Desktop = bench::BenchDesktop<BenchPanel>;

// No built-in layouts; its presence makes the first start-up write the settings file.
class NoBuiltIns : public ws::BuiltInWorkspaceProviderBase {
 public:
  // Lists no workspaces and returns a null builder for any name.
  void GetWorkspaces(std::vector<std::u16string>&) const override {}
  std::unique_ptr<ws::WorkspaceBuilder> CreateWorkspaceBuilder(std::u16string const&,
                                                               ws::Workspace&) const override {
    return nullptr;
  }
};

// A temporary preferences folder with the manager's two folders and settings path.
struct Folders {
  // root is the temporary folder; the UTF-16 paths of the user folder, the archive folder and the
  // settings file all lie under it.
  std::string root;
  std::u16string user, archive, settings;
  Folders() {
    // mkdtemp replaces the trailing XXXXXX in place, so it needs the writable buffer of pattern,
    // which then holds the folder's name.
    std::string pattern = (fs::temp_directory_path() / "mox-bench-manager-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    root = pattern;
    fs::create_directories(root + "/SavedWorkspaces");
    fs::create_directories(root + "/ArchivedWorkspaces");
    user = moxcore::UTF8to16(root + "/SavedWorkspaces");
    archive = moxcore::UTF8to16(root + "/ArchivedWorkspaces");
    settings = moxcore::UTF8to16(root + "/WSMgrCfg");
  }
  // The error_code overload of remove_all reports a failure without throwing from the destructor.
  ~Folders() {
    std::error_code error;
    fs::remove_all(root, error);
  }
};

// Counts the files of a folder opened between construction and Take().
class OpenCounter {
 public:
  // The descriptor is nonblocking, so Take's read loop ends when the queue is empty instead of
  // waiting; the result of the watch call is not checked.
  explicit OpenCounter(std::u16string const& folder) : mFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(mFd, moxcore::UTF16to8(folder).c_str(), IN_OPEN);
  }
  ~OpenCounter() { ::close(mFd); }
  int Take() {
    int opens = 0;
    alignas(inotify_event) char buffer[16384];
    // Reads until read returns 0 or less, which on an empty nonblocking queue it does with EAGAIN.
    for (ssize_t n; (n = ::read(mFd, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(p);
        // Only events that carry a name are counted, which are those for files inside the folder,
        // not for the folder itself; each event takes its header plus len bytes.
        if (event->len > 0) ++opens;
        p += sizeof(inotify_event) + event->len;
      }
    }
    return opens;
  }

 private:
  int mFd;
};

// Stores the same desktop workspace count times; the workspace names count from 0 and the file
// names from 1.
void WriteUserWorkspaces(Desktop& desktop, Folders const& folders, int count) {
  for (int i = 0; i < count; ++i) {
    PropList document;
    ws::SaveWorkspace(*desktop.workspace, document, u"Workspace " + moxcore::UTF8to16(std::to_string(i)));
    moxcore::proplist::utils::SavePropList(
        folders.user + u"/UserWorkspace " + moxcore::UTF8to16(std::to_string(i + 1)) + u".xml", document);
  }
}

void BM_InitializeFirstRun(benchmark::State& state) {
  Desktop desktop(25);  // 50 panels
  Folders folders;
  WriteUserWorkspaces(desktop, folders, 100);
  NoBuiltIns builtIns;
  int opens = 0;
  long listed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Deleting the settings file before each iteration makes every iteration a first run; this and
    // the counter's setup are not timed.
    fs::remove(moxcore::UTF16to8(folders.settings));
    OpenCounter counter(folders.user);
    state.ResumeTiming();
    ws::Manager manager(*desktop.workspace, folders.user, folders.archive, folders.settings, &builtIns, true);
    manager.Initialize();
    listed = manager.GetNumberWorkspaces();
    opens = counter.Take();
  }
  // opens and listed hold the values of the last iteration.
  state.counters["opened"] = opens;
  state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_InitializeFirstRun)->Unit(benchmark::kMillisecond);

void BM_InitializeSecondRun(benchmark::State& state) {
  Desktop desktop(25);
  Folders folders;
  WriteUserWorkspaces(desktop, folders, 100);
  NoBuiltIns builtIns;
  {
    // The first manager writes the settings file and is destroyed in its scope, so every timed
    // manager starts with settings present.
    ws::Manager first(*desktop.workspace, folders.user, folders.archive, folders.settings, &builtIns, true);
    first.Initialize();
    first.FlushManagerSettings();
  }
  int opens = 0;
  long listed = 0;
  for (auto _ : state) {
    // Unlike the first-run benchmark, the counter's setup is timed here.
    OpenCounter counter(folders.user);
    ws::Manager manager(*desktop.workspace, folders.user, folders.archive, folders.settings, &builtIns, true);
    manager.Initialize();
    listed = manager.GetNumberWorkspaces();
    opens = counter.Take();
  }
  state.counters["opened"] = opens;
  state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_InitializeSecondRun)->Unit(benchmark::kMillisecond);

void BM_SetCurrentWorkspace(benchmark::State& state) {
  Desktop desktop(100);  // 200 panels
  Folders folders;
  ws::Manager manager(*desktop.workspace, folders.user, folders.archive, folders.settings, nullptr, true);
  manager.Initialize();
  // A is stored with the tabs as built; B is stored after every group brings tab 1 to the front,
  // so the two differ in each group's front tab.
  manager.CreateUserWorkspace(u"A");
  for (ws::WorkspaceFrame* frame : desktop.frames) frame->BringTabToFront(1);
  manager.CreateUserWorkspace(u"B");
  bool toA = true;
  for (auto _ : state) {
    // SkipWithError does not leave the loop, so later switches still run.
    if (!manager.SetCurrentWorkspace(toA ? u"A" : u"B")) state.SkipWithError("switch failed");
    toA = !toA;
  }
}
BENCHMARK(BM_SetCurrentWorkspace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
