#pragma once

#include <string>
#include <vector>

#include "moxworkspace/model/TabCreator.h"
#include "moxworkspace/model/TabPanel.h"

// A panel with its own drawing, state, snap sizes and close behaviour: a strip on which the user sets
// markers by clicking. The markers are its state in a saved workspace; its preferred width and height
// are snap sizes for the lines around its group; a pinned panel offers no close box or close command.
class MarkerPanel : public moxworkspace::workspace::TabPanel {
 public:
  static constexpr char kType[] = "markers";

  MarkerPanel(moxworkspace::workspace::Workspace* workspace,
              moxworkspace::workspace::WorkspaceFrameBase* frame);

  // Marker positions as fractions (0 to 1) of the panel's width, in the order they were set.
  std::vector<float> const& Markers() const { return mMarkers; }
  void AddMarker(float fraction);
  bool IsPinned() const { return mPinned; }
  void SetPinned(bool pinned);

  // Drawing: the panel draws itself with the framework's drawing context.
  bool UI_SupportsDrawbot() const override { return true; }
  void UI_Draw(moxui::drawbot::DrawContext& dc) override;
  // Input: a click sets a marker; a right click pins or unpins the panel.
  bool UI_DoMouseEvent(moxui::ui::UI_Node* node, moxui::ui::MouseEvent const& event) override;
  // Closing: the group offers the close box and the Close Panel command only when this answers true.
  bool AllowClose() const override { return !mPinned; }

  // The preferred sizes, in unscaled pixels: a line dragged near them snaps to them.
  static constexpr long kPreferredWidth = 320;
  static constexpr long kPreferredHeight = 180;

 private:
  void DoGetSnapSizes(std::vector<moxcore::geom::PointT<long>>& sizes) const override;
  // State keys: "Markers" (thousandths of the width) and "Pinned".
  void DoSaveStateData(moxcore::proplist::PropList* state) override;
  void DoLoadStateData(moxcore::proplist::PropList* state) override;

  std::vector<float> mMarkers;
  bool mPinned = false;
};

// Closing a marker panel discards it, but the workspace keeps its state: opened again (for example by
// moxworkspace::workspaceutils from a Window menu) it shows the same markers.
class MarkerCreator : public moxworkspace::workspace::TabCreator {
 public:
  MarkerCreator() : moxworkspace::workspace::TabCreator(MarkerPanel::kType) {}
  moxworkspace::workspace::TabPanel* CreateTabPanel(
      moxworkspace::workspace::Workspace* w, moxworkspace::workspace::WorkspaceFrameBase* f) const override {
    return new MarkerPanel(w, f);
  }
  bool ObliteratesWhenClosed() const override { return true; }
  bool SavesStateWhenObliterated() const override { return true; }
};
