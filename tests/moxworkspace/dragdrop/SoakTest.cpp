// The soak: a long seeded run of what a host and a person do, mixed at random across two monitors of
// different scales: host operations (groups added, panels added, closed and toggled, windows floated,
// moved between monitors and closed, groups maximized), drags of tabs and groups, and saves and restores
// of the arrangement. After every step the workspace must be sound (every tree passes its structure
// check, every panel object is in exactly one place, no drag is left running, no panel is lost or
// leaked), and a save must restore to exactly the same document.
//
// The regular suite runs a short soak; scripts/soak.sh runs a long one, usually under the sanitizer
// build. MOX_SOAK_STEPS sets the number of steps, MOX_SOAK_SEED the seed (printed on failure, with the
// steps that led there, so that a failing run can be replayed).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <regex>
#include <sstream>

#include "DragFixture.h"
#include "moxcore/proplist/PropList.h"
#include "moxui/ui/KeyboardEvent.h"
#include "moxui/utility/MonitorInfo.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/model/WindowReanimateData.h"
#include "moxworkspace/model/WorkspaceUtils.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "support/model/WorkspaceChecks.h"

namespace moxworkspace::test {

namespace {

using DT = ws::DropZone::DropType;
using HP = moxui::platform::headless::HeadlessPlatform;
using moxcore::proplist::PropList;

unsigned long EnvNumber(char const* name, unsigned long fallback) {
  char const* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoul(text, nullptr, 10) : fallback;
}

std::string DocumentText(ws::Workspace const& workspace) {
  PropList document;
  ws::SaveWorkspace(workspace, document, u"Soak");
  // The monitors are written for the record only; they are what they are.
  document.RemoveValue("MonitorInfo");
  std::string text;
  document.OutputAsXMLFragment(text);
  return text;
}

class SoakTest : public DragFixture {
 protected:
  void SetUp() override {
    DragFixture::SetUp();
    Desktop().SetMonitors(
        {HP::MakeMonitor(Rect(0, 0, 1920, 1080), 1.0f), HP::MakeMonitor(Rect(1920, 0, 1600, 1000), 2.0f)});
  }

  std::vector<ws::WorkspaceFrame*> Groups() {
    std::vector<ws::WorkspaceFrame*> out;
    for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows()) {
      for (ws::WorkspaceFrame* group : window->GetFrames()) out.push_back(group);
    }
    return out;
  }

  // Every panel object the workspace holds anywhere: open, hidden, kept for closed windows.
  std::set<ws::TabPanel*> HeldPanels() {
    std::set<ws::TabPanel*> out;
    for (ws::TopLevelWindow* window : Ws().GetTopLevelWindows()) {
      std::vector<ws::WorkspaceFrame*> groups = window->GetFrames();
      for (auto const& hidden : window->GetHiddenFrames()) groups.push_back(hidden.get());
      for (ws::WorkspaceFrame* group : groups) {
        for (unsigned long i = 0; i < group->GetTabCount(); ++i) out.insert(group->GetTabPanel(i));
        for (auto const& tab : group->GetHiddenTabs()) out.insert(tab.get());
      }
    }
    for (auto const& record : Ws().GetRemovedWindowData()) {
      for (auto const& tab : record->GetKeptPanels()) out.insert(tab.get());
    }
    return out;
  }

  // A point somewhere on either monitor.
  Point AnyPoint() { return Point(static_cast<long>(Pick(3500)), static_cast<long>(20 + Pick(960))); }

  size_t Pick(size_t n) {
    return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(mRandom));
  }

  void DragStep(std::ostream& log) {
    std::vector<ws::WorkspaceFrame*> groups = Groups();
    ws::WorkspaceFrame* from = groups[Pick(groups.size())];
    bool const whole = Pick(4) == 0;
    unsigned long const index = Pick(from->GetTabCount());
    Point const start = whole ? GripperPoint(from) : TabPoint(from, index);
    ws::WorkspaceFrame* to = groups[Pick(groups.size())];
    std::vector<ws::TopLevelWindow*> windows = Ws().GetTopLevelWindows();
    ws::TopLevelWindow* window = windows[Pick(windows.size())];
    Point target;
    switch (Pick(5)) {
      case 0:
        target = ZonePoint(to, static_cast<DT>(1 + Pick(6)));
        break;
      case 1:
        target = EdgePoint(window, static_cast<DT>(1 + Pick(4)));
        break;
      case 2:
        target = AnyPoint();
        break;
      case 3:
        target = StripPoint(to, Pick(to->GetTabCount()), Pick(2) ? 0.25 : 0.75);
        break;
      default:
        target = PanelPoint(to);
        break;
    }
    unsigned const mods = Pick(8) == 0 ? moxui::ui::ModKeys::kControl : 0;
    bool const escape = Pick(10) == 0;
    log << "drag " << (whole ? "group" : "tab " + std::to_string(index)) << " (" << start.x << "," << start.y
        << ") to (" << target.x << "," << target.y << ")" << (mods ? " ctrl" : "")
        << (escape ? " escape" : "");
    PressAndMove(start, {Point(start.x + 12, start.y + 9), target}, 0, 2);
    if (mods) Desktop().MouseMove(target, mods);
    if (escape) Desktop().Key(moxui::ui::Keys::kEscape);
    Desktop().MouseUp(target, moxui::ui::MouseButton::kLeft, mods);
  }

