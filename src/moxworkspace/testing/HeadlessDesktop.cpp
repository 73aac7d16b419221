/*
 * Creates a headless platform from a list of monitor descriptions and starts the UI node manager
 * on it for as long as the desktop lives. Framework windows and native host windows can be made on
 * it; host windows are recorded and destroyed in the destructor before the node manager is
 * terminated. AttachWorkspace combines making a host window, handing it to a workspace and
 * activating it.
 */
#include "moxworkspace/testing/HeadlessDesktop.h"

#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/model/Workspace.h"

namespace moxworkspace::testkit {

using moxcore::geom::Rect;
using moxui::platform::MonitorDesc;

std::vector<MonitorDesc> HeadlessDesktop::OneMonitor() {
  return {Platform::MakeMonitor(Rect(0, 0, 1920, 1080), 1.0f, 40)};
}

std::vector<MonitorDesc> HeadlessDesktop::TwoMonitors() {
  // The second monitor begins at x 1920, where the first one ends, and is given no task-bar
  // height.
  return {Platform::MakeMonitor(Rect(0, 0, 1920, 1080), 1.0f, 40),
          Platform::MakeMonitor(Rect(1920, 0, 1280, 1024), 2.0f)};
}

HeadlessDesktop::HeadlessDesktop(std::vector<MonitorDesc> monitors)
    : mPlatform(std::make_shared<Platform>(std::move(monitors))) {
  // The node manager receives the same shared platform the desktop keeps.
  moxui::ui::UI_NodeManager::Initialize(mPlatform);
}

HeadlessDesktop::~HeadlessDesktop() {
  for (moxui::ui::PlatformWindow w : mHostWindows) {
    // A host window may already have been destroyed elsewhere, so only those the platform still
    // knows are destroyed.
    if (mPlatform->IsWindow(w)) mPlatform->DestroyNativeWindow(w);
  }
  // Termination comes last, so the host windows go while the framework is still running.
  moxui::ui::UI_NodeManager::Terminate();
}

moxui::ui::OS_WindowPtr HeadlessDesktop::MakeWindow(Rect const& rect, std::u16string const& title,
                                                    unsigned long style, unsigned long exStyle,
                                                    moxui::ui::OS_Window* owner) {
  moxui::ui::OS_WindowPtr w(new moxui::ui::OS_Window);
  // The owner's platform window becomes the native parent, 0 when there is none; the framework
  // owner is set separately below.
  w->UI_CreateWindow(title, owner ? owner->GetPlatformWindow() : 0, rect, style, exStyle);
  if (owner) w->SetOwner(owner);
  return w;
}

moxui::ui::PlatformWindow HeadlessDesktop::MakeHostWindow(Rect const& rect, std::u16string const& title) {
  namespace platform = moxui::platform;
  platform::NativeWindowParams host;
  host.title = title;
  host.rect = rect;
  host.style = platform::style::kPopup | platform::style::kCaption | platform::style::kSysMenu |
               platform::style::kThickFrame;
  moxui::ui::PlatformWindow w = mPlatform->CreateNativeWindow(host);
  mPlatform->ShowWindow(w, platform::showcmd::kShowNormal);
  // Recorded so that the destructor destroys it.
  mHostWindows.push_back(w);
  return w;
}

moxui::ui::PlatformWindow HeadlessDesktop::AttachWorkspace(workspace::Workspace& workspace,
                                                           Rect const& rect) {
  moxui::ui::PlatformWindow w = MakeHostWindow(rect);
  // Only the host window is passed; every other argument is null or false.
  workspace.AttachToClientApp(nullptr, nullptr, w, nullptr, false);
  // Panels come to the front without the host's window taking the focus elsewhere.
  mPlatform->Activate(w);
  return w;
}

}  // namespace moxworkspace::testkit
