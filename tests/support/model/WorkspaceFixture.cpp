/*
 * Gives the model tests a ready workspace and ways to watch it. TestPanel keeps one text as its
 * saved state and counts the live panels, and TestTabCreator makes one panel type with a chosen
 * closing behaviour. RecordingWorkspace writes each host notification as a line of text.
 * WorkspaceFixture::SetUp brings up a one-monitor headless platform, then the UI node manager, a
 * shown host window and the workspace with the five test creators registered; TearDown takes them
 * down in the reverse order. The helpers build groups and floating windows from lists of panel
 * types, and read panels back as TestPanel.
 */
#include "support/model/WorkspaceFixture.h"

#include <sstream>

#include "moxcore/proplist/PropList.h"
#include "moxui/ui/UI_NodeManager.h"
#include "moxworkspace/layout/LayoutManager.h"
#include "moxworkspace/testing/LayoutDump.h"

namespace moxworkspace::test {

namespace platform = moxui::platform;
namespace ui = moxui::ui;
using moxcore::geom::Point;
using moxcore::geom::Rect;

namespace {
// Raised in the TestPanel constructor and lowered in its destructor, so it also counts
// TestBarPanel objects; LiveCount reports it so a test can compare the number before and after an
// operation.
int gLivePanels = 0;
// The one key that both DoSaveStateData and DoLoadStateData use, so a save followed by a load gets
// the same text back.
constexpr char kStateKey[] = "TestState";

// Copies each byte into one char16_t, which gives the same text for ASCII type names: "test.plain"
// becomes u"test.plain".
std::u16string NameFor(std::string const& type) {
  return std::u16string(type.begin(), type.end());
}

// Type and ID joined by "#", for example a test.plain panel with ID 3 becomes "test.plain#3"; a
// null panel gives "null" so a notification about no panel can still be recorded.
std::string Describe(ws::TabPanel* tab) {
  return tab != nullptr ? tab->GetTabType() + "#" + std::to_string(tab->GetID()) : "null";
}
// Windows are told apart only as main or floating, so events from two floating windows read the
// same.
std::string Describe(ws::TopLevelWindow* window) {
  if (window == nullptr) return "null";
  return window->IsMain() ? "main" : "floating";
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Panels and creators

TestPanel::TestPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame, std::string const& type)
    : ws::TabPanel(workspace, frame, true, type, NameFor(type)) {
  // Counted once the base TabPanel has been constructed, so a base constructor that throws leaves
  // the count unchanged.
  ++gLivePanels;
}

TestPanel::~TestPanel() {
  --gLivePanels;
}

int TestPanel::LiveCount() {
  return gLivePanels;
}

// Appends to sizes rather than replacing it, so anything the caller has already put there stays in
// front.
void TestPanel::DoGetSnapSizes(std::vector<Point>& sizes) const {
  sizes.insert(sizes.end(), snapSizes.begin(), snapSizes.end());
}

// With a null list nothing is saved and the panel's state is left as it is.
void TestPanel::DoSaveStateData(moxcore::proplist::PropList* list) {
  if (list != nullptr) list->SetValue(kStateKey, state);
}

// With a null list the current text is kept.
void TestPanel::DoLoadStateData(moxcore::proplist::PropList* list) {
  if (list != nullptr) list->GetValue(kStateKey, state);
}

// Always uses the bar type, which matches the creator's test for kBarPanel.
TestBarPanel::TestBarPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
    : TestPanel(workspace, frame, kBarPanel) {}

TestTabCreator::TestTabCreator(std::string type, bool hides, bool obliterates, bool savesState)
    : ws::TabCreator(std::move(type)), mHides(hides), mObliterates(obliterates), mSavesState(savesState) {}

// created is mutable because this override is const; a test reads it to see how many panels an
// operation made. Only the bar type gets a TestBarPanel, which is also a border element; every
// other type gets a plain TestPanel.
ws::TabPanel* TestTabCreator::CreateTabPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame) const {
  ++created;
  if (GetTabType() == kBarPanel) return new TestBarPanel(workspace, frame);
  return new TestPanel(workspace, frame, GetTabType());
}

// ---------------------------------------------------------------------------------------------------------
// Recording workspace

void RecordingWorkspace::NotifyObliterating(ws::TabPanel* tab) {
  // Each line begins with a fixed word for its notification, so EventsStartingWith can pick one
  // kind out of the log.
  events.push_back("Obliterating " + Describe(tab));
}
void RecordingWorkspace::NotifyTabDragBegin(ws::TabPanel* tab) {
  events.push_back("TabDragBegin " + Describe(tab));
}
void RecordingWorkspace::NotifyTabDragEnd(ws::TabPanel* tab) {
  events.push_back("TabDragEnd " + Describe(tab));
}
void RecordingWorkspace::NotifySplitterDragBegin(ws::TopLevelWindow* window) {
  events.push_back("SplitterDragBegin " + Describe(window));
}
void RecordingWorkspace::NotifySplitterDragEnd(ws::TopLevelWindow* window) {
  events.push_back("SplitterDragEnd " + Describe(window));
}
// The flag is written as a trailing " 1" or " 0", for example "UserResizeBegin main 1".
void RecordingWorkspace::NotifyTopLevelUserResizeBegin(ws::TopLevelWindow* window, bool flag) {
  events.push_back("UserResizeBegin " + Describe(window) + (flag ? " 1" : " 0"));
}
void RecordingWorkspace::NotifyTopLevelUserResizeEnd(ws::TopLevelWindow* window, bool flag) {
  events.push_back("UserResizeEnd " + Describe(window) + (flag ? " 1" : " 0"));
}
void RecordingWorkspace::OnTopLevelWindowActivated(ws::TopLevelWindow* window) {
  events.push_back("WindowActivated " + Describe(window));
}
void RecordingWorkspace::OnTabPanelGainedFocus(ws::TabPanel* tab) {
  events.push_back("GainedFocus " + Describe(tab));
}

// rfind with a start of 0 only matches at the beginning of each line. The lines keep the order in
// which they were recorded, and an empty prefix returns every line.
std::vector<std::string> RecordingWorkspace::EventsStartingWith(std::string const& prefix) const {
  std::vector<std::string> out;
  for (auto const& e : events) {
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------------------
// Fixture

void WorkspaceFixture::SetUp() {
  // A single 1920 x 1080 monitor at the origin, so window rectangles in the tests are in plain
  // desktop pixels.
  mPlatform = std::make_shared<platform::headless::HeadlessPlatform>(std::vector<platform::MonitorDesc>{
      platform::headless::HeadlessPlatform::MakeMonitor(Rect(0, 0, 1920, 1080))});
  // Must come before any window or workspace is made; TearDown terminates it only after the
  // workspace is gone.
  ui::UI_NodeManager::Initialize(mPlatform);

  // The host window stands in for the client application's main window that the workspace attaches
  // to.
  platform::NativeWindowParams host;
  host.title = u"Host";
  host.rect = kHostWindowRect;
  host.style = platform::style::kPopup | platform::style::kCaption | platform::style::kSysMenu |
               platform::style::kThickFrame;
  mHostWindow = mPlatform->CreateNativeWindow(host);
  mPlatform->ShowWindow(mHostWindow, platform::showcmd::kShowNormal);

  // MakeWorkspace is virtual so that derived fixtures can supply a workspace that records more;
  // the intrusive pointer holds the new object.
  mWorkspace.reset(MakeWorkspace());
  // One creator per test type, with its closing behaviour. The state-saving type also obliterates,
  // so that the state cache is exercised.
  struct Type {
    char const* name;
    bool hides, obliterates, savesState;
  };
  for (Type const& t : {Type{kPlainPanel, false, false, false}, Type{kHidingPanel, true, false, false},
                        Type{kObliteratingPanel, false, true, false},
                        Type{kStateSavingPanel, false, true, true}, Type{kBarPanel, false, false, false}}) {
    auto* creator = new TestTabCreator(t.name, t.hides, t.obliterates, t.savesState);
    mCreators.push_back(creator);
    mWorkspace->RegisterTabCreator(creator);
  }
  // After the workspace is attached, the main window must exist; an ASSERT in SetUp stops the test
  // before its body runs.
  mWorkspace->AttachToClientApp(nullptr, nullptr, mHostWindow, nullptr, false);
  ASSERT_NE(Main(), nullptr);
}

void WorkspaceFixture::TearDown() {
  // The workspace is released first, while the node manager and the platform are still alive.
  mWorkspace.reset();
  mCreators.clear();
  // A test may already have destroyed the host window, so it is destroyed here only if it still
  // exists.
  if (mPlatform->IsWindow(mHostWindow)) mPlatform->DestroyNativeWindow(mHostWindow);
  ui::UI_NodeManager::Terminate();
  mPlatform.reset();
}

// Linear search by type name; a name with no creator, such as a misspelt type, throws instead of
// returning a dangling reference.
TestTabCreator& WorkspaceFixture::Creator(std::string const& type) {
  for (TestTabCreator* creator : mCreators) {
    if (creator->GetTabType() == type) return *creator;
  }
  throw std::runtime_error("no test creator for " + type);
}

// An existing root is returned as it is and types is ignored. Otherwise the first type becomes the
// root and the rest are added as tabs; for example {plain, hiding} gives one group with two
// panels. With no root and an empty list it returns null.
ws::WorkspaceFrame* WorkspaceFixture::MainRoot(std::vector<std::string> const& types) {
  if (ws::WorkspaceFrame* root = Main()->GetRootFrame()) return root;
  if (types.empty()) return nullptr;
  auto root = Main()->CreateRootFrame(types.front(), true, false);
  for (size_t i = 1; i < types.size(); ++i) root->AddTab(types[i], false);
  return root.get();
}

ws::WorkspaceFrame* WorkspaceFixture::AddGroup(ws::TopLevelWindow* window, ws::WorkspaceFrameBase* target,
                                               std::string const& type,
                                               ws::LayoutManager::InsertionType side) {
  return window->AddTabbedFrame(target, type, side).get();
}

// With an empty list the new floating window is returned with no root group at all.
ws::TopLevelWindow* WorkspaceFixture::AddFloatingWindow(std::vector<std::string> const& types) {
  auto window = mWorkspace->AddTopLevelWindow(false, nullptr);
  if (types.empty()) return window.get();
  auto root = window->CreateRootFrame(types.front(), true, false);
  for (size_t i = 1; i < types.size(); ++i) root->AddTab(types[i], false);
  return window.get();
}

// dynamic_cast returns null for a panel that is not a TestPanel, and a null frame also gives null,
// so callers must check the result.
TestPanel* WorkspaceFixture::Panel(ws::WorkspaceFrame* frame, unsigned long index) {
  return frame != nullptr ? dynamic_cast<TestPanel*>(frame->GetTabPanel(index)) : nullptr;
}

// An empty string means that every window's layout tree passed its checks.
std::string WorkspaceFixture::CheckWorkspace() {
  return moxworkspace::testkit::CheckLayouts(*mWorkspace);
}

// The local rectangle is converted to global coordinates, which gives a point that input helpers
// can click or drag from.
Point WorkspaceFixture::CenterOf(ws::TabPanel* tab) {
  Rect global = tab->UI_LocalToGlobal(tab->UI_GetLocalRect(false));
  return global.Center();
}

}  // namespace moxworkspace::test