  void HostStep(std::ostream& log) {
    static std::string const types[] = {kPlainPanel, kHidingPanel, kStateSavingPanel, kObliteratingPanel};
    std::string const& type = types[Pick(4)];
    std::vector<ws::WorkspaceFrame*> groups = Groups();
    ws::WorkspaceFrame* group = groups[Pick(groups.size())];
    bool const crowded = groups.size() > 10;
    switch (Pick(8)) {
      case 0:
        if (crowded) break;
        log << "split " << type;
        AddGroup(group->GetTopLevelWindow(), group, type,
                 static_cast<ws::LayoutManager::InsertionType>(Pick(4)));
        break;
      case 1:
        if (group->GetTabCount() > 5) break;
        log << "add tab " << type;
        group->AddTab(type, false);
        break;
      case 2:
      case 3:
        if (group->GetTabCount() > 1 || !group->GetTopLevelWindow()->IsMain() || groups.size() > 1) {
          long const index = static_cast<long>(Pick(group->GetTabCount()));
          log << "close tab " << index;
          Ws().RemoveTab(group, index, true, true);
        }
        break;
      case 4:
        log << "toggle " << type;
        ws::WorkspaceUtils::ToggleTabState(Ws(), type, false);
        break;
      case 5: {
        if (crowded || Ws().GetTopLevelWindows().size() > 5) break;
        Rect const rect(static_cast<long>(Pick(3200)), static_cast<long>(Pick(700)),
                        static_cast<long>(250 + Pick(500)), static_cast<long>(200 + Pick(400)));
        log << "float " << type << " at " << rect.left << "," << rect.top << " " << rect.width << "x"
            << rect.height;
        AddFloatingWindow({type})->UI_SetGlobalStructureRect(rect);
        break;
      }
      case 6: {
        std::vector<ws::TopLevelWindow*> floating = FloatingWindows();
        if (floating.empty()) break;
        ws::TopLevelWindow* window = floating[Pick(floating.size())];
        if (Pick(2) == 0) {
          log << "close window";
          Ws().ChildRequestRemove(boost::intrusive_ptr<moxui::ui::UI_Node>(window));
        } else {
          Rect r = window->UI_GetGlobalStructureRect();
          r.left = r.left < 1920 ? 1920 + static_cast<long>(Pick(1000)) : static_cast<long>(Pick(1400));
          log << "move window to " << r.left << "," << r.top;
          window->UI_SetGlobalStructureRect(r);
        }
        break;
      }
      default: {
        ws::LayoutManager* layout = group->GetTopLevelWindow()->GetLayoutManager();
        log << (layout->HasMaximizedFrame() ? "restore maximized" : "maximize");
        layout->SetMaximizedFrame(layout->HasMaximizedFrame() ? nullptr : group->GetLMFrame());
        break;
      }
    }
  }

  // Save, restore into the same workspace, save again: the same document, the same panel objects.
  // A restore moves a window that lies partly off the monitors onto one; the round trip is exact for
  // windows that are on screen, so the windows are put there first, as a host keeps them.
  void RoundTripStep(std::ostream& log, std::string& failure) {
    log << "save and restore";
    moxui::utility::MonitorInfo* monitors = Ws().MOX_GetMonitorInfo();
    monitors->Refresh();
    for (ws::TopLevelWindow* window : FloatingWindows()) {
      Rect r = window->UI_GetGlobalStructureRect();
      if (monitors->EnsureRectIsVisible(&r, window->CanMegaZoom())) window->UI_SetGlobalStructureRect(r);
    }
    PropList document;
    ws::SaveWorkspace(Ws(), document, u"Soak");
    std::set<ws::TabPanel*> const before = HeldPanels();
    std::string const saved = DocumentText(Ws());
    ws::RestoreWorkspace(Ws(), document, true, true, false);
    std::string const first = DocumentText(Ws());
    // A size stored unscaled comes back as the nearest whole pixel (an odd height on a scale-2 monitor
    // grows by one), which may move a window at a monitor's edge by that pixel; and the visibility marks
    // of a live tree can lag behind what it shows (after a drop into a window that held only
    // placeholders, the root's side can stay marked hidden), which a restore settles. So the first
    // restore may change positions and marks, never sizes, trees, panels or states; from then on the
    // document is a fixed point.
    if (MaskSettled(saved) != MaskSettled(first)) {
      failure = "a restore changed more than window positions and visibility marks:\n" +
                Difference(MaskSettled(saved), MaskSettled(first));
    }
    PropList again;
    ws::SaveWorkspace(Ws(), again, u"Soak");
    ws::RestoreWorkspace(Ws(), again, true, true, false);
    std::string const second = DocumentText(Ws());
    if (second != first) failure += "a second restore changed the document:\n" + Difference(first, second);
    if (HeldPanels() != before) failure += "a restore changed which panel objects the workspace holds\n";
  }

