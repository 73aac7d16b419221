/*
 * Base of the console's name/value inspection views: a two-column tree, a status text and an entry
 * line, stacked top to bottom. Subclasses supply the rows, the handling of an entry and the usage
 * text. Enter trims the typed line, passes it to Apply and shows the answer, then Refresh rebuilds
 * the tree from GetRows. Refresh also runs when the view is shown and on each tick of a repeating
 * one-second timer while the view is visible.
 */
#include "moxui/sharedui/ConsoleTableView.h"

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"

namespace moxui::sharedui {

using moxcore::geom::RectF;

namespace {
// Only spaces and tabs count as blanks, at both ends.
std::u16string Trim(std::u16string s) {
  auto space = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (!s.empty() && space(s.back())) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && space(s[i])) ++i;
  return s.substr(i);
}
}  // namespace

ConsoleTableView::ConsoleTableView() {
  UI_SetNodeID("ConsoleTableView");
  mTree.reset(new controls::UI_MultiColumnTree(2, kRowHeight));
  mStatus.reset(new controls::UI_StaticText());
  mInput.reset(new ConsoleInputLine());
  ChildPushBack(mTree);
  ChildPushBack(mStatus);
  ChildPushBack(mInput);
  mTree->SetRowDoubleClickFunction([this](long row) {
    // The tree's row index matches mRows because Refresh appends the rows in the same order.
    if (row < 0 || row >= static_cast<long>(mRows.size())) return;
    mInput->SetText(EntryForRow(mRows[static_cast<std::size_t>(row)]));
    mInput->UI_GainKeyboardFocus(ui::FocusChangeReason::kMouse);
  });
  mInput->SetEnterFunction([this](std::u16string const& line) { Enter(line); });
  // Repeating one-second timer. UI_DoTimerNotify tells it apart from other timers by this id.
  mTimer = UI_InstallTimer(1.0, true);
}

ConsoleTableView::~ConsoleTableView() = default;

void ConsoleTableView::Refresh() {
  // The usage text shows only while the status is empty, so once an answer has been shown it
  // stays.
  if (mStatus->GetText().empty()) mStatus->SetText(Usage());
  mRows = GetRows();
  // The scroll offset is restored after the rebuild, so the once-a-second refresh leaves the list
  // where the user scrolled it.
  float scroll = mTree->GetScrollOffset();
  mTree->RemoveAllRows();
  for (auto const& row : mRows) {
    long index = mTree->AppendRow(row.first);
    mTree->SetRowText(index, 1, row.second);
  }
  mTree->Layout();
  mTree->SetScrollOffset(scroll);
  UI_Invalidate();
}

void ConsoleTableView::Enter(std::u16string const& line) {
  std::u16string trimmed = Trim(line);
  if (trimmed.empty()) return;
  mStatus->SetText(Apply(trimmed));
  Refresh();
}

std::u16string ConsoleTableView::EntryForRow(Row const& row) const {
  // Example: the row ("Zoom", "2") gives "Zoom = 2", which SplitAssignment reads back as the same
  // name and value.
  return row.first + u" = " + row.second;
}

bool ConsoleTableView::SplitAssignment(std::u16string const& line, std::u16string& name,
                                       std::u16string& value) {
  // Only the first '=' splits the line. "a = b = c" gives name "a" and value "b = c". An empty
  // value still returns true.
  std::size_t eq = line.find(u'=');
  if (eq == std::u16string::npos) return false;
  name = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return !name.empty();
}

void ConsoleTableView::Layout() {
  RectF r = UI_GetLocalRectF(false);
  // Two bands of kLineHeight at the bottom hold the status and the entry line. Example: a height
  // of 200 gives a tree of 156, the status at 156 and the entry line at 178.
  float treeHeight = std::max(0.0f, r.height - 2 * kLineHeight);
  mTree->UI_SetLocalRectF(RectF(0, 0, r.width, treeHeight));
  mTree->Layout();
  mStatus->UI_SetLocalRectF(RectF(4, treeHeight, std::max(0.0f, r.width - 8), kLineHeight));
  mInput->UI_SetLocalRectF(RectF(0, treeHeight + kLineHeight, r.width, kLineHeight));
}

void ConsoleTableView::UI_SizeChanged(RectF const& oldRect) {
  UI_SubView::UI_SizeChanged(oldRect);
  Layout();
}

void ConsoleTableView::UI_Show(bool show) {
  UI_SubView::UI_Show(show);
  if (show) Refresh();
}

void ConsoleTableView::UI_DoTimerNotify(unsigned long timerID) {
  // Timers other than the refresh timer go to the base class.
  if (timerID != mTimer) return UI_SubView::UI_DoTimerNotify(timerID);
  if (UI_IsVisible()) Refresh();
}

void ConsoleTableView::UI_Draw(drawbot::DrawContext& dc) {
  dc.FillRect(UI_GetLocalRectF(false), ui::GetColor(ui::theme::kPanelBackground));
}

}  // namespace moxui::sharedui
