// libFuzzer target for RestoreWorkspace: each input is read as a workspace document and restored into a
// fresh headless workspace on two monitors of different scales (a main window with two panels and a
// floating window on the scale-2 monitor, so that pooled panels are reused). After each input the
// workspace must be sound (every tree passes its structure check, every panel is in exactly one place);
// what it became must save, restore again and save to the same document.
//
// With MOX_FUZZ_SEED_DIR set, the target first writes the documents of a few arrangements the library
// itself saves into that folder, as seeds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <boost/intrusive_ptr.hpp>

#include "moxcore/config/Error.h"
#include "moxcore/proplist/PropList.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "support/model/WorkspaceChecks.h"

namespace {

namespace ws = moxworkspace::workspace;
namespace platform = moxui::platform;
using moxcore::geom::Rect;
using moxcore::proplist::PropList;

class FuzzPanel : public ws::TabPanel {
 public:
  FuzzPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame, std::string const& type)
      : ws::TabPanel(workspace, frame, true, type, std::u16string(type.begin(), type.end())) {}

 private:
  void DoSaveStateData(PropList* list) override {
    if (list != nullptr) list->SetValue("FuzzState", state);
  }
  void DoLoadStateData(PropList* list) override {
    if (list != nullptr) list->GetValue("FuzzState", state);
  }
  std::string state;
};

class FuzzCreator : public ws::TabCreator {
 public:
  FuzzCreator(std::string type, bool hides, bool obliterates, bool savesState)
      : ws::TabCreator(std::move(type)), mHides(hides), mObliterates(obliterates), mSavesState(savesState) {}
  ws::TabPanel* CreateTabPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame) const override {
    return new FuzzPanel(workspace, frame, GetTabType());
  }
  bool HidesWhenClosed() const override { return mHides; }
  bool ObliteratesWhenClosed() const override { return mObliterates; }
  bool SavesStateWhenObliterated() const override { return mSavesState; }

 private:
  bool mHides, mObliterates, mSavesState;
};

std::shared_ptr<platform::headless::HeadlessPlatform> gPlatform;

// A host main window, a workspace with the four closing kinds of panel registered, and a starting
// arrangement; everything goes when it goes.
struct Host {
  platform::PlatformWindow hostWindow = 0;
  boost::intrusive_ptr<ws::Workspace> workspace;

  Host() {
    platform::NativeWindowParams params;
    params.title = u"Host";
    params.rect = Rect(100, 80, 1000, 700);
    params.style = platform::style::kPopup | platform::style::kCaption | platform::style::kSysMenu |
                   platform::style::kThickFrame;
    hostWindow = gPlatform->CreateNativeWindow(params);
    gPlatform->ShowWindow(hostWindow, platform::showcmd::kShowNormal);
    workspace.reset(new ws::Workspace());
    workspace->RegisterTabCreator(new FuzzCreator("test.plain", false, false, false));
    workspace->RegisterTabCreator(new FuzzCreator("test.hiding", true, false, false));
    workspace->RegisterTabCreator(new FuzzCreator("test.obliterating", false, true, false));
    workspace->RegisterTabCreator(new FuzzCreator("test.statesaving", false, true, true));
    workspace->AttachToClientApp(nullptr, nullptr, hostWindow, nullptr, false);
    auto root = workspace->GetMainTopLevelWindow()->CreateRootFrame(std::string("test.plain"), true, false);
    root->AddTab(std::string("test.hiding"), false);
    Rect const onSecond(2000, 100, 500, 400);
    auto floating = workspace->AddTopLevelWindow(false, &onSecond);
    auto group = floating->CreateRootFrame(std::string("test.hiding"), true, false);
    group->AddTab(std::string("test.statesaving"), false);
  }
  ~Host() {
    workspace.reset();
    if (gPlatform->IsWindow(hostWindow)) gPlatform->DestroyNativeWindow(hostWindow);
  }
};

