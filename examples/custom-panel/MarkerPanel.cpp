/*
 * Implements the marker strip: a left click adds a marker at its clamped fraction of the ruler's
 * width, and a right click toggles the pin. Each change redraws the panel through UI_Invalidate,
 * and a pin change is also passed to the enclosing group so it can update its close box and
 * command. Markers are saved as whole thousandths of the width and loaded back clamped to 0 to 1,
 * so a save and load keeps a position to within 0.0005.
 */
#include "MarkerPanel.h"

#include <algorithm>
#include <cmath>

#include "moxcore/proplist/PropList.h"
#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/Pen.h"
#include "moxui/ui/MouseEvent.h"
#include "moxworkspace/model/WorkspaceFrame.h"

namespace ws = moxworkspace::workspace;
using moxcore::geom::PointF;
using moxcore::geom::RectF;
using moxui::drawbot::Color;

MarkerPanel::MarkerPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
    : ws::TabPanel(workspace, frame, /*wantsKeyboardFocus=*/true, kType, u"Markers") {}

void MarkerPanel::AddMarker(float fraction) {
  // Out-of-range input stays on the ruler: -0.3 becomes 0 and 1.4 becomes 1.
  mMarkers.push_back(std::clamp(fraction, 0.0f, 1.0f));
  UI_Invalidate();
}

void MarkerPanel::SetPinned(bool pinned) {
  mPinned = pinned;
  // The group shows or hides the tab's close box and its Close Panel command.
  if (auto* group = dynamic_cast<ws::WorkspaceFrame*>(GetFrame())) group->TabPanelCanCloseChanged(*this);
  UI_Invalidate();
}

void MarkerPanel::UI_Draw(moxui::drawbot::DrawContext& dc) {
  RectF const r = GetContentRect();
  RectF const all(0, 0, r.width, r.height);
  dc.FillRect(all, Color::FromRGB(mPinned ? 0x2A2440 : 0x1E2126));
  // A ruler along the middle, a tick every tenth.
  float const mid = r.height / 2;
  moxui::drawbot::Pen ruler;
  ruler.color = Color::FromRGB(0x5A606B);
  dc.DrawLine(PointF(8, mid), PointF(r.width - 8, mid), ruler);
  for (int i = 0; i <= 10; ++i) {
    // The ruler runs from x 8 to width - 8; with a width of 416, tick 5 lands at 8 + 400 * 0.5 =
    // 208.
    float const x = 8 + (r.width - 16) * static_cast<float>(i) / 10;
    dc.DrawLine(PointF(x, mid - 6), PointF(x, mid + 6), ruler);
  }
  // The markers as triangles above the ruler.
  for (float m : mMarkers) {
    // Uses the same mapping as the ticks, so a marker at 0.5 sits on the middle tick.
    float const x = 8 + (r.width - 16) * m;
    // The base is 14 wide at mid - 22 and the apex is at mid - 8, so the triangle points down at
    // the ruler.
    dc.FillPolygon({PointF(x - 7, mid - 22), PointF(x + 7, mid - 22), PointF(x, mid - 8)},
                   Color::FromRGB(0xF0B43C));
  }
  std::u16string const note =
      mPinned ? u"Pinned: right-click to unpin" : u"Click to set a marker, right-click to pin";
  dc.DrawText(note, RectF(10, r.height - 26, r.width - 20, 20), moxui::drawbot::Font{},
              Color::FromRGB(0xA8ADB6));
}

bool MarkerPanel::UI_DoMouseEvent(moxui::ui::UI_Node* node, moxui::ui::MouseEvent const& event) {
  // The base class sees every event first, and its answer is returned for anything that is not a
  // press.
  bool const used = ws::TabPanel::UI_DoMouseEvent(node, event);
  if (event.GetAction() != moxui::ui::MouseAction::kDown) return used;
  if (event.GetButton() == moxui::ui::MouseButton::kRight) {
    SetPinned(!mPinned);
    return true;
  }
  // Inverts the mapping used for drawing: with a content width of 416, a click at local x 108
  // gives (108 - 8) / 400 = 0.25, and clicks in the 8-pixel margins clamp to 0 or 1.
  PointF const p = UI_GlobalToLocal(PointF(static_cast<float>(event.GetGlobalPosition().x),
                                           static_cast<float>(event.GetGlobalPosition().y)));
  float const width = GetContentRect().width - 16;
  // At 16 pixels wide or less there is no ruler to divide by, so the click is consumed but sets
  // nothing.
  if (width > 0) AddMarker((p.x - 8) / width);
  return true;
}

void MarkerPanel::DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const {
  // One entry carries only the width and the other only the height.
  sizes.emplace_back(kPreferredWidth, 0);
  sizes.emplace_back(0, kPreferredHeight);
}

void MarkerPanel::DoSaveStateData(moxcore::proplist::PropList* state) {
  if (state == nullptr) return;
  std::vector<long> thousandths;
  // Rounds to the nearest thousandth: 0.2504 is stored as 250.
  for (float m : mMarkers) thousandths.push_back(std::lround(m * 1000));
  state->SetValue("Markers", thousandths);
  state->SetValue("Pinned", mPinned);
}

void MarkerPanel::DoLoadStateData(moxcore::proplist::PropList* state) {
  if (state == nullptr) return;
  // A state from another version or a damaged file gives what it can, never a crash.
  std::vector<long> thousandths;
  // Cleared first, so a missing or unreadable "Markers" value leaves no markers instead of the old
  // ones.
  mMarkers.clear();
  if (state->GetValue("Markers", thousandths)) {
    // Stored values beyond the range are clamped, so 1500 loads as 1.0.
    for (long t : thousandths) mMarkers.push_back(std::clamp(static_cast<float>(t) / 1000.0f, 0.0f, 1.0f));
  }
  state->GetValue("Pinned", mPinned);
  UI_Invalidate();
}
