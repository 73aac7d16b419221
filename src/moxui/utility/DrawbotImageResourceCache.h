#pragma once

#include <map>
#include <string>

#include "moxui/drawbot/FileImage.h"

namespace moxui::drawbot {
class SupplierInterface;
}

namespace moxui::utility {

class ResourceManager;

// Decoded PNG resources by name, so that views drawing the same icon decode it once.
class DrawbotImageResourceCache {
 public:
  DrawbotImageResourceCache(ResourceManager const& resources, drawbot::SupplierInterface const* supplier);

  // The image of that name; raises the resource error (105, 20) when there is none.
  drawbot::FileImageP const& GetImage(std::string const& name) const;
  // The image, or null when there is none (for optional variants such as "_D" icons).
  drawbot::FileImageP FindImage(std::string const& name) const;
  void Clear() { mImages.clear(); }

 private:
  ResourceManager const& mResources;
  drawbot::SupplierInterface const* mSupplier;
  mutable std::map<std::string, drawbot::FileImageP> mImages;
};

}  // namespace moxui::utility
