#include "moxcore/filesupport/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "moxcore/config/Error.h"
#include "moxcore/filesupport/WriteFileAtomically.h"
#include "moxcore/utility/TextConversion.h"

namespace moxcore::filesupport {

namespace {

// Keeps names well below the usual 255-byte limit of a file name, with room for the unique suffix.
constexpr size_t kMaxNameUnits = 120;

std::u16string InFolder(Dir const& folder, std::u16string const& name) {
  std::u16string path = folder.FullPath();
  if (!path.empty() && path.back() != u'/') path += u'/';
  return path + name;
}

}  // namespace

std::u16string FileUtils::SafeFileName(std::u16string const& name) {
  std::u16string safe;
  safe.reserve(name.size());
  for (char16_t c : name) {
    if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\')
      safe += u'_';
    else
      safe += c;
  }
  if (safe.size() > kMaxNameUnits) {
    size_t cut = kMaxNameUnits;
    if (safe[cut - 1] >= 0xD800 && safe[cut - 1] <= 0xDBFF) --cut;  // never split a surrogate pair
    safe.resize(cut);
  }
  if (safe.find_first_not_of(u'.') == std::u16string::npos) safe.insert(safe.begin(), u'_');
  return safe;
}

void FileUtils::BuildPathSpec(Dir const& folder, std::u16string const& name, std::u16string& path) {
  path = InFolder(folder, SafeFileName(name));
}

std::u16string FileUtils::UniqueFileName(Dir const& folder, std::u16string const& baseName,
                                         std::u16string const& extension) {
  std::u16string ext;
  for (char16_t c : extension)
    if (!(c < 0x20 || c == 0x7F || c == u'/' || c == u'\\')) ext += c;
  if (ext.size() > 16) ext.resize(16);
  if (!ext.empty() && ext[0] != u'.') ext.insert(ext.begin(), u'.');
  if (ext == u".") ext.clear();
  std::u16string base = baseName.empty() ? std::u16string(u"_") : SafeFileName(baseName);
  for (unsigned n = 1;; ++n) {
    std::u16string name = base;
    if (n > 1) name += u" " + AsciiToUTF16(std::to_string(n));
    name += ext;
    std::u16string path = InFolder(folder, name);
    struct stat st;
    if (::lstat(UTF16to8(path).c_str(), &st) == 0) continue;
    // Free, or the folder cannot be looked into (missing, not a folder, no permission): then creating
    // the file reports the real fault, and counting on would never end.
    return path;
  }
}

void FileUtils::ContainedFiles(std::u16string const& folder, std::vector<std::u16string>& paths) {
  paths.clear();
  std::string dir = UTF16to8(folder);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + '/';
  std::vector<std::string> found;
  while (dirent* e = ::readdir(d)) {
    std::string full = prefix + e->d_name;
    struct stat st;
    if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) found.push_back(std::move(full));
  }
  ::closedir(d);
  std::sort(found.begin(), found.end());
  for (auto const& f : found) paths.push_back(UTF8to16(f));
}

void FileUtils::ContainedFiles(Dir const& folder, std::vector<std::u16string>& paths) {
  ContainedFiles(folder.FullPath(), paths);
}

bool FileUtils::CreateNewFile(std::u16string const& path) {
  int fd = ::open(UTF16to8(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool FileUtils::RemoveFile(std::u16string const& path) {
  return ::unlink(UTF16to8(path).c_str()) == 0;
}

void FileUtils::Copy(std::u16string const& from, std::u16string const& to) {
  std::string src = UTF16to8(from);
  std::ifstream in(src, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  if (!in || in.bad()) {
    config::ThrowErrorWithDetail(1, config::errors::kCannotCopyFile, config::errors::kCoreDomain,
                                 config::errors::kCannotCopyFileCode, src + " to " + UTF16to8(to));
  }
  WriteFileAtomically(to, bytes.str());
}

bool FileUtils::FileExists(std::u16string const& path) {
  struct stat st;
  return ::stat(UTF16to8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::DirectoryExists(std::u16string const& path) {
  struct stat st;
  return ::stat(UTF16to8(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::RemoveReadOnlyAttribute(std::u16string const& path) {
  std::string p = UTF16to8(path);
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) return false;
  return ::chmod(p.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

}  // namespace moxcore::filesupport
