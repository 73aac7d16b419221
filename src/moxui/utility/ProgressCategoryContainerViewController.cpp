/*
 * Rebuilds a flat list of heading and job rows from a snapshot of the container on each Refresh,
 * reusing the nodes it already has for a category or job id so rows persist across updates. Layout
 * then stacks the rows by height, offset by the scroll position, and shows a note when there are
 * none. The controller listens to the container and forgets it when the container reports its
 * destruction.
 */
#include "moxui/utility/ProgressCategoryContainerViewController.h"

#include <algorithm>

namespace moxui::utility {

using moxcore::geom::RectF;
using JobId = ProgressCategoryContainer::JobId;

ProgressCategoryContainerViewController::ProgressCategoryContainerViewController(controls::UI_ControlsContainer* view,
                                                                                 drawbot::SupplierInterface* supplier)
    : mView(view), mSupplier(supplier) {
  mEmptyNote.reset(new controls::UI_StaticText(u"No jobs."));
  if (mView) {
    mView->ChildPushBack(mEmptyNote);
    // A wheel delta of 120 moves the offset by 46 toward the top; Layout clamps the result.
    mView->SetWheelFunction([this](int delta) { SetScrollOffset(mScroll - static_cast<float>(delta) / 120.0f * 46.0f); });
  }
  Layout();
}

ProgressCategoryContainerViewController::~ProgressCategoryContainerViewController() {
  // Removed first so that no notification reaches a controller being torn down.
  if (mContainer) mContainer->RemoveListener(this);
  if (!mView) return;
  // The rows call back into this controller (Cancel): they leave the view with it.
  mView->SetWheelFunction({});
  for (auto const& item : mItems) mView->ChildRemove(item.node.get());
  mView->ChildRemove(mEmptyNote.get());
}

void ProgressCategoryContainerViewController::AttachToContainer(ProgressCategoryContainer* container) {
  // Re-attaching the same container does nothing, not even a refresh.
  if (container == mContainer) return;
  if (mContainer) mContainer->RemoveListener(this);
  mContainer = container;
  if (mContainer) mContainer->AddListener(this);
  // Also runs with null, which clears every row.
  Refresh();
}

void ProgressCategoryContainerViewController::ProgressChanged(ProgressCategoryContainer& container) {
  if (&container == mContainer) Refresh();
}

void ProgressCategoryContainerViewController::ProgressContainerDestroyed(ProgressCategoryContainer& container) {
  if (&container != mContainer) return;
  // The container has already dropped its listeners, so only the pointer is forgotten; the
  // destructor then makes no RemoveListener call on it.
  mContainer = nullptr;
  Refresh();
}

void ProgressCategoryContainerViewController::Cancel(JobId id) {
  if (mContainer) mContainer->CancelJob(id);
}

void ProgressCategoryContainerViewController::Refresh() {
  ++mRefreshes;
  std::vector<ProgressCategoryContainer::Job> jobs;
  if (mContainer) jobs = mContainer->GetJobs();
  std::vector<std::u16string> categories;
  for (auto const& j : jobs)
    if (std::find(categories.begin(), categories.end(), j.category) == categories.end()) categories.push_back(j.category);

  std::vector<Item> items;
  // New maps hold only what is still shown; replacing the old ones below releases the views of
  // removed jobs and emptied categories.
  std::map<JobId, boost::intrusive_ptr<ProgressJobView>> views;
  std::map<std::u16string, boost::intrusive_ptr<controls::UI_StaticText>> headings;
  for (auto const& category : categories) {
    auto& heading = headings[category];
    if (auto it = mHeadings.find(category); it != mHeadings.end()) heading = it->second;
    if (!heading) {
      heading.reset(new controls::UI_StaticText(category));
      drawbot::Font font = heading->GetFont();
      font.bold = true;
      heading->SetFont(font);
    }
    // Headings take job id 0, which the container never hands out because its ids start at 1.
    items.push_back({0, heading});
    for (auto const& job : jobs) {
      if (job.category != category) continue;
      auto& view = views[job.id];
      if (auto it = mJobViews.find(job.id); it != mJobViews.end()) view = it->second;
      // A new row sends its cancel button presses to this controller, which forwards them to
      // CancelJob.
      if (!view) view.reset(new ProgressJobView([this](JobId id) { Cancel(id); }));
      view->SetJob(job);
      items.push_back({job.id, view});
    }
  }
  // Rows of jobs and categories that went away leave the view.
  if (mView) {
    for (auto const& item : mItems)
      if (std::none_of(items.begin(), items.end(), [&](Item const& i) { return i.node == item.node; }))
        mView->ChildRemove(item.node.get());
    for (auto const& item : items)
      if (item.node->UI_GetParentNode() != mView.get()) mView->ChildPushBack(item.node);
  }
  mItems = std::move(items);
  mJobViews = std::move(views);
  mHeadings = std::move(headings);
  Layout();
}

ProgressJobView* ProgressCategoryContainerViewController::GetJobView(JobId id) const {
  auto it = mJobViews.find(id);
  return it == mJobViews.end() ? nullptr : it->second.get();
}

std::vector<std::u16string> ProgressCategoryContainerViewController::GetHeadings() const {
  std::vector<std::u16string> out;
  for (auto const& item : mItems)
    if (item.job == 0) out.push_back(static_cast<controls::UI_StaticText*>(item.node.get())->GetText());
  return out;
}

void ProgressCategoryContainerViewController::UpdateSize(RectF const& rect) {
  // An empty rect is ignored, but the rows are still laid out again.
  if (mView && rect.width > 0 && rect.height > 0) mView->UI_SetLocalRectF(rect);
  Layout();
}

void ProgressCategoryContainerViewController::SetScrollOffset(float offset) {
  mScroll = offset;
  Layout();
}

void ProgressCategoryContainerViewController::Layout() {
  RectF bounds = mView ? mView->UI_GetLocalRectF(false) : RectF();
  auto height = [](Item const& item) { return item.job == 0 ? kHeadingHeight : ProgressJobView::kHeight; };
  mContentHeight = 0;
  for (auto const& item : mItems) mContentHeight += height(item);
  // Example: content 200 high in a view 120 high allows offsets 0 to 80, so 100 becomes 80;
  // shorter content allows only 0.
  mScroll = std::clamp(mScroll, 0.0f, std::max(0.0f, mContentHeight - bounds.height));
  float y = -mScroll;
  for (auto const& item : mItems) {
    // Headings are indented by 8; job rows span the full width.
    float left = item.job == 0 ? 8.0f : 0.0f;
    item.node->UI_SetLocalRectF(RectF(left, y, std::max(0.0f, bounds.width - left), height(item)));
    y += height(item);
  }
  mEmptyNote->UI_Show(mItems.empty());
  mEmptyNote->UI_SetLocalRectF(RectF(8, 4, std::max(0.0f, bounds.width - 16), 20));
  if (mView) mView->UI_Invalidate();
}

}  // namespace moxui::utility
