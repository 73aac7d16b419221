#include "HeadlessRestore.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "DocumentView.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"
#include "moxworkspace/model/TopLevelWindow.h"
#include "moxworkspace/model/Workspace.h"
#include "moxworkspace/persistence/DocumentKeys.h"
#include "moxworkspace/persistence/WorkspaceDocument.h"
#include "moxworkspace/testing/HeadlessDesktop.h"
#include "moxworkspace/testing/Rendering.h"

namespace wsctl {

namespace ws = moxworkspace::workspace;
namespace keys = ws::dockeys;
using moxcore::geom::Rect;
using moxcore::geom::RectF;
using moxcore::proplist::PropList;
using moxui::drawbot::Color;

namespace {

// Stands in for a panel of the application: a ground coloured from its tab type, and the type written on it.
class PlaceholderPanel : public ws::TabPanel {
 public:
  PlaceholderPanel(ws::Workspace* w, ws::WorkspaceFrameBase* f, std::string const& type)
      : ws::TabPanel(w, f, true, type, moxcore::UTF8to16(type)) {}
  bool UI_SupportsDrawbot() const override { return true; }
  void UI_Draw(moxui::drawbot::DrawContext& dc) override {
    RectF r = GetContentRect();
    auto const hash = static_cast<std::uint32_t>(std::hash<std::string>()(GetTabType()));
    // Muted colours, one per type, with white text readable on all of them.
    std::uint32_t const rgb =
        0x303030 + ((hash & 0x7F) << 16) + (((hash >> 8) & 0x7F) << 8) + ((hash >> 16) & 0x7F);
    dc.FillRect(RectF(0, 0, r.width, r.height), Color::FromRGB(rgb));
    moxui::drawbot::Font font;
    font.size = 14;
    dc.DrawText(moxcore::UTF8to16(GetTabType()), RectF(0, 0, r.width, r.height), font,
                Color::FromRGB(0xFFFFFF), moxui::drawbot::TextAlign::kCenter);
  }
  // Keeps whatever state the document held for the panel, so that nothing is lost on the way.
  void DoSaveStateData(PropList* state) override {
    if (state != nullptr) *state = mState;
  }
  void DoLoadStateData(PropList* state) override {
    if (state != nullptr) mState = *state;
  }

 private:
  PropList mState;
};

class PlaceholderCreator : public ws::TabCreator {
 public:
  explicit PlaceholderCreator(std::string type) : ws::TabCreator(std::move(type)) {}
  ws::TabPanel* CreateTabPanel(ws::Workspace* w, ws::WorkspaceFrameBase* f) const override {
    return new PlaceholderPanel(w, f, GetTabType());
  }
};

// A monitor that holds every recorded window, and at least the usual 1920 x 1080.
moxcore::geom::Rect DesktopFor(PropList const& document) {
  long right = 1920, bottom = 1080;
  std::uint32_t count = 0;
  document.GetValue(keys::kWindowCount, count);
  for (std::uint32_t i : keys::PresentNumberedRecords(document, keys::kWindowPrefix, count)) {
    std::vector<long> r;
    if (!document.GetSubList(keys::MakeNumberedKey(keys::kWindowPrefix, i))->GetValue(keys::kSizePos, r) ||
        r.size() < 4)
      continue;
    // Documents can hold anything; the desktop stays within what a screen could be.
    right = std::clamp(r[0] + r[2], right, HeadlessRestore::kMaxPictureWidth);
    bottom = std::clamp(r[1] + r[3], bottom, HeadlessRestore::kMaxPictureHeight);
  }
  return Rect(0, 0, right, bottom);
}

}  // namespace

HeadlessRestore::HeadlessRestore(PropList const& document) {
  using Platform = moxworkspace::testkit::HeadlessDesktop::Platform;
  mDesktop = std::make_unique<moxworkspace::testkit::HeadlessDesktop>(
      std::vector<moxui::platform::MonitorDesc>{Platform::MakeMonitor(DesktopFor(document))});
  mWorkspace.reset(new ws::Workspace);
  for (std::string const& type : TabTypes(document))
    mWorkspace->RegisterTabCreator(new PlaceholderCreator(type));
  mDesktop->AttachWorkspace(*mWorkspace);
}

HeadlessRestore::~HeadlessRestore() {
  // The workspace goes before the desktop it lives on.
  mWorkspace.reset();
  mDesktop.reset();
}

void HeadlessRestore::Restore(PropList const& document) {
  ws::RestoreWorkspace(*mWorkspace, document, /*restoreMainWindowBounds=*/true,
                       /*restoreMaximizedFrames=*/true,
                       /*forceRelayout=*/false);
}

std::vector<std::string> HeadlessRestore::Render(std::string const& stem) {
  // A document can claim any size; a picture larger than an 8K screen would only cost memory and time.
  for (ws::TopLevelWindow* window : mWorkspace->GetTopLevelWindows()) {
    Rect const r = window->UI_GetGlobalClientRect();
    if (r.width > kMaxPictureWidth || r.height > kMaxPictureHeight) {
      throw std::runtime_error("a window of " + std::to_string(r.width) + " x " + std::to_string(r.height) +
                               " is larger than the " + std::to_string(kMaxPictureWidth) + " x " +
                               std::to_string(kMaxPictureHeight) +
                               " drawn at most (--size sets the main window's)");
    }
  }
  return moxworkspace::testkit::RenderWorkspacePNGs(*mWorkspace, stem);
}

}  // namespace wsctl
