/*
 * Draws a button whose face is an image. Each paint asks an optional supply function for art that
 * matches the current state flags, and falls back to the fixed image when the function gives none.
 * The base class's button face appears only while the button is down, pressed, or hovered while
 * enabled.
 */
#include "moxui/controls/UI_PictureButton.h"

#include <algorithm>
#include <cmath>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/ui/Theme.h"

namespace moxui::controls {

UI_PictureButton::UI_PictureButton(drawbot::FileImageP image) : mImage(std::move(image)) {
  UI_SetNodeID("UI_PictureButton");
}

void UI_PictureButton::SetImage(drawbot::FileImageP image) {
  mImage = std::move(image);
  UI_Invalidate();
}

void UI_PictureButton::SetImageSupplyFunction(ImageSupplyFunction f) {
  mSupply = std::move(f);
  UI_Invalidate();
}

// The flags combine bitwise: a hovered button that is held down yields kStateDown | kStateHover =
// 3.
unsigned UI_PictureButton::GetState() const {
  unsigned state = 0;
  if (IsDown()) state |= kStateDown;
  if (IsHovered()) state |= kStateHover;
  if (!UI_IsEnabled()) state |= kStateDisabled;
  if (IsPressed()) state |= kStatePressed;
  return state;
}

drawbot::FileImageP UI_PictureButton::GetCurrentImage() const {
  // If the supply function answers null for a state, the fixed image is shown instead.
  if (mSupply) {
    if (drawbot::FileImageP supplied = mSupply(GetState())) return supplied;
  }
  return mImage;
}

void UI_PictureButton::UI_Draw(drawbot::DrawContext& dc) {
  if (IsDown() || IsPressed() || (IsHovered() && UI_IsEnabled())) DrawFace(dc);
  drawbot::FileImageP image = GetCurrentImage();
  if (!image || image->Width() <= 0 || image->Height() <= 0) return;
  // Centred at its own size; shrunk (keeping its proportions) when the button is smaller.
  float scale = std::min({1.0f, mRect.width / image->Width(), mRect.height / image->Height()});
  float w = image->Width() * scale, h = image->Height() * scale;
  // Example: a 32 by 32 image in a 24 by 40 button gets scale 0.75, so it is drawn 24 by 24 at (0,
  // 8).
  moxcore::geom::RectF dest(std::floor((mRect.width - w) / 2), std::floor((mRect.height - h) / 2), w, h);
  dc.DrawImage(*image, dest, UI_IsEnabled() ? 1.0 : 0.4);
}

}  // namespace moxui::controls
