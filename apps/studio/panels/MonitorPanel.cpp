/*
 * Draws a video monitor in one of two modes chosen at construction. It shows a 16:9 colour-bar
 * picture sized to the content area, a transport bar with the timecode of mFrame and three
 * triangles, and, in program mode only, safe-area guides. PictureRect is the geometry shared by
 * drawing, GetPictureGlobalRect and Describe. The mouse wheel steps mFrame by one frame, and
 * clicks near the outer triangles move it by one second. mFrame is saved and restored with the
 * panel state.
 */
#include "panels/MonitorPanel.h"

#include <cstdio>

#include "moxcore/proplist/PropList.h"

namespace studio {

namespace ws = moxworkspace::workspace;
using moxcore::geom::PointF;
using moxcore::geom::RectF;
using moxui::drawbot::Color;

namespace {
constexpr float kTransportHeight = 30;
constexpr char kFrameKey[] = "Frame";

// Splits a frame count at 25 fps into hours, minutes, seconds and frames, with hours wrapping at
// 100. For example, 2512 gives 00:01:40:12: 2512 / 1500 = 1 minute, 2512 / 25 = 100, which is 40 s
// after % 60, and 2512 % 25 = 12.
std::u16string Timecode(std::uint32_t frame) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02u:%02u:%02u:%02u", frame / 90000 % 100, frame / 1500 % 60, frame / 25 % 60,
                frame % 25);
  std::string s(buf);
  return std::u16string(s.begin(), s.end());
}
}  // namespace

// The program monitor starts at frame 2512 (00:01:40:12) and the source monitor at frame 250
// (00:00:10:00).
MonitorPanel::MonitorPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame, bool program)
    : StudioPanel(workspace, frame, program ? kProgramType : kSourceType,
                  program ? u"Program Monitor" : u"Source Monitor"),
      mProgram(program),
      mFrame(program ? 2512 : 250) {}

RectF MonitorPanel::PictureRect(RectF const& area) const {
  // Side margins of 8 px, the transport bar, and 6 px above and below the picture are removed
  // first. The picture is then limited by the width or by the height times 16/9, whichever is
  // smaller: in 400 x 180 this gives pw = min(400, 320) = 320 and ph = 180, centred horizontally.
  float w = area.width - 16, h = area.height - kTransportHeight - 12;
  if (w <= 0 || h <= 0) return RectF();
  // The largest 16:9 picture that fits, centred.
  float pw = std::min(w, h * 16.0f / 9.0f), ph = pw * 9.0f / 16.0f;
  return RectF(area.left + (area.width - pw) / 2, area.top + 6 + (h - ph) / 2, pw, ph);
}

moxcore::geom::Rect MonitorPanel::GetPictureGlobalRect() const {
  return moxcore::geom::SnapOutward(UI_LocalToGlobal(PictureRect(ContentArea())));
}

std::string MonitorPanel::Describe() const {
  auto r = GetPictureGlobalRect();
  return "picture " + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.width) + " " +
         std::to_string(r.height) + " frame " + std::to_string(mFrame);
}

std::u16string MonitorPanel::HeaderNote() const { return mProgram ? u"Sequence 01" : u"Interview_A.mov"; }

