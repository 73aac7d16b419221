#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "panels/StudioPanel.h"

namespace studio {

// A panel showing rows of text with a selection and a scroll position, both kept in the panel's
// saved state ("Selection", "Scroll") so that they survive closing and reopening.
class ListPanel : public StudioPanel {
 public:
  static constexpr float kRowHeight = 22;
  static constexpr char kSelectionKey[] = "Selection";
  static constexpr char kScrollKey[] = "Scroll";

  ListPanel(moxworkspace::workspace::Workspace* workspace, moxworkspace::workspace::WorkspaceFrameBase* frame,
            std::string const& tabType, std::u16string const& name);

  long GetSelection() const { return mSelection; }
  long GetScroll() const { return mScroll; }
  void Select(long row);
  void ScrollTo(long firstRow);
  std::string Describe() const override;

  bool UI_DoKeyboardEvent(moxui::ui::UI_Node* node, moxui::ui::KeyboardEvent const& event) override;

 protected:
  virtual std::vector<std::u16string> Rows() const = 0;
  // A small swatch drawn before a row's text; none when fully transparent.
  virtual moxui::drawbot::Color RowSwatch(long) const { return {0, 0, 0, 0}; }
  // Text drawn at a row's right end.
  virtual std::u16string RowDetail(long) const { return {}; }

  void DrawContent(moxui::drawbot::DrawContext& dc, moxcore::geom::RectF const& area) override;
  bool OnMouse(moxui::ui::MouseEvent const& event, moxcore::geom::PointF local) override;
  std::u16string HeaderNote() const override;

 private:
  void DoSaveStateData(moxcore::proplist::PropList* state) override;
  void DoLoadStateData(moxcore::proplist::PropList* state) override;
  long VisibleRows() const;

  long mSelection = -1;
  long mScroll = 0;
};

}  // namespace studio
