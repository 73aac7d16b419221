#pragma once

#include <functional>

#include "moxui/controls/UI_Button.h"
#include "moxui/drawbot/FileImage.h"

namespace moxui::controls {

// A button that shows an image instead of a label. The image comes from a supply function asked
// with the button's state on every paint (so a host can show other art when down or disabled), or
// from a fixed image.
class UI_PictureButton : public UI_Button {
 public:
  // State flags passed to the supply function.
  static constexpr unsigned kStateDown = 1;
  static constexpr unsigned kStateHover = 2;
  static constexpr unsigned kStateDisabled = 4;
  static constexpr unsigned kStatePressed = 8;

  using ImageSupplyFunction = std::function<drawbot::FileImageP(unsigned state)>;

  explicit UI_PictureButton(drawbot::FileImageP image = nullptr);

  void SetImage(drawbot::FileImageP image);
  void SetImageSupplyFunction(ImageSupplyFunction f);
  // The current state flags and the image painted for them (null when there is none).
  unsigned GetState() const;
  drawbot::FileImageP GetCurrentImage() const;

  void UI_Draw(drawbot::DrawContext& dc) override;

 private:
  drawbot::FileImageP mImage;
  ImageSupplyFunction mSupply;
};

}  // namespace moxui::controls
