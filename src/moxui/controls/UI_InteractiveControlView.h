#pragma once

#include <string>

#include "moxui/ui/UI_SubView.h"

namespace moxui::controls {

// The base of controls the user operates: it tracks whether the pointer is over the control and
// whether a left press that began on it is still held, and keeps the control's tooltip. Derived
// controls act on OnClick (a press and release both on the control) or on the press itself.
class UI_InteractiveControlView : public ui::UI_SubView {
 public:
  UI_InteractiveControlView();

  bool IsHovered() const { return mHovered; }
  bool IsPressed() const { return mPressed; }

  void SetToolTip(std::u16string text, long width = 0);
  std::u16string const& GetToolTip() const { return mToolTip; }
  long GetToolTipWidth() const { return mToolTipWidth; }

  bool UI_DoMouseEvent(ui::UI_Node* target, ui::MouseEvent const& event) override;
  void UI_Enable(bool enable) override;

 protected:
  // A left press on the enabled control; answer true to track it until the release.
  virtual bool OnPress(ui::MouseEvent const& event);
  // The release of a tracked press over the control.
  virtual void OnClick(ui::MouseEvent const& event);
  // Any other mouse event (right button, wheel); answer whether it was handled.
  virtual bool OnOtherMouseEvent(ui::MouseEvent const& event);
  bool ContainsLocal(moxcore::geom::PointF const& p) const;

 private:
  bool mHovered = false;
  bool mPressed = false;
  std::u16string mToolTip;
  long mToolTipWidth = 0;
};

}  // namespace moxui::controls
