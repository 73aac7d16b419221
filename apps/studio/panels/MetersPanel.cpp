/*
 * Animates a two-channel level meter from a synthetic signal. A repeating timer fires every
 * kInterval seconds, advances mTicks and computes a new target level for each channel. It then
 * updates mLevel, which rises fast and falls slowly, and mPeak, a slowly falling peak hold.
 * DrawContent reads only those two arrays and paints a dB scale, the green, yellow and red bands
 * up to each level, and a 2 px peak line.
 */
#include "panels/MetersPanel.h"

#include <algorithm>
#include <cmath>

#include "moxui/ui/UI_NodeManager.h"

namespace studio {

namespace ws = moxworkspace::workspace;
using moxcore::geom::RectF;
using moxui::drawbot::Color;

MetersPanel::MetersPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
    : StudioPanel(workspace, frame, kType, u"Audio Meters", false) {
  auto* nm = moxui::ui::UI_NodeManager::Get();
  mTimer = nm->GetUniqueTimerID();
  nm->InstallTimer(this, mTimer, kInterval, true);
}

// Reports running once the timer has fired at least once.
std::string MetersPanel::Describe() const { return mTicks > 0 ? "running" : "still"; }

void MetersPanel::UI_DoTimerNotify(unsigned long timerID) {
  if (timerID != mTimer) return StudioPanel::UI_DoTimerNotify(timerID);
  ++mTicks;
  // A programme-like signal: a slow envelope with faster syllables on top, the channels a little apart.
  double t = static_cast<double>(mTicks) * kInterval;
  for (size_t c = 0; c < 2; ++c) {
    // env swings between 0.3 and 0.8 and syl between 0 and 1, so the target lies between 0.18 and
    // 0.8 before the clamp; the second channel is phase-shifted from the first.
    double env = 0.55 + 0.25 * std::sin(t * 0.7 + static_cast<double>(c));
    double syl = 0.5 + 0.5 * std::sin(t * 9.0 + static_cast<double>(c) * 1.3) * std::sin(t * 3.1);
    float level = static_cast<float>(std::clamp(env * (0.6 + 0.4 * syl), 0.0, 1.0));
    // The level jumps at once to a higher target but falls by at most 15% per tick. The peak drops
    // 0.004 per tick, which is 0.08 per second at 20 ticks, and never sits below the level.
    mLevel[c] = std::max(level, mLevel[c] * 0.85f);
    mPeak[c] = std::max(mPeak[c] - 0.004f, mLevel[c]);
  }
  if (UI_IsVisible()) UI_Invalidate();
}

void MetersPanel::DrawContent(moxui::drawbot::DrawContext& dc, RectF const& area) {
  dc.FillRect(area, Color::FromRGB(0x17181B));
  float scaleW = 28;
  float barW = std::max(6.0f, std::min(22.0f, (area.width - scaleW - 24) / 2));
  float top = area.top + 10, bottom = area.Bottom() - 10, h = bottom - top;
  // When the area is too short for a scale, only the background is drawn.
  if (h <= 10) return;
  auto font = UIFont(10);
  // dB marks from 0 down to -48 on a linear display.
  for (int db = 0; db >= -48; db -= 6) {
    // 0 dB maps to the top and -48 dB to the bottom, so -24 dB sits halfway down.
    float y = top + h * static_cast<float>(-db) / 48.0f;
    std::string s = std::to_string(db);
    dc.DrawText(std::u16string(s.begin(), s.end()), RectF(area.left + 2, y - 6, scaleW - 4, 12), font,
                Color::FromRGB(0x7A7E86), moxui::drawbot::TextAlign::kRight);
  }
  for (size_t c = 0; c < 2; ++c) {
    float x = area.left + scaleW + 6 + static_cast<float>(c) * (barW + 6);
    dc.FillRect(RectF(x, top, barW, h), Color::FromRGB(0x0C0C0E));
    float lit = h * mLevel[c];
    // Green below -12 dB, yellow to -3 dB, red above.
    auto band = [&](float from, float to, std::uint32_t rgb) {
      float y0 = bottom - std::min(lit, h * to), y1 = bottom - h * from;
      if (y0 < y1) dc.FillRect(RectF(x, y0, barW, y1 - y0), Color::FromRGB(rgb));
    };
    // On the 48 dB linear scale, 0.75 of the height is -12 dB and 0.9375 is -3 dB; each band fills
    // only the part of its range that lies below the lit height.
    band(0.0f, 0.75f, 0x3FC060);
    band(0.75f, 0.9375f, 0xE0C040);
    band(0.9375f, 1.0f, 0xE04040);
    float py = bottom - h * mPeak[c];
    dc.FillRect(RectF(x, py, barW, 2), Color::FromRGB(0xF0F2F5));
  }
}

}  // namespace studio
