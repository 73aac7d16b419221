// A host in one file: a workspace on the headless desktop with one panel type, saved and restored.
#include <cstdio>
#include <memory>

#include "moxcore/proplist/PropList.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/host/Version.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"

namespace ws = moxworkspace::workspace;
namespace platform = moxui::platform;

namespace {
class NotesPanel : public ws::TabPanel {
 public:
  NotesPanel(ws::Workspace* w, ws::WorkspaceFrameBase* f) : ws::TabPanel(w, f, true, "notes", u"Notes") {}
};
class NotesCreator : public ws::TabCreator {
 public:
  NotesCreator() : ws::TabCreator("notes") {}
  ws::TabPanel* CreateTabPanel(ws::Workspace* w, ws::WorkspaceFrameBase* f) const override {
    return new NotesPanel(w, f);
  }
};
}  // namespace

int main() {
  auto desktop = std::make_shared<platform::headless::HeadlessPlatform>();
  moxui::ui::UI_NodeManager::Initialize(desktop);
  int rc = 0;
  {
    platform::NativeWindowParams params;
    params.title = u"Consumer";
    params.rect = {100, 100, 800, 600};
    params.style = platform::style::kPopup | platform::style::kCaption | platform::style::kThickFrame;
    auto hostWindow = desktop->CreateNativeWindow(params);
    desktop->ShowWindow(hostWindow, platform::showcmd::kShowNormal);

    boost::intrusive_ptr<ws::Workspace> workspace(new ws::Workspace);
    workspace->RegisterTabCreator(new NotesCreator);
    workspace->AttachToClientApp(nullptr, nullptr, hostWindow, nullptr, false);
    auto root = workspace->GetMainTopLevelWindow()->CreateRootFrame("notes", true, false);
    root->AddTab("notes", false);

    moxcore::proplist::PropList document;
    ws::SaveWorkspace(*workspace, document, u"Consumer");
    ws::RestoreWorkspace(*workspace, document, true, true, false);
    auto* group = workspace->GetMainTopLevelWindow()->GetRootFrame();
    if (group == nullptr || group->GetTabCount() != 2) {
      std::fprintf(stderr, "consumer: the restored workspace lost its panels\n");
      rc = 1;
    }
    workspace.reset();
    desktop->DestroyNativeWindow(hostWindow);
  }
  moxui::ui::UI_NodeManager::Terminate();
  std::printf("moxworkspace %s\n", moxcore::UTF16to8(moxworkspace::config::GetVersionString()).c_str());
  return rc;
}
