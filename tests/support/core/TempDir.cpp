/*
 * Makes a uniquely named folder under the system's temporary folder and removes it with everything
 * in it when the object goes away. The file also has helpers that read or write a whole file as
 * raw bytes.
 */
#include "support/core/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "moxcore/utility/TextConversion.h"

namespace moxtest {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "moxcore-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the pattern's own buffer, so after success `pattern` holds the
  // real path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  mPath = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner rights are added first so that a folder whose rights a test took away can still be
  // emptied. Errors go to `ec`, so the destructor never throws.
  std::filesystem::permissions(mPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ec);
  std::filesystem::remove_all(mPath, ec);
}

std::u16string TempDir::Path16() const {
  return moxcore::UTF8to16(mPath);
}

std::vector<std::string> TempDir::Entries() const {
  std::vector<std::string> names;
  for (auto const& e : std::filesystem::directory_iterator(mPath))
    names.push_back(e.path().filename().string());
  // directory_iterator gives no set order, so the names are sorted.
  std::sort(names.begin(), names.end());
  return names;
}

// A file that cannot be opened yields an empty string.
std::string ReadFileBytes(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFileBytes(std::string const& path, std::string const& bytes) {
  // trunc replaces any earlier contents.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace moxtest
