/*
 * Looks up control images by name through one resource manager and image cache, both built on the
 * first call; a configuration error from the lookup answers null.
 */
#include "moxui/controls/ControlImages.h"

#include "moxcore/config/Error.h"
#include "moxui/utility/DrawbotImageResourceCache.h"
#include "moxui/utility/OS_ResourceManager.h"

namespace moxui::controls {

drawbot::FileImageP ControlImages::Get(std::string const& name) {
  static utility::OS_ResourceManager resources;
  static utility::DrawbotImageResourceCache cache(resources, nullptr);
  try {
    return cache.FindImage(name);
  } catch (moxcore::config::Error const&) {
    return nullptr;
  }
}

}  // namespace moxui::controls