  static std::string MaskSettled(std::string const& text) {
    static std::regex const positions("(k=(\"|&quot;)SzPos(\"|&quot;) v=(\"|&quot;))-?[0-9]+ -?[0-9]+ ");
    static std::regex const marks("(k=(\"|&quot;)Sub[12]Vis(\"|&quot;) v=(\"|&quot;))(true|false)");
    return std::regex_replace(std::regex_replace(text, positions, "$1* * "), marks, "$1*");
  }

  static std::string Difference(std::string const& a, std::string const& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    size_t const from = at > 600 ? at - 600 : 0;
    return "before, from byte " + std::to_string(from) + ":\n" + a.substr(from, 900) + "\nafter:\n" +
           b.substr(from, 900) + "\n";
  }

  // An earlier arrangement comes back over the present one.
  void RestoreOlderStep(std::ostream& log) {
    if (mSaved.empty()) return;
    log << "restore saved #" << mSaved.size();
    ws::RestoreWorkspace(Ws(), mSaved[Pick(mSaved.size())], true, true, false);
  }

  std::mt19937 mRandom;
  std::deque<PropList> mSaved;
};

TEST_F(SoakTest, HostOperationsDragsSavesAndRestoresKeepTheWorkspaceSound) {
  unsigned long const steps = EnvNumber("MOX_SOAK_STEPS", 300);
  unsigned long const seed = EnvNumber("MOX_SOAK_SEED", 1);
  mRandom.seed(static_cast<unsigned>(seed));
  ws::WorkspaceFrame* root = MainRoot({kPlainPanel, kHidingPanel});
  AddGroup(Main(), root, kStateSavingPanel, ws::LayoutManager::InsertionRight);
  AddFloatingWindow({kPlainPanel, kHidingPanel})->UI_SetGlobalStructureRect(Rect(2100, 150, 600, 400));

  std::deque<std::string> recent;  // the last steps, for the failure message
  unsigned long drags = 0, hostSteps = 0, roundTrips = 0, restores = 0;
  for (unsigned long step = 0; step < steps; ++step) {
    std::ostringstream log;
    log << "step " << step << ": ";
    std::string failure;
    if (Groups().empty()) {
      log << "root";
      MainRoot({kPlainPanel});
    } else {
      size_t const what = Pick(20);
      if (what < 9) {
        DragStep(log);
        ++drags;
      } else if (what < 16) {
        HostStep(log);
        ++hostSteps;
      } else if (what < 18) {
        RoundTripStep(log, failure);
        ++roundTrips;
      } else if (what < 19) {
        RestoreOlderStep(log);
        ++restores;
      } else {
        log << "keep the document";
        mSaved.emplace_back();
        ws::SaveWorkspace(Ws(), mSaved.back(), u"Soak");
        if (mSaved.size() > 8) mSaved.pop_front();
      }
    }
    recent.push_back(log.str());
    if (recent.size() > 40) recent.pop_front();
    if (Ws().GetTracker() != nullptr) failure += "a drag is still running\n";
    failure += CheckWorkspaceSoundness(Ws());
    failure += CheckAll();
    // Every live panel is held by the workspace: none is lost and none leaks.
    if (static_cast<size_t>(TestPanel::LiveCount()) != HeldPanels().size()) {
      failure += std::to_string(TestPanel::LiveCount()) + " panels are alive but the workspace holds " +
                 std::to_string(HeldPanels().size()) + "\n";
    }
    if (!failure.empty()) {
      std::string history;
      for (auto const& line : recent) history += line + "\n";
      FAIL() << "MOX_SOAK_SEED=" << seed << ", step " << step << " of " << steps << "\n"
             << failure << "\nlast steps:\n"
             << history << DumpWorkspace(Ws());
    }
    if (steps >= 10000 && (step + 1) % 10000 == 0) {
      std::fprintf(stderr, "soak: %lu of %lu steps\n", step + 1, steps);
    }
  }
  std::fprintf(stderr,
               "soak: %lu steps clean (seed %lu): %lu drags, %lu host operations, %lu round trips, "
               "%lu restores of earlier documents\n",
               steps, seed, drags, hostSteps, roundTrips, restores);
  // The mix really happened.
  if (steps >= 300) {
    EXPECT_GT(drags, steps / 4);
    EXPECT_GT(hostSteps, steps / 5);
    EXPECT_GT(roundTrips, steps / 30);
  }
}

}  // namespace
}  // namespace moxworkspace::test
