/*
 * Loads named PNG resources as images and shows cursors by id. The id last shown is kept in a
 * file-wide value, and each cursor is passed to a handler held in a function-local static.
 */
#include "moxui/utility/ResourceManager.h"

#include "moxcore/utility/TextConversion.h"

namespace moxui::utility {

namespace {
int gCurrentCursor = cursors::kDefault;
// As a function-local static, the handler is built on its first use, whatever order other files'
// statics start in.
ResourceManager::CursorHandler& Handler() {
  static ResourceManager::CursorHandler handler;
  return handler;
}
}  // namespace

drawbot::FileImageP ResourceManager::GetImage(std::string const& name) const {
  std::vector<unsigned char> bytes = GetResource(moxcore::UTF8to16(name), u"png");
  return drawbot::FileImage::FromPNG(bytes.data(), bytes.size());
}

void ResourceManager::SetCursor(int id) const {
  Cursor const& cursor = GetCursor(id);
  gCurrentCursor = id;
  if (Handler()) Handler()(cursor);
}

int ResourceManager::GetCurrentCursorID() {
  return gCurrentCursor;
}

void ResourceManager::SetCursorHandler(CursorHandler handler) {
  Handler() = std::move(handler);
}

}  // namespace moxui::utility
