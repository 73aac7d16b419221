#pragma once

// A headless desktop with a workspace whose main window holds a given number of groups, each with two
// panels of one type; the groups split each other in turn across and down, so the tree holds splitters
// of both kinds. Shared by the benchmarks of the docking library.

#include <algorithm>
#include <memory>
#include <tuple>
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

namespace bench {

// The arrangement the speed figures are taken on: a 1600 x 1000 main window holding a given number of
// panels in groups of three and two tabs by turns, each group split off an earlier one to the right and
// below by turns. With no panels the main window stays empty (a restore then builds everything).
template <class Panel>
struct ArrangementDesktop {
  std::shared_ptr<moxui::platform::headless::HeadlessPlatform> platform;
  boost::intrusive_ptr<ws::Workspace> workspace;
  ws::TopLevelWindow* main = nullptr;
  moxui::platform::PlatformWindow window = 0;

  explicit ArrangementDesktop(int panels) {
    namespace platform_ns = moxui::platform;
    using moxcore::geom::Rect;
    platform = std::make_shared<platform_ns::headless::HeadlessPlatform>(std::vector<platform_ns::MonitorDesc>{
        platform_ns::headless::HeadlessPlatform::MakeMonitor(Rect(0, 0, 1920, 1080))});
    moxui::ui::UI_NodeManager::Initialize(platform);
    platform_ns::NativeWindowParams host;
    host.title = u"Host";
    host.rect = Rect(0, 0, 1600, 1000);
    host.style = platform_ns::style::kPopup;
    window = platform->CreateNativeWindow(host);
    platform->ShowWindow(window, platform_ns::showcmd::kShowNormal);
    workspace.reset(new ws::Workspace());
    workspace->RegisterTabCreator(new BenchCreator<Panel>());
    workspace->AttachToClientApp(nullptr, nullptr, window, nullptr, false);
    main = workspace->GetMainTopLevelWindow();
    platform->Activate(window);

    std::vector<ws::WorkspaceFrame*> frames;
    for (int made = 0, group = 0; made < panels; ++group) {
      int tabs = std::min(group % 2 == 0 ? 3 : 2, panels - made);
      ws::WorkspaceFrame* frame = nullptr;
      if (group == 0) {
        frame = main->CreateRootFrame(kBenchPanelType, true, false).get();
      } else {
        ws::WorkspaceFrame* target = frames[static_cast<size_t>(group / 2)];
        auto side = (group % 2) != 0 ? ws::LayoutManager::InsertionRight : ws::LayoutManager::InsertionBottom;
        frame = main->AddTabbedFrame(target, kBenchPanelType, side).get();
      }
      for (int t = 1; t < tabs; ++t) frame->AddTab(kBenchPanelType, false);
      frames.push_back(frame);
      made += tabs;
    }
    platform->ProcessEvents();
  }
  ~ArrangementDesktop() {
    workspace.reset();
    moxui::ui::UI_NodeManager::Terminate();
  }
  ArrangementDesktop(ArrangementDesktop const&) = delete;
  ArrangementDesktop& operator=(ArrangementDesktop const&) = delete;

  // Every group's rectangle on the desktop with its tab count, in a fixed order: what a restore must
  // give back exactly.
  std::vector<std::pair<moxcore::geom::Rect, unsigned long>> Geometry() const {
    std::vector<std::pair<moxcore::geom::Rect, unsigned long>> out;
    for (ws::WorkspaceFrame* f : main->GetFrames())
      out.emplace_back(f->UI_LocalToGlobal(f->UI_GetLocalRect(false)), f->GetTabCount());
    std::sort(out.begin(), out.end(), [](auto const& a, auto const& b) {
      return std::tie(a.first.top, a.first.left, a.first.width, a.first.height, a.second) <
             std::tie(b.first.top, b.first.left, b.first.width, b.first.height, b.second);
    });
    return out;
  }
};

}  // namespace bench
