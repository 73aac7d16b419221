/*
 * Shows six named effect parameters as sliders under section headings. Each value is kept
 * normalised to 0..1 in mValues and converted back to its own range only for display. DrawContent
 * and OnMouse both place the sliders through SliderRect, so what is drawn and what a press hits
 * stay in step. The values are saved as integers scaled by 10000 and reported by Describe in
 * thousandths.
 */
#include "panels/EffectControlsPanel.h"

#include <algorithm>
#include <cmath>

#include "moxcore/proplist/PropList.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/ui/Theme.h"

namespace studio {

namespace ws = moxworkspace::workspace;
using moxcore::geom::PointF;
using moxcore::geom::RectF;
using moxui::drawbot::Color;

namespace {
constexpr float kRow = 28;
constexpr char kValuesKey[] = "Values";
struct Parameter {
  char16_t const* section;
  char16_t const* name;
  float min, max, initial;
  char const* unit;
};
constexpr Parameter kParameters[EffectControlsPanel::kParameterCount] = {
    {u"Motion", u"Scale", 0, 200, 100, "%"},        {u"Motion", u"Rotation", -180, 180, 0, "\xC2\xB0"},
    {u"Opacity", u"Opacity", 0, 100, 100, "%"},     {u"Colour Balance", u"Shadows", -100, 100, 12, ""},
    {u"Colour Balance", u"Highlights", -100, 100, -8, ""}, {u"Volume", u"Level", -60, 12, 0, " dB"},
};
}  // namespace

EffectControlsPanel::EffectControlsPanel(ws::Workspace* workspace, ws::WorkspaceFrameBase* frame)
    : StudioPanel(workspace, frame, kType, u"Effect Controls") {
  for (size_t i = 0; i < kParameterCount; ++i)
    mValues[i] = (kParameters[i].initial - kParameters[i].min) / (kParameters[i].max - kParameters[i].min);
}

std::string EffectControlsPanel::Describe() const {
  std::string out = "values";
  // Thousandths, rounded: 0.5 prints as 500.
  for (float v : mValues) out += " " + std::to_string(std::lround(v * 1000));
  return out;
}

RectF EffectControlsPanel::SliderRect(size_t index, RectF const& area) const {
  // Each section heading takes a row of its own above its parameters.
  size_t sections = 0;
  // Counts the section headings up to and including this parameter. For index 2, Opacity, the
  // count is 2, so y = top + 4 + (2+2)*28 = top + 116.
  for (size_t i = 0; i <= index; ++i)
    if (i == 0 || std::u16string(kParameters[i].section) != kParameters[i - 1].section) ++sections;
  float y = area.top + 4 + static_cast<float>(index + sections) * kRow;
  // The label column is 130 wide, or 40% of the width when the area is narrower than 325.
  float left = area.left + std::min(130.0f, area.width * 0.4f);
  // The track is 8 high and 10 below the row top. It is at least 20 wide and leaves 70 on the
  // right for the value text.
  return RectF(left, y + 10, std::max(20.0f, area.Right() - left - 70), 8);
}

void EffectControlsPanel::DrawContent(moxui::drawbot::DrawContext& dc, RectF const& area) {
  auto font = UIFont(12);
  for (size_t i = 0; i < kParameterCount; ++i) {
    auto const& p = kParameters[i];
    RectF s = SliderRect(i, area);
    // A heading is drawn in the row above the first parameter of each section, the row that
    // SliderRect left for it.
    if (i == 0 || std::u16string(p.section) != kParameters[i - 1].section)
      dc.DrawText(p.section, RectF(area.left + 8, s.top - 10 - kRow, area.width - 16, kRow), UIFont(12, true),
                  Color::FromRGB(0xC8CCD4));
    dc.DrawText(p.name, RectF(area.left + 22, s.top - 10, s.left - area.left - 26, kRow), font,
                moxui::ui::GetColor(moxui::ui::theme::kText));
    dc.FillRect(s, Color::FromRGB(0x121316));
    dc.FillRect(RectF(s.left, s.top, s.width * mValues[i], s.height), Color::FromRGB(0x3D6FB6));
    float kx = s.left + s.width * mValues[i];
    dc.FillRect(RectF(kx - 3, s.top - 4, 6, s.height + 8), Color::FromRGB(0xE0E2E6));
    // Back to the parameter's range for display: Rotation at 0.5 shows -180 + 360*0.5 = 0 degrees.
    float value = p.min + (p.max - p.min) * mValues[i];
    std::string text = std::to_string(std::lround(value)) + p.unit;
    dc.DrawText(moxcore::UTF8to16(text), RectF(s.Right() + 8, s.top - 10, 60, kRow), font, Color::FromRGB(0x6FB7FF));
  }
}

bool EffectControlsPanel::OnMouse(moxui::ui::MouseEvent const& event, PointF local) {
  using moxui::ui::MouseAction;
  RectF area = ContentArea();
  // A press picks the slider whose track, widened by 6 on each side and 8 above and below, holds
  // the point; if two overlap, the later one wins.
  if (event.GetAction() == MouseAction::kDown) {
    mDragging = -1;
    for (size_t i = 0; i < kParameterCount; ++i) {
      RectF s = SliderRect(i, area);
      if (RectF(s.left - 6, s.top - 8, s.width + 12, s.height + 16).Contains(local)) mDragging = static_cast<long>(i);
    }
  }
  // Release ends any drag and reports the event as handled only if a drag was under way.
  if (event.GetAction() == MouseAction::kUp) {
    bool was = mDragging >= 0;
    mDragging = -1;
    return was;
  }
  if (mDragging < 0 || (event.GetAction() != MouseAction::kDown && event.GetAction() != MouseAction::kDrag)) return false;
  RectF s = SliderRect(static_cast<size_t>(mDragging), area);
  // The value follows the pointer's x position on the track, clamped so a drag past either end
  // stops at 0 or 1.
  mValues[static_cast<size_t>(mDragging)] = std::clamp((local.x - s.left) / s.width, 0.0f, 1.0f);
  return true;
}

void EffectControlsPanel::DoSaveStateData(moxcore::proplist::PropList* state) {
  if (!state) return;
  std::vector<long> values;
  // Four decimal places survive the save: 0.8333 is stored as 8333.
  for (float v : mValues) values.push_back(std::lround(v * 10000));
  state->SetValue(kValuesKey, values);
}

void EffectControlsPanel::DoLoadStateData(moxcore::proplist::PropList* state) {
  if (!state) return;
  std::vector<long> values;
  // Without a saved list the current values stay unchanged.
  if (!state->GetValue(kValuesKey, values)) return;
  // A list of another length comes from another version of the panel: the known prefix is used.
  for (size_t i = 0; i < std::min(values.size(), mValues.size()); ++i)
    mValues[i] = std::clamp(static_cast<float>(values[i]) / 10000.0f, 0.0f, 1.0f);
}

}  // namespace studio
