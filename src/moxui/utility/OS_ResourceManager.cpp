/*
 * Looks up resource bytes by name and type in three places in turn: bytes added in memory, a file
 * in the folder, then PNG images compiled into the binary. Cursors are built from their PNG image
 * and a hot spot from a fixed table, then cached per id until a PNG is added.
 */
#include "moxui/utility/OS_ResourceManager.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "moxcore/config/Error.h"
#include "moxcore/utility/TextConversion.h"
#include "moxui/utility/EmbeddedResources.h"

namespace moxui::utility {

namespace {

// One row per known cursor: its id, the image resource name and its hot spot coordinates.
struct CursorEntry {
  int id;
  char const* name;
  long hotX, hotY;
};
constexpr CursorEntry kCursors[] = {
    {cursors::kDefault, "cursor_default", 2, 2},
    {cursors::kVerticalSplit, "cursor_split_vertical", 12, 12},
    {cursors::kHorizontalSplit, "cursor_split_horizontal", 12, 12},
    {cursors::kCrossSplit, "cursor_split_cross", 12, 12},
    {cursors::kTabDrag, "cursor_tab_drag", 2, 2},
    {cursors::kGroupDrag, "cursor_group_drag", 2, 2},
};

// Marked noreturn: callers rely on it to leave the function, as GetCursor does after an unknown
// id.
[[noreturn]] void Unavailable() {
  moxcore::config::ThrowError(1, kUnableToAccessResource, kResourceDomain, kUnableToAccessResourceCode);
}

// Resource names become file names: only plain names are accepted, so that a name can never
// reach outside the folder.
bool IsPlainName(std::string const& s) {
  if (s.empty() || s == "." || s == "..") return false;
  // The allowed characters include no path separator, so "a/b" or "c:x" fails; a dot inside a name
  // such as "a..b" is harmless without one. The cast to unsigned char keeps isalnum defined for
  // bytes above 127.
  return std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ' ';
  });
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

OS_ResourceManager::OS_ResourceManager(std::string folder) : mFolder(std::move(folder)) {}

bool OS_ResourceManager::Find(std::u16string const& name, std::u16string const& type,
                              std::vector<unsigned char>* out) const {
  auto added = mAdded.find({name, type});
  if (added != mAdded.end()) {
    if (out) *out = added->second;
    return true;
  }
  std::string n = moxcore::UTF16to8(name);
  // Only the type is lowered, so u"PNG" and u"png" both read "<name>.png" while the name keeps its
  // case; the in-memory map compares both exactly.
  std::string t = Lower(moxcore::UTF16to8(type));
  if (!mFolder.empty() && IsPlainName(n) && IsPlainName(t)) {
    std::ifstream in(mFolder + "/" + n + "." + t, std::ios::binary);
    if (in) {
      // A null out turns the lookup into an existence test that reads nothing.
      if (out) out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      return true;
    }
  }
  // Compiled resources are only PNG images, looked up by name alone.
  if (t == "png") {
    unsigned char const* data = nullptr;
    std::size_t size = 0;
    if (resources::FindEmbedded(n, &data, &size)) {
      if (out) out->assign(data, data + size);
      return true;
    }
  }
  return false;
}

std::vector<unsigned char> OS_ResourceManager::GetResource(std::u16string const& name,
                                                           std::u16string const& type) const {
  std::vector<unsigned char> bytes;
  if (!Find(name, type, &bytes)) Unavailable();
  return bytes;
}

bool OS_ResourceManager::HasResource(std::u16string const& name, std::u16string const& type) const {
  return Find(name, type, nullptr);
}

Cursor const& OS_ResourceManager::GetCursor(int id) const {
  // The mutable map lets a const lookup build each cursor once.
  auto cached = mCursors.find(id);
  if (cached != mCursors.end()) return cached->second;
  std::string name = CursorResourceName(id);
  if (name.empty()) Unavailable();
  Cursor cursor;
  cursor.id = id;
  try {
    cursor.image = GetImage(name);
  } catch (moxcore::config::Error const&) {
    Unavailable();  // a damaged image is as unusable as a missing one
  }
  // The id already matched a row to get its name, so this sets that row's hot spot.
  for (CursorEntry const& e : kCursors) {
    if (e.id == id) cursor.hotSpot = {e.hotX, e.hotY};
  }
  return mCursors.emplace(id, std::move(cursor)).first->second;
}

void OS_ResourceManager::AddResource(std::u16string const& name, std::u16string const& type,
                                     std::vector<unsigned char> bytes) {
  mAdded[{name, type}] = std::move(bytes);
  // Only the exact type u"png" drops the cursor cache, so the next GetCursor rebuilds from the new
  // image.
  if (type == u"png") mCursors.clear();
}

std::string OS_ResourceManager::CursorResourceName(int id) {
  for (CursorEntry const& e : kCursors) {
    if (e.id == id) return e.name;
  }
  return {};
}

}  // namespace moxui::utility
