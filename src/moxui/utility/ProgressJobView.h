#pragma once

#include <functional>

#include "moxui/controls/UI_Button.h"
#include "moxui/utility/ProgressCategoryContainer.h"
#include "moxui/ui/UI_SubView.h"

namespace moxui::utility {

// One job of the progress display: its title, a bar filled to its progress (a moving stripe while the
// amount is unknown), its status text or state, and a Cancel button while a cancellable job runs.
class ProgressJobView : public ui::UI_SubView {
 public:
  static constexpr float kHeight = 46.0f;

  explicit ProgressJobView(std::function<void(ProgressCategoryContainer::JobId)> cancel);

  void SetJob(ProgressCategoryContainer::Job const& job);
  ProgressCategoryContainer::Job const& GetJob() const { return mJob; }
  // The text shown under the bar: the job's own text, or its state when it has ended.
  std::u16string GetStatusText() const;
  controls::UI_Button* GetCancelButton() const { return mCancel.get(); }
  moxcore::geom::RectF GetBarRect() const;

  void UI_Draw(drawbot::DrawContext& dc) override;
  void UI_SizeChanged(moxcore::geom::RectF const& oldRect) override;

 private:
  ProgressCategoryContainer::Job mJob;
  boost::intrusive_ptr<controls::UI_Button> mCancel;
  std::function<void(ProgressCategoryContainer::JobId)> mCancelFunction;
};

}  // namespace moxui::utility
