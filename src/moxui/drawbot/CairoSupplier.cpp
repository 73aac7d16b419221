/*
 * Makes cairo draw contexts over a surface, passing on the shader setting, and reads PNG data into
 * images through FileImage.
 */
#include "moxui/drawbot/CairoSupplier.h"

#include "moxui/drawbot/Surface.h"

namespace moxui::drawbot {

std::unique_ptr<DrawContext> CairoSupplier::CreateDrawContext(Surface& surface) const {
  auto context = std::make_unique<DrawContext>(surface);
  context->SetSupportsShaders(mSupportsShaders);
  return context;
}

FileImageP CairoSupplier::CreateImageFromPNG(unsigned char const* data, std::size_t size) const {
  return FileImage::FromPNG(data, size);
}

}  // namespace moxui::drawbot