std::string Text(PropList const& list) {
  std::string text;
  list.OutputAsXMLFragment(text);
  return text;
}

PropList Save(ws::Workspace const& workspace) {
  PropList document;
  ws::SaveWorkspace(workspace, document, u"");
  document.RemoveValue("MonitorInfo");
  return document;
}

[[noreturn]] void Fail(char const* what, ws::Workspace const& workspace, std::string const& detail) {
  std::fprintf(stderr, "%s\n%s\n%s\n", what, detail.c_str(),
               moxworkspace::test::DumpWorkspace(workspace).c_str());
  std::abort();
}

void CheckSound(char const* when, ws::Workspace const& workspace) {
  std::string const faults = moxworkspace::test::CheckWorkspaceSoundness(workspace);
  if (!faults.empty()) Fail(when, workspace, faults);
}

void WriteSeeds(std::filesystem::path const& dir) {
  std::filesystem::create_directories(dir);
  auto write = [&](char const* name, ws::Workspace const& workspace) {
    PropList document;
    ws::SaveWorkspace(workspace, document, u"Seed");
    std::ofstream(dir / name) << Text(document);
  };
  Host host;
  write("seed-start.xml", *host.workspace);
  ws::TopLevelWindow* main = host.workspace->GetMainTopLevelWindow();
  ws::WorkspaceFrame* root = main->GetRootFrame();
  main->AddTabbedFrame(root, std::string("test.statesaving"), ws::LayoutManager::InsertionRight);
  main->AddTabbedFrame(root, std::string("test.plain"), ws::LayoutManager::InsertionBottom);
  write("seed-three-groups.xml", *host.workspace);
  host.workspace->RemoveTab(root, 1L, true, true);
  write("seed-hidden-tab.xml", *host.workspace);
  // The floating window closes: a closed-window record keeps its hiding panel.
  ws::TopLevelWindow* floating = host.workspace->GetTopLevelWindows().back();
  host.workspace->RemoveWindow(floating, true);
  write("seed-closed-window.xml", *host.workspace);
  main->GetLayoutManager()->SetMaximizedFrame(main->GetRootFrame()->GetLMFrame());
  write("seed-maximized.xml", *host.workspace);
}

}  // namespace

// Font configuration keeps its caches for the life of the process; they are not ours to free.
extern "C" char const* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gPlatform = std::make_shared<platform::headless::HeadlessPlatform>(std::vector<platform::MonitorDesc>{
      platform::headless::HeadlessPlatform::MakeMonitor(Rect(0, 0, 1920, 1080), 1.0f),
      platform::headless::HeadlessPlatform::MakeMonitor(Rect(1920, 0, 1280, 800), 2.0f)});
  moxui::ui::UI_NodeManager::Initialize(gPlatform);
  if (char const* dir = std::getenv("MOX_FUZZ_SEED_DIR")) WriteSeeds(dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  PropList document;
  try {
    moxcore::proplist::utils::ReadPropList(std::string_view(reinterpret_cast<char const*>(data), size),
                                           document);
  } catch (moxcore::config::Error const&) {
    return 0;
  }
  Host host;
  ws::Workspace& workspace = *host.workspace;
  try {
    ws::RestoreWorkspace(workspace, document, true, true, false);
  } catch (moxcore::config::Error const&) {
    CheckSound("unsound after a refused document", workspace);
    return 0;
  }
  CheckSound("unsound after the restore", workspace);

  PropList const first = Save(workspace);
  try {
    ws::RestoreWorkspace(workspace, first, true, true, false);
  } catch (moxcore::config::Error const& error) {
    Fail("the restored workspace's own document was refused", workspace, Text(first));
  }
  CheckSound("unsound after restoring its own document", workspace);
  PropList const second = Save(workspace);
  if (Text(first) != Text(second)) {
    Fail("a second save differs from the first", workspace, Text(first) + "\n----\n" + Text(second));
  }
  return 0;
}
