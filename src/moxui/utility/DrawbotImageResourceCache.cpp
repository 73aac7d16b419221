/*
 * Decodes PNG resources into images on first request and keeps them in a map by name, so later
 * requests for that name answer the stored image. FindImage checks the map, then the resource
 * manager, before handing over to GetImage.
 */
#include "moxui/utility/DrawbotImageResourceCache.h"

#include "moxcore/utility/TextConversion.h"
#include "moxui/drawbot/SupplierInterface.h"
#include "moxui/utility/ResourceManager.h"

namespace moxui::utility {

// A null supplier falls back to the default draw supplier.
DrawbotImageResourceCache::DrawbotImageResourceCache(ResourceManager const& resources,
                                                     drawbot::SupplierInterface const* supplier)
    : mResources(resources), mSupplier(supplier ? supplier : drawbot::GetDefaultDrawSupplier()) {}

drawbot::FileImageP const& DrawbotImageResourceCache::GetImage(std::string const& name) const {
  auto it = mImages.find(name);
  if (it != mImages.end()) return it->second;
  std::vector<unsigned char> bytes = mResources.GetResource(moxcore::UTF8to16(name), u"png");
  drawbot::FileImageP image = mSupplier->CreateImageFromPNG(bytes.data(), bytes.size());
  // The returned reference points into the map and stays valid until Clear erases the entries.
  return mImages.emplace(name, std::move(image)).first->second;
}

drawbot::FileImageP DrawbotImageResourceCache::FindImage(std::string const& name) const {
  if (!mImages.count(name) && !mResources.HasResource(moxcore::UTF8to16(name), u"png")) return nullptr;
  return GetImage(name);
}

}  // namespace moxui::utility
