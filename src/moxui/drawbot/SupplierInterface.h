#pragma once

#include <cstddef>
#include <memory>

#include "moxui/drawbot/DrawContext.h"
#include "moxui/drawbot/FileImage.h"

namespace moxui::drawbot {

class Surface;

// What a window draws through: it makes the draw context for the window's surface and decodes the
// images its views show. Windows and panels are handed one; the framework offers two shared ones.
class SupplierInterface {
 public:
  virtual ~SupplierInterface() = default;

  // A context drawing into surface, set up with this supplier's capabilities.
  virtual std::unique_ptr<DrawContext> CreateDrawContext(Surface& surface) const = 0;
  // Decodes PNG bytes (raises the image decoding error of FileImage for bad bytes).
  virtual FileImageP CreateImageFromPNG(unsigned char const* data, std::size_t size) const = 0;
  // Whether contexts of this supplier draw gradients (otherwise callers fall back to flat fills).
  virtual bool SupportsShaders() const = 0;
};

// The supplier that views use when their window names none.
SupplierInterface* GetDefaultDrawSupplier();
// The supplier of native windows.
SupplierInterface* GetOSDrawSupplier();

}  // namespace moxui::drawbot
