/*
 * Draws a timeline with a time ruler, four track headers and lanes, a fixed set of clips and a
 * playhead, all placed through SecondsToX at the zoom mPixelsPerSecond. The mouse wheel changes
 * the zoom. A press right of the headers starts scrubbing, and pressing or dragging moves the
 * playhead until the button is released. Both values are saved with the panel state and clamped
 * when loaded. UI_DoMouseEvent redraws on pointer movement so that DrawToolCursor can paint the
 * active tool's icon beside the pointer.
 */
#include "panels/TimelinePanel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "moxcore/proplist/PropList.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/ui/UI_NodeManager.h"
#include "panels/ToolsPanel.h"

namespace studio {

namespace ws = moxworkspace::workspace;
using moxcore::geom::PointF;
using moxcore::geom::RectF;
using moxui::drawbot::Color;

namespace {
constexpr float kHeaderWidth = 56;
constexpr float kRulerHeight = 22;
constexpr float kTrackHeight = 34;
constexpr char kPlayheadKey[] = "Playhead";
constexpr char kZoomKey[] = "Zoom";

struct Clip {
  int track;
  float start, length;
  char16_t const* name;
  std::uint32_t color;
};
// Tracks 0 and 1 are video lanes and 2 and 3 are audio lanes. Clips refer to tracks by index, and
// the header tint and the waveform depend on this split.
constexpr std::array<char16_t const*, 4> kTracks{u"V2", u"V1", u"A1", u"A2"};
constexpr std::array<Clip, 11> kClips{{
    {0, 4, 5, u"Title_card", 0xB07CE0},        {0, 60, 8, u"Lower_third", 0xB07CE0},
    {1, 0, 18, u"Harbour_wide", 0x4FA3E0},     {1, 18, 42, u"Interview_A", 0xE0A040},
    {1, 60, 14, u"Market_stall", 0x6CC070},    {1, 74, 30, u"Interview_B", 0xE0A040},
    {2, 0, 18, u"Harbour_wide", 0x4FA3E0},     {2, 18, 42, u"Interview_A", 0xE0A040},
    {2, 74, 30, u"Interview_B", 0xE0A040},     {3, 0, 104, u"Music_bed", 0xE06A6A},
    {1, 104, 20, u"Drone_coast", 0x4FA3E0},
}};
}  // namespace

TimelinePanel::TimelinePanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
    : StudioPanel(workspace, frame, kType, u"Timeline") {}

float TimelinePanel::SecondsToX(float seconds, RectF const& area) const {
  // Time 0 starts right of the track headers: at 20 px per second, 5 s lands 56 + 100 = 156 px
  // from the area's left edge.
  return area.left + kHeaderWidth + seconds * mPixelsPerSecond;
}

std::string TimelinePanel::Describe() const {
  // The playhead is given in tenths of a second, so 12.34 s reads as 123, and the zoom is rounded
  // to whole pixels per second.
  return "playhead " + std::to_string(static_cast<long>(std::lround(mPlayhead * 10))) + " zoom " +
         std::to_string(static_cast<long>(std::lround(mPixelsPerSecond))) + " cursor " + CursorToolName();
}

std::string TimelinePanel::CursorToolName() const {
  std::string name = GetWorkspace() ? moxcore::UTF16to8(ToolsPanel::ActiveToolName(*GetWorkspace())) : "";
  std::replace(name.begin(), name.end(), ' ', '_');
  // Spaces become underscores so the name stays one space-separated word; with no workspace or no
  // tool the name is none.
  return name.empty() ? "none" : name;
}

bool TimelinePanel::UI_DoMouseEvent(moxui::ui::UI_Node* node, moxui::ui::MouseEvent const& event) {
  // The tool icon beside the pointer follows it and goes when the pointer leaves.
  auto action = event.GetAction();
  // Moving, entering or leaving redraws the panel, so the tool icon follows the pointer and
  // disappears when the pointer leaves.
  if (action == moxui::ui::MouseAction::kMove || action == moxui::ui::MouseAction::kEnter ||
      action == moxui::ui::MouseAction::kLeave)
    UI_Invalidate();
  return StudioPanel::UI_DoMouseEvent(node, event);
}

void TimelinePanel::DrawToolCursor(moxui::drawbot::DrawContext& dc, RectF const& area) {
  // The icon is drawn only while this panel is the node under the mouse.
  if (!GetWorkspace() || moxui::ui::UI_NodeManager::Get()->GetMouseOverNode() != this) return;
  auto global = moxui::ui::GetGlobalMousePosition();
  PointF p = UI_GlobalToLocal(PointF(static_cast<float>(global.x), static_cast<float>(global.y)));
  // The icon is not drawn over the track headers or outside the content area.
  if (!area.Contains(p) || p.x < area.left + kHeaderWidth) return;
  if (auto icon = ToolsPanel::ActiveToolIcon(*GetWorkspace()))
    dc.DrawImage(*icon, RectF(p.x + 8, p.y + 8, 20, 20));
}

void TimelinePanel::DrawContent(moxui::drawbot::DrawContext& dc, RectF const& area) {
  auto font = UIFont(11);
  RectF ruler(area.left, area.top, area.width, kRulerHeight);
  dc.FillRect(ruler, Color::FromRGB(0x202226));
  // A tick is drawn every 5 s until the right edge. Every 10 s the tick is taller and gets an m:ss
  // label, so 70 s reads 1:10.
  for (int s = 0; SecondsToX(static_cast<float>(s), area) < area.Right(); s += 5) {
    float x = SecondsToX(static_cast<float>(s), area);
    bool major = s % 10 == 0;
    dc.FillRect(RectF(x, ruler.Bottom() - (major ? 10 : 5), 1, major ? 10 : 5), Color::FromRGB(0x7A7E86));
    if (major) {
      std::string t = std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
      dc.DrawText(std::u16string(t.begin(), t.end()), RectF(x + 3, ruler.top, 40, 12), font, Color::FromRGB(0x8E939C));
    }
  }
  for (size_t t = 0; t < kTracks.size(); ++t) {
    float y = ruler.Bottom() + 2 + static_cast<float>(t) * kTrackHeight;
    RectF head(area.left, y, kHeaderWidth - 2, kTrackHeight - 2);
    // The first two tracks (video) and the last two (audio) get different header tints.
    dc.FillRect(head, Color::FromRGB(t < 2 ? 0x2B3340 : 0x2B3B33));
    dc.DrawText(kTracks[t], RectF(head.left + 8, head.top, head.width - 8, head.height), UIFont(11, true),
                Color::FromRGB(0xC8CCD4));
    dc.FillRect(RectF(area.left + kHeaderWidth, y, area.width - kHeaderWidth, kTrackHeight - 2),
                Color::FromRGB(0x1E1F23));
  }
  for (auto const& c : kClips) {
    float y = ruler.Bottom() + 2 + static_cast<float>(c.track) * kTrackHeight;
    RectF r(SecondsToX(c.start, area) + 1, y + 2, c.length * mPixelsPerSecond - 2, kTrackHeight - 6);
    // Clips that start past the right edge are skipped; clips partly off-screen are cut by the
    // clip set in UI_Draw.
    if (r.left > area.Right()) continue;
    dc.FillRect(r, Color::FromRGB(c.color, 0.85));
    dc.StrokeRect(RectF(r.left + 0.5f, r.top + 0.5f, r.width - 1, r.height - 1), Color::FromRGB(0x101114), 1.0);
    if (c.track >= 2) {
      // A waveform sketch for audio clips.
      for (float x = r.left + 2; x < r.Right() - 2; x += 3) {
        // The two sines average to a value in -1..1, which is mapped to 0..1 of the clip's inner
        // height. The pattern depends on screen x, so it shifts when the zoom moves the clip.
        float amp = (std::sin(x * 0.37f) * 0.5f + std::sin(x * 0.11f) * 0.5f) * 0.5f + 0.5f;
        float h = amp * (r.height - 8);
        dc.FillRect(RectF(x, r.top + r.height / 2 - h / 2, 2, h), Color::FromRGB(0x000000, 0.35));
      }
    }
    dc.DrawText(c.name, RectF(r.left + 4, r.top, std::max(0.0f, r.width - 8), 14), font, Color::FromRGB(0x101114));
  }
  float px = SecondsToX(mPlayhead, area);
  dc.FillRect(RectF(px, area.top, 1.5f, area.height), Color::FromRGB(0x6FB7FF));
  dc.FillPolygon({{px - 6, area.top}, {px + 7, area.top}, {px + 0.5f, area.top + 8}}, Color::FromRGB(0x6FB7FF));
  // Drawn last, so the tool icon sits above the clips and the playhead.
  DrawToolCursor(dc, area);
}

bool TimelinePanel::OnMouse(moxui::ui::MouseEvent const& event, PointF local) {
  using moxui::ui::MouseAction;
  RectF area = ContentArea();
  switch (event.GetAction()) {
    case MouseAction::kWheel: {
      // Each notch up multiplies the zoom by 1.25 and each notch down by 0.8, within 2 to 60 px
      // per second: 20 becomes 25 or 16.
      float factor = event.GetWheelDelta() > 0 ? 1.25f : 0.8f;
      mPixelsPerSecond = std::clamp(mPixelsPerSecond * factor, 2.0f, 60.0f);
      return true;
    }
    case MouseAction::kDown:
      // A press on the track headers neither scrubs nor counts as used.
      if (local.x < area.left + kHeaderWidth) return false;
      mScrubbing = true;
      // The press itself also moves the playhead, through the drag case.
      [[fallthrough]];
    case MouseAction::kDrag:
      if (!mScrubbing) return false;
      // Converts pointer x to seconds, never before 0: at 20 px per second, a point 156 px right
      // of the area's left edge gives (156 - 56) / 20 = 5 s.
      mPlayhead = std::max(0.0f, (local.x - area.left - kHeaderWidth) / mPixelsPerSecond);
      return true;
    case MouseAction::kUp:
      mScrubbing = false;
      // Returning false means the release itself causes no redraw.
      return false;
    default: return false;
  }
}

void TimelinePanel::DoSaveStateData(moxcore::proplist::PropList* state) {
  if (!state) return;
  state->SetValue(kPlayheadKey, mPlayhead);
  state->SetValue(kZoomKey, mPixelsPerSecond);
}

void TimelinePanel::DoLoadStateData(moxcore::proplist::PropList* state) {
  if (!state) return;
  // Non-finite stored values are ignored. The playhead is held to 0 to 36000 s, and the zoom to
  // the same 2 to 60 range that the wheel allows.
  float v = 0;
  // Values from a stored document are kept within what the panel can show.
  if (state->GetValue(kPlayheadKey, v) && std::isfinite(v)) mPlayhead = std::clamp(v, 0.0f, 36000.0f);
  if (state->GetValue(kZoomKey, v) && std::isfinite(v)) mPixelsPerSecond = std::clamp(v, 2.0f, 60.0f);
}

}  // namespace studio
