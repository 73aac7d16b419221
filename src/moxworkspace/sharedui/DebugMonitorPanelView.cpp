/*
 * Builds a one-column tree with a row for each debug monitor category, and each row carries a
 * static text child showing that category's information while the row is open. Texts are read when
 * a row opens, when it is double-clicked, and by a self-requeuing job that rereads the open,
 * visible rows. Row numbers match positions in mCategories, which UpdateRowText, SaveState and
 * LoadState rely on.
 */
#include "moxworkspace/sharedui/DebugMonitorPanelView.h"

#include "moxcore/proplist/PropList.h"
#include "moxcore/utility/TextConversion.h"

namespace moxworkspace::sharedui {

using moxcore::geom::RectF;
using moxui::controls::UI_StaticText;

namespace {
moxcore::debug::DebugSetting<long>& RefreshIntervalSetting() {
  // Made on first use with a default of 100; it is read again each time the job is queued.
  static moxcore::debug::DebugSetting<long> setting("DebugMonitorRefreshInterval", 100);
  return setting;
}
}  // namespace

long DebugMonitorPanelView::GetRefreshInterval() {
  return RefreshIntervalSetting().Get();
}

DebugMonitorPanelView::DebugMonitorPanelView() : mRefreshJob([this] { Refresh(); }) {
  UI_SetNodeID("DebugMonitorPanelView");
  mTree.reset(new moxui::controls::UI_MultiColumnTree(1, kRowHeight));
  ChildPushBack(mTree);
  mTree->SetDrawCellFunction([this](moxui::drawbot::DrawContext& dc, long row, long, RectF const& cell) {
    mTree->DrawCellString(dc, cell, mTree->GetRowText(row));
  });
  // Text children follow their rows: a row that opens or comes into view shows its text at once.
  mTree->SetRowOpenChangedFunction([this](long row, bool open) {
    if (open) UpdateRowText(row);
    mTree->Layout();
  });
  // A row coming into view is brought up to date by the next refresh: changing a text's size here
  // would lay the tree out again in the middle of its layout.
  mTree->SetRowVisibilityChangedFunction([this](long row, bool visible) {
    if (visible)
      if (auto* text = GetInfoText(row)) text->UI_Invalidate();
  });
  mTree->SetRowDoubleClickFunction([this](long row) { UpdateRowText(row); });
  // Rows are appended in category order, so each row number is the category's index in
  // mCategories.
  for (auto const& category : moxcore::debug::GetDebugMonitorCategories()) {
    boost::intrusive_ptr<UI_StaticText> text(new UI_StaticText({}, true));
    long row = mTree->AppendRow(moxcore::UTF8to16(category), text);
    mRows[category] = row;
    mCategories.push_back(category);
    // The new text is empty, so it gets the tree's width and a height of 0 until a read fills it.
    SizeTextChild(*text);
  }
  mTree->Layout();
  // A negative interval is clamped to 0 before the job is queued.
  mRefreshJob.Queue(static_cast<std::uint64_t>(std::max(0L, GetRefreshInterval())));
}

DebugMonitorPanelView::~DebugMonitorPanelView() {
  mRefreshJob.Cancel();
}

long DebugMonitorPanelView::GetRow(std::string const& category) const {
  auto it = mRows.find(category);
  return it == mRows.end() ? -1 : it->second;
}

UI_StaticText* DebugMonitorPanelView::GetInfoText(long row) const {
  return dynamic_cast<UI_StaticText*>(mTree->GetRowCustomChild(row));
}

void DebugMonitorPanelView::SizeTextChild(UI_StaticText& text) const {
  float width = std::max(0.0f, mTree->UI_GetLocalRectF(false).width);
  float height = text.GetText().empty() ? 0.0f : text.GetPreferredSize(width).y;
  RectF r = text.UI_GetLocalRectF();
  text.UI_SetLocalRectF(RectF(r.left, r.top, width, height));
}

void DebugMonitorPanelView::UpdateRowText(long row) {
  UI_StaticText* text = GetInfoText(row);
  // Rows without a static text child, or outside the category list, are left alone.
  if (!text || row < 0 || row >= static_cast<long>(mCategories.size())) return;
  std::u16string info = moxcore::UTF8to16(moxcore::debug::GetDebugInformation(mCategories[static_cast<size_t>(row)]));
  // Unchanged text costs nothing. The tree is laid out again only when the height changed, because
  // a new height moves the rows below.
  if (info == text->GetText()) return;
  float before = text->UI_GetLocalRectF().height;
  text->SetText(info);
  SizeTextChild(*text);
  if (text->UI_GetLocalRectF().height != before) mTree->Layout();
  text->UI_Invalidate();
}

void DebugMonitorPanelView::Refresh() {
  // A category's information function may close the panel; the view stays whole until this returns.
  boost::intrusive_ptr<DebugMonitorPanelView> self = moxui::ui::KeepAlive(this);
  ++mRefreshes;
  // Closed or hidden rows are skipped; opening a row reads its text at once through the
  // open-changed callback.
  for (long row = 0; row < mTree->GetRowCount(); ++row)
    if (mTree->IsRowVisible(row) && mTree->IsRowOpen(row) && GetInfoText(row)) UpdateRowText(row);
  mRefreshJob.Queue(static_cast<std::uint64_t>(std::max(0L, GetRefreshInterval())));
}

// Each entry is the running height after its row: the row height plus the rule, plus the text
// height when the row is open, rounded to nearest. With a row height of 18, a rule height of 1 and
// the second row open over a 40-high text, the entries are (0, 19) and (0, 78).
void DebugMonitorPanelView::GetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const {
  float h = 0;
  for (long row = 0; row < mTree->GetRowCount(); ++row) {
    h += mTree->GetRowHeight() + moxui::controls::UI_MultiColumnTree::kRuleHeight;
    if (mTree->IsRowOpen(row))
      if (auto* child = mTree->GetRowCustomChild(row)) h += child->UI_GetLocalRectF().height;
    sizes.emplace_back(0, static_cast<long>(h + 0.5f));
  }
}

void DebugMonitorPanelView::SaveState(moxcore::proplist::PropList& state) const {
  for (std::size_t row = 0; row < mCategories.size(); ++row) {
    moxcore::proplist::PropList* sub = state.GetSubList(mCategories[row]);
    // A missing category sub-list is created, so every category gets an IsOpen value.
    if (!sub) sub = state.NewSubList(mCategories[row]);
    sub->SetValue("IsOpen", mTree->IsRowOpen(static_cast<long>(row)));
  }
}

void DebugMonitorPanelView::LoadState(moxcore::proplist::PropList const& state) {
  for (std::size_t row = 0; row < mCategories.size(); ++row) {
    moxcore::proplist::PropList const* sub = state.GetSubList(mCategories[row]);
    bool open = false;
    // Categories with no stored IsOpen keep their current open state.
    if (sub && sub->GetValue("IsOpen", open)) mTree->SetRowOpen(static_cast<long>(row), open);
  }
}

void DebugMonitorPanelView::UI_SizeChanged(RectF const& oldRect) {
  UI_SubView::UI_SizeChanged(oldRect);
  mTree->UI_SetLocalRectF(UI_GetLocalRectF(false));
  // Text heights depend on the tree's width, so every text is resized before the single layout
  // pass.
  for (long row = 0; row < mTree->GetRowCount(); ++row)
    if (auto* text = GetInfoText(row)) SizeTextChild(*text);
  mTree->Layout();
}

}  // namespace moxworkspace::sharedui
