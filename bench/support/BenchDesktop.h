#pragma once

// A headless desktop with a workspace whose main window holds a given number of groups, each with two
// panels of one type; the groups split each other in turn across and down, so the tree holds splitters
// of both kinds. Shared by the benchmarks of the docking library.

#include <memory>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "moxcore/geom/Rect.h"
#include "moxui/platform/headless/HeadlessPlatform.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace bench {

namespace ws = moxworkspace::workspace;

inline constexpr char kBenchPanelType[] = "bench.panel";

// Makes panels of one class under kBenchPanelType.
template <class Panel>
class BenchCreator : public ws::TabCreator {
 public:
  BenchCreator() : ws::TabCreator(kBenchPanelType) {}
  ws::TabPanel* CreateTabPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame) const override {
    return new Panel(workspace, frame);
  }
};

template <class Panel>
struct BenchDesktop {
  std::shared_ptr<moxui::platform::headless::HeadlessPlatform> platform;
  boost::intrusive_ptr<ws::Workspace> workspace;
  ws::TopLevelWindow* main = nullptr;
  std::vector<ws::WorkspaceFrame*> frames;

  explicit BenchDesktop(int groups) {
    namespace platform_ns = moxui::platform;
    using moxcore::geom::Rect;
    platform = std::make_shared<platform_ns::headless::HeadlessPlatform>(std::vector<platform_ns::MonitorDesc>{
        platform_ns::headless::HeadlessPlatform::MakeMonitor(Rect(0, 0, 3840, 2160))});
    moxui::ui::UI_NodeManager::Initialize(platform);
    platform_ns::NativeWindowParams host;
    host.title = u"Host";
    host.rect = Rect(0, 0, 3000, 2000);
    host.style = platform_ns::style::kPopup | platform_ns::style::kCaption | platform_ns::style::kThickFrame;
    platform_ns::PlatformWindow window = platform->CreateNativeWindow(host);
    platform->ShowWindow(window, platform_ns::showcmd::kShowNormal);
    workspace.reset(new ws::Workspace());
    workspace->RegisterTabCreator(new BenchCreator<Panel>());
    workspace->AttachToClientApp(nullptr, nullptr, window, nullptr, false);
    main = workspace->GetMainTopLevelWindow();
    platform->Activate(window);

    frames.push_back(main->CreateRootFrame(kBenchPanelType, true, false).get());
    frames.front()->AddTab(kBenchPanelType, false);
    for (int i = 1; i < groups; ++i) {
      ws::WorkspaceFrame* target = frames[static_cast<size_t>(i / 2)];
      auto side = (i % 2) != 0 ? ws::LayoutManager::InsertionRight : ws::LayoutManager::InsertionBottom;
      auto frame = main->AddTabbedFrame(target, kBenchPanelType, side);
      frame->AddTab(kBenchPanelType, false);
      frames.push_back(frame.get());
    }
  }
  ~BenchDesktop() {
    workspace.reset();
    moxui::ui::UI_NodeManager::Terminate();
  }
  BenchDesktop(BenchDesktop const&) = delete;
  BenchDesktop& operator=(BenchDesktop const&) = delete;
};

}  // namespace bench
