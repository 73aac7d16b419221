/*
 * A row for one job: a title, a progress bar, a status line and a Cancel button at the right, all
 * placed from the row's own width. SetJob copies the job in and decides whether the row needs
 * repainting and whether Cancel shows; UI_Draw reads only that copy.
 */
#include "moxui/utility/ProgressJobView.h"

#include <cmath>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"

namespace moxui::utility {

using moxcore::geom::RectF;
using JobState = ProgressCategoryContainer::JobState;

namespace {
constexpr float kButtonWidth = 64.0f;
}

ProgressJobView::ProgressJobView(std::function<void(ProgressCategoryContainer::JobId)> cancel)
    : mCancelFunction(std::move(cancel)) {
  UI_SetNodeID("ProgressJobView");
  mCancel.reset(new controls::UI_Button(u"Cancel"));
  mCancel->SetChangedFunction([this](controls::UI_Button&, unsigned) {
    // The function may rebuild the display and drop this view: keep it for the call.
    boost::intrusive_ptr<ProgressJobView> self(this);
    if (mCancelFunction) mCancelFunction(mJob.id);
  });
  // Hidden until SetJob reports a running cancellable job.
  mCancel->UI_Show(false);
  ChildPushBack(mCancel);
}

void ProgressJobView::SetJob(ProgressCategoryContainer::Job const& job) {
  // Only drawn fields count; a change of cancellable alone just toggles the button.
  bool changed = job.state != mJob.state || job.fraction != mJob.fraction || job.text != mJob.text ||
                 job.title != mJob.title || job.id != mJob.id;
  mJob = job;
  bool cancellable = mJob.cancellable && mJob.state == JobState::kRunning;
  if (mCancel->UI_IsShown() != cancellable) mCancel->UI_Show(cancellable);
  if (changed) UI_Invalidate();
}

std::u16string ProgressJobView::GetStatusText() const {
  switch (mJob.state) {
    case JobState::kDone: return mJob.text.empty() ? u"Done" : u"Done \u2014 " + mJob.text;
    case JobState::kCancelled: return u"Cancelled";
    case JobState::kFailed: return mJob.text.empty() ? u"Failed" : u"Failed \u2014 " + mJob.text;
    case JobState::kRunning: break;
  }
  // A running job with text shows the text instead of a percentage.
  if (!mJob.text.empty()) return mJob.text;
  if (mJob.fraction == ProgressCategoryContainer::kIndeterminate) return u"Working\u2026";
  // Example: 0.425 gives lround(42.5) = 43, shown as "43%"; the digits are ASCII, so widening each
  // char is exact.
  long percent = std::lround(mJob.fraction * 100.0);
  std::string digits = std::to_string(percent) + "%";
  return std::u16string(digits.begin(), digits.end());
}

RectF ProgressJobView::GetBarRect() const {
  RectF r = UI_GetLocalRectF(false);
  // Leaves 8 on each side, the button width and a 6 gap; a row 300 wide gets a bar 214 wide at y
  // 20.
  return RectF(8, 20, std::max(0.0f, r.width - 16 - kButtonWidth - 6), 8);
}

void ProgressJobView::UI_SizeChanged(RectF const& oldRect) {
  UI_SubView::UI_SizeChanged(oldRect);
  RectF r = UI_GetLocalRectF(false);
  // Pinned 8 from the right edge, and never at a negative x in a narrow row.
  mCancel->UI_SetLocalRectF(RectF(std::max(0.0f, r.width - 8 - kButtonWidth), 13, kButtonWidth, 22));
}

void ProgressJobView::UI_Draw(drawbot::DrawContext& dc) {
  RectF r = UI_GetLocalRectF(false);
  drawbot::Font font;
  font.family = ui::GetFontName();
  font.size = ui::GetFontSize();
  drawbot::Color text = ui::GetColor(ui::theme::kText);
  drawbot::Color dim = ui::GetColor(ui::theme::kTextDisabled);
  dc.DrawText(mJob.title, RectF(8, 2, r.width - 16, 16), font, text);
  RectF bar = GetBarRect();
  dc.FillRect(bar, ui::GetColor(ui::theme::kEditBackground));
  // A fixed color marks failure, the disabled text color marks cancellation, and the selection
  // color anything else.
  drawbot::Color fill = mJob.state == JobState::kFailed      ? drawbot::Color::FromRGB(0xC0392B)
                        : mJob.state == JobState::kCancelled ? dim
                                                             : ui::GetColor(ui::theme::kSelection);
  if (mJob.fraction == ProgressCategoryContainer::kIndeterminate && mJob.state == JobState::kRunning) {
    // A stripe a quarter of the bar wide, placed by the number of updates so that it moves.
    float w = bar.width / 4;
    // max(1, ...) keeps fmod from dividing by zero when the bar is narrow. Example: a bar 200 wide
    // gives a stripe 50 wide and 150 of travel; 30 updates give 180 mod 150 = 30.
    float x = bar.left + std::fmod(static_cast<float>(mJob.updates) * 6.0f, std::max(1.0f, bar.width - w));
    dc.FillRect(RectF(x, bar.top, w, bar.height), fill);
  } else {
    // A done job fills the bar whatever its fraction; otherwise the kIndeterminate fraction of an
    // ended job counts as 0.
    float f = mJob.state == JobState::kDone ? 1.0f : static_cast<float>(std::max(0.0, mJob.fraction));
    dc.FillRect(RectF(bar.left, bar.top, bar.width * f, bar.height), fill);
  }
  dc.StrokeRect(bar, ui::GetColor(ui::theme::kEditBorder));
  dc.DrawText(GetStatusText(), RectF(8, 29, bar.width, 15), font, mJob.state == JobState::kRunning ? text : dim);
}

}  // namespace moxui::utility