void MonitorPanel::DrawContent(moxui::drawbot::DrawContext& dc, RectF const& area) {
  dc.FillRect(area, Color::FromRGB(0x151618));
  RectF pic = PictureRect(area);
  if (pic.width > 0) {
    // Seven bars share the width and fill two thirds of the height; each overlaps its neighbour by
    // half a pixel.
    float barW = pic.width / 7, barH = pic.height * 0.67f;
    for (int i = 0; i < 7; ++i)
      dc.FillRect(RectF(pic.left + barW * static_cast<float>(i), pic.top, barW + 0.5f, barH), Color::FromRGB(kBars[i]));
    // The reverse strip and the black and white patches below the bars.
    static constexpr std::uint32_t kStrip[7] = {0x0000BF, 0x131313, 0xBF00BF, 0x131313, 0x00BFBF, 0x131313, 0xBFBFBF};
    float stripH = pic.height * 0.08f;
    for (int i = 0; i < 7; ++i)
      dc.FillRect(RectF(pic.left + barW * static_cast<float>(i), pic.top + barH, barW + 0.5f, stripH),
                  Color::FromRGB(kStrip[i]));
    // The strip below the bars is filled with one colour, and three patches, each 1.25 bars wide,
    // sit at its left end.
    float lowTop = pic.top + barH + stripH, lowH = pic.Bottom() - lowTop;
    dc.FillRect(RectF(pic.left, lowTop, pic.width, lowH), Color::FromRGB(0x131313));
    dc.FillRect(RectF(pic.left, lowTop, barW * 1.25f, lowH), Color::FromRGB(0x00214C));
    dc.FillRect(RectF(pic.left + barW * 1.25f, lowTop, barW * 1.25f, lowH), Color::FromRGB(0xFFFFFF));
    dc.FillRect(RectF(pic.left + barW * 2.5f, lowTop, barW * 1.25f, lowH), Color::FromRGB(0x32006A));
    // The guides are inset by 5% and 10% of each side.
    if (mProgram) {
      // Title-safe and action-safe guides.
      for (float inset : {0.05f, 0.1f}) {
        RectF g(pic.left + pic.width * inset, pic.top + pic.height * inset, pic.width * (1 - 2 * inset),
                pic.height * (1 - 2 * inset));
        dc.StrokeRect(g, Color::FromRGB(0xFFFFFF, 0.55), 1.0);
      }
    }
  }
  RectF bar(area.left, area.Bottom() - kTransportHeight, area.width, kTransportHeight);
  dc.FillRect(bar, Color::FromRGB(0x202226));
  dc.DrawText(Timecode(mFrame), RectF(bar.left + 10, bar.top, 110, bar.height), UIFont(13, true),
              Color::FromRGB(mProgram ? 0x6FB7FF : 0xF0C060));
  // Transport: back, play, forward.
  float cx = bar.left + bar.width / 2, cy = bar.top + bar.height / 2;
  // The triangles are placed around the bar's centre, and OnMouse uses the same centre for hit
  // testing.
  Color icon = Color::FromRGB(0xC8CCD4);
  dc.FillPolygon({{cx - 30, cy}, {cx - 22, cy - 6}, {cx - 22, cy + 6}}, icon);
  dc.FillPolygon({{cx - 5, cy - 7}, {cx + 7, cy}, {cx - 5, cy + 7}}, icon);
  dc.FillPolygon({{cx + 30, cy}, {cx + 22, cy - 6}, {cx + 22, cy + 6}}, icon);
}

bool MonitorPanel::OnMouse(moxui::ui::MouseEvent const& event, PointF local) {
  using moxui::ui::MouseAction;
  RectF area = ContentArea();
  if (event.GetAction() == MouseAction::kWheel) {
    long step = event.GetWheelDelta() > 0 ? 1 : -1;
    // The wheel steps one frame and never goes below zero; returning true makes StudioPanel
    // redraw.
    mFrame = static_cast<std::uint32_t>(std::max(0L, static_cast<long>(mFrame) + step));
    return true;
  }
  if (event.GetAction() != MouseAction::kDown) return false;
  RectF bar(area.left, area.Bottom() - kTransportHeight, area.width, kTransportHeight);
  if (!bar.Contains(local)) return false;
  float cx = bar.left + bar.width / 2;
  // The back triangle spans cx-30 to cx-22 and its click zone cx-40 to cx-15. Back stops at 0
  // instead of wrapping the unsigned frame; forward adds one second, which is 25 frames.
  if (local.x < cx - 15 && local.x > cx - 40) mFrame = mFrame >= 25 ? mFrame - 25 : 0;
  if (local.x > cx + 15 && local.x < cx + 40) mFrame += 25;
  return true;
}

void MonitorPanel::DoSaveStateData(moxcore::proplist::PropList* state) {
  if (state) state->SetValue(kFrameKey, mFrame);
}

void MonitorPanel::DoLoadStateData(moxcore::proplist::PropList* state) {
  if (state) state->GetValue(kFrameKey, mFrame);
}

}  // namespace studio
