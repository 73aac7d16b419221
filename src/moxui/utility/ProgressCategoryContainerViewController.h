#pragma once

#include <map>
#include <string>
#include <vector>

#include "moxcore/geom/Rect.h"
#include "moxui/controls/UI_ControlsContainer.h"
#include "moxui/controls/UI_StaticText.h"
#include "moxui/drawbot/SupplierInterface.h"
#include "moxui/utility/ProgressCategoryContainer.h"
#include "moxui/utility/ProgressJobView.h"

namespace moxui::utility {

// Shows the jobs of a progress category container inside a controls container: a heading per
// category and a row per job, in the container's order, scrolled with the wheel. It follows the
// container on the main thread as the container reports changes; once detached (or destroyed) it hears
// nothing more, so that updates arriving from workers after the display is gone are simply not shown.
class ProgressCategoryContainerViewController : public ProgressCategoryContainer::Listener {
 public:
  static constexpr float kHeadingHeight = 20.0f;

  // view: where the rows go (held); supplier: what they draw with (null: the view's).
  ProgressCategoryContainerViewController(controls::UI_ControlsContainer* view, drawbot::SupplierInterface* supplier);
  ~ProgressCategoryContainerViewController() override;
  ProgressCategoryContainerViewController(ProgressCategoryContainerViewController const&) = delete;
  ProgressCategoryContainerViewController& operator=(ProgressCategoryContainerViewController const&) = delete;

  // Main thread. Follows container from now on (null: none); shows its jobs at once.
  void AttachToContainer(ProgressCategoryContainer* container);
  void DetachFromContainer() { AttachToContainer(nullptr); }
  ProgressCategoryContainer* GetContainer() const { return mContainer; }

  // The view got a new size.
  void UpdateSize(moxcore::geom::RectF const& rect);
  // Reads the container now.
  void Refresh();

  std::size_t GetJobViewCount() const { return mJobViews.size(); }
  ProgressJobView* GetJobView(ProgressCategoryContainer::JobId id) const;
  // The category headings shown, top to bottom.
  std::vector<std::u16string> GetHeadings() const;
  float GetContentHeight() const { return mContentHeight; }
  float GetScrollOffset() const { return mScroll; }
  void SetScrollOffset(float offset);
  std::uint64_t GetRefreshCount() const { return mRefreshes; }
  drawbot::SupplierInterface* GetDrawSupplier() const { return mSupplier; }

  void ProgressChanged(ProgressCategoryContainer& container) override;
  void ProgressContainerDestroyed(ProgressCategoryContainer& container) override;

 private:
  void Layout();
  void Cancel(ProgressCategoryContainer::JobId id);

  boost::intrusive_ptr<controls::UI_ControlsContainer> mView;
  drawbot::SupplierInterface* mSupplier;
  ProgressCategoryContainer* mContainer = nullptr;
  // In display order: a heading (job id 0) or a job.
  struct Item {
    ProgressCategoryContainer::JobId job = 0;
    boost::intrusive_ptr<ui::UI_Node> node;
  };
  std::vector<Item> mItems;
  std::map<ProgressCategoryContainer::JobId, boost::intrusive_ptr<ProgressJobView>> mJobViews;
  std::map<std::u16string, boost::intrusive_ptr<controls::UI_StaticText>> mHeadings;
  boost::intrusive_ptr<controls::UI_StaticText> mEmptyNote;
  float mContentHeight = 0;
  float mScroll = 0;
  std::uint64_t mRefreshes = 0;
};

}  // namespace moxui::utility
