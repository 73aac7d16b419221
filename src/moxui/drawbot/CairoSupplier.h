#pragma once

#include "moxui/drawbot/SupplierInterface.h"

namespace moxui::drawbot {

// The supplier over cairo image surfaces, used on screen and headless alike. Shader support can be
// switched off to exercise the flat-fill paths of views.
class CairoSupplier : public SupplierInterface {
 public:
  explicit CairoSupplier(bool supportsShaders = true) : mSupportsShaders(supportsShaders) {}

  std::unique_ptr<DrawContext> CreateDrawContext(Surface& surface) const override;
  FileImageP CreateImageFromPNG(unsigned char const* data, std::size_t size) const override;
  bool SupportsShaders() const override { return mSupportsShaders; }

 private:
  bool mSupportsShaders;
};

}  // namespace moxui::drawbot
