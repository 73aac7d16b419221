#pragma once

#include <functional>
#include <string>

#include "moxui/controls/UI_InteractiveControlView.h"

namespace moxui::controls {

// A push button with a label. A click (press and release on the button), or Space or Return while
// it has keyboard focus, sends the button-changed message: SendButtonChangedMessage, which calls the
// owner's function with the modifier keys held. A toggle button flips its down state first.
class UI_Button : public UI_InteractiveControlView {
 public:
  using ChangedFunction = std::function<void(UI_Button&, unsigned modKeys)>;

  explicit UI_Button(std::u16string label = {});

  void SetLabel(std::u16string label);
  std::u16string const& GetLabel() const { return mLabel; }
  void SetChangedFunction(ChangedFunction f) { mChanged = std::move(f); }

  void SetToggle(bool toggle) { mToggle = toggle; }
  bool IsToggle() const { return mToggle; }
  void SetDown(bool down);
  bool IsDown() const { return mDown; }

  // Tells the owner that the button was operated.
  virtual void SendButtonChangedMessage(unsigned modKeys);

  void UI_Draw(drawbot::DrawContext& dc) override;
  bool UI_DoKeyboardEvent(ui::UI_Node* target, ui::KeyboardEvent const& event) override;
  bool UI_WantsKeyboardFocus() const override { return UI_IsEnabled(); }

 protected:
  void OnClick(ui::MouseEvent const& event) override;
  // Background and frame in the button's current state.
  void DrawFace(drawbot::DrawContext& dc) const;
  void Activate(unsigned modKeys);

 private:
  std::u16string mLabel;
  ChangedFunction mChanged;
  bool mToggle = false;
  bool mDown = false;
};

}  // namespace moxui::controls
