#pragma once

#include <string>
#include <utility>
#include <vector>

#include "moxui/controls/UI_MultiColumnTree.h"
#include "moxui/controls/UI_StaticText.h"
#include "moxui/sharedui/ConsoleInputLine.h"
#include "moxui/ui/UI_SubView.h"

namespace moxui::sharedui {

// The common shape of the console's inspection views: a two-column list of names and values, a
// status line, and an entry line where "name = value" (or a view's own words) changes what the list
// shows. A double click on a row puts that row into the entry line. The list is read again when the
// view is shown, after every entry and once a second while it is visible.
class ConsoleTableView : public ui::UI_SubView {
 public:
  using Row = std::pair<std::u16string, std::u16string>;
  static constexpr float kRowHeight = 18.0f;
  static constexpr float kLineHeight = 22.0f;

  ConsoleTableView();
  ~ConsoleTableView() override;

  // Reads the rows again.
  void Refresh();
  // Runs an entry as typed in the entry line; the answer goes to the status line.
  void Enter(std::u16string const& line);
  std::u16string const& GetStatus() const { return mStatus->GetText(); }

  controls::UI_MultiColumnTree* GetTree() const { return mTree.get(); }
  ConsoleInputLine* GetInputLine() const { return mInput.get(); }

  void UI_SizeChanged(moxcore::geom::RectF const& oldRect) override;
  void UI_Show(bool show) override;
  void UI_DoTimerNotify(unsigned long timerID) override;
  void UI_Draw(drawbot::DrawContext& dc) override;

 protected:
  // What the list shows now.
  virtual std::vector<Row> GetRows() const = 0;
  // Carries out an entry; answers the status text.
  virtual std::u16string Apply(std::u16string const& line) = 0;
  // What the status line says until the first entry.
  virtual std::u16string Usage() const = 0;
  // What a double click on a row puts in the entry line.
  virtual std::u16string EntryForRow(Row const& row) const;
  // Splits "name = value" at the first '=' and trims both; false without '=' or a name.
  static bool SplitAssignment(std::u16string const& line, std::u16string& name, std::u16string& value);

 private:
  void Layout();

  boost::intrusive_ptr<controls::UI_MultiColumnTree> mTree;
  boost::intrusive_ptr<controls::UI_StaticText> mStatus;
  boost::intrusive_ptr<ConsoleInputLine> mInput;
  std::vector<Row> mRows;
  unsigned long mTimer = 0;
};

}  // namespace moxui::sharedui
