/*
 * Names a file by a UTF-16 path. Its name and extension are found by searching the string for the
 * last slash and the last dot, and its existence and modification time come from stat on the
 * converted path.
 */
#include "moxcore/filesupport/File.h"

#include <sys/stat.h>

#include <boost/date_time/posix_time/conversion.hpp>

#include "moxcore/filesupport/FileUtils.h"
#include "moxcore/utility/TextConversion.h"

namespace moxcore::filesupport {

File::File(std::u16string fullPath) : mPath(std::move(fullPath)) {}

File::File(Dir const& dir, std::u16string const& name) {
  mPath = dir.FullPath();
  // A slash is added only when the folder path is non-empty and lacks one, so a default Dir gives
  // a bare relative name.
  if (!mPath.empty() && mPath.back() != u'/') mPath += u'/';
  mPath += FileUtils::SafeFileName(name);
}

std::u16string File::GetName() const {
  auto slash = mPath.rfind(u'/');
  return slash == std::u16string::npos ? mPath : mPath.substr(slash + 1);
}

std::u16string File::GetExtension(bool withDot) const {
  std::u16string name = GetName();
  auto dot = name.rfind(u'.');
  // A dot at the start of the name marks no extension, so ".profile" gives empty text, while
  // "a.tar.gz" gives "gz", or ".gz" with withDot.
  if (dot == std::u16string::npos || dot == 0) return {};
  return name.substr(withDot ? dot : dot + 1);
}

bool File::Exists() const {
  struct stat st;
  return ::stat(PathFromUTF16(mPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

boost::posix_time::ptime File::Modified() const {
  struct stat st;
  if (::stat(PathFromUTF16(mPath).c_str(), &st) != 0) return boost::posix_time::ptime();
  // The nanosecond field is truncated to whole microseconds, so 1999 ns adds 1 µs.
  return boost::posix_time::from_time_t(st.st_mtim.tv_sec) +
         boost::posix_time::microseconds(st.st_mtim.tv_nsec / 1000);
}

}  // namespace moxcore::filesupport
