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
#include "moxcore/filesupport/ReadRegularFile.h"
#include "moxcore/filesupport/WriteFileAtomically.h"
#include "moxcore/utility/TextConversion.h"

namespace moxcore::filesupport {

namespace {

// A file name may have 255 bytes; the atomic save adds its temporary suffix (".tmp-XXXXXX") to the name
// of the file it replaces, so names keep room for it.
constexpr size_t kMaxNameBytes = 255 - kAtomicTempSuffixBytes;
// Room UniqueFileName keeps for " <number>" before the extension.
constexpr size_t kCounterBytes = 8;

std::u16string InFolder(Dir const& folder, std::u16string const& name) {
  std::u16string path = folder.FullPath();
  if (!path.empty() && path.back() != u'/') path += u'/';
  return path + name;
}

// The bytes a name takes on disk (as PathFromUTF16 writes it) from position i on, one character at a time.
size_t CharacterBytes(std::u16string const& name, size_t i, size_t& units) {
  char16_t const c = name[i];
  units = 1;
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) {
    units = 2;
    return 4;
  }
  if (c >= 0xDC80 && c <= 0xDCFF) return 1;  // a byte of a path that is not UTF-8
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  return 3;
}

// name shortened to at most maxBytes bytes on disk, never inside a character.
std::u16string CutToBytes(std::u16string const& name, size_t maxBytes) {
  size_t bytes = 0;
  for (size_t i = 0; i < name.size();) {
    size_t units = 0;
    size_t const n = CharacterBytes(name, i, units);
    if (bytes + n > maxBytes) return name.substr(0, i);
    bytes += n;
    i += units;
  }
  return name;
}

std::u16string SafeName(std::u16string const& name, size_t maxBytes) {
  std::u16string safe;
  safe.reserve(name.size());
  for (char16_t c : name) {
    if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\')
      safe += u'_';
    else
      safe += c;
  }
  safe = CutToBytes(safe, maxBytes);
  if (safe.find_first_not_of(u'.') == std::u16string::npos) safe.insert(safe.begin(), u'_');
  return safe;
}

}  // namespace

std::u16string FileUtils::SafeFileName(std::u16string const& name) {
  return SafeName(name, kMaxNameBytes);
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
  std::u16string base = baseName.empty()
                            ? std::u16string(u"_")
                            : SafeName(baseName, kMaxNameBytes - kCounterBytes - PathFromUTF16(ext).size());
  for (unsigned n = 1;; ++n) {
    std::u16string name = base;
    if (n > 1) name += u" " + AsciiToUTF16(std::to_string(n));
    name += ext;
    std::u16string path = InFolder(folder, name);
    struct stat st;
    if (::lstat(PathFromUTF16(path).c_str(), &st) == 0) continue;
    // Free, or the folder cannot be looked into (missing, not a folder, no permission): then creating
    // the file reports the real fault, and counting on would never end.
    return path;
  }
}

void FileUtils::ContainedFiles(std::u16string const& folder, std::vector<std::u16string>& paths) {
  paths.clear();
  std::string dir = PathFromUTF16(folder);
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
  for (auto const& f : found) paths.push_back(PathToUTF16(f));
}

void FileUtils::ContainedFiles(Dir const& folder, std::vector<std::u16string>& paths) {
  ContainedFiles(folder.FullPath(), paths);
}

bool FileUtils::CreateNewFile(std::u16string const& path) {
  int fd = ::open(PathFromUTF16(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool FileUtils::RemoveFile(std::u16string const& path) {
  return ::unlink(PathFromUTF16(path).c_str()) == 0;
}

void FileUtils::Copy(std::u16string const& from, std::u16string const& to) {
  std::string src = PathFromUTF16(from);
  std::string bytes;
  ReadFileResult read = ReadRegularFile(src, bytes, bytes.max_size());
  if (!read.ok) {
    config::ThrowErrorWithDetail(1, config::errors::kCannotCopyFile, config::errors::kCoreDomain,
                                 config::errors::kCannotCopyFileCode,
                                 src + " to " + PathFromUTF16(to) + ": " + read.problem);
  }
  WriteFileAtomically(to, bytes);
}

bool FileUtils::FileExists(std::u16string const& path) {
  struct stat st;
  return ::stat(PathFromUTF16(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::DirectoryExists(std::u16string const& path) {
  struct stat st;
  return ::stat(PathFromUTF16(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::RemoveReadOnlyAttribute(std::u16string const& path) {
  std::string p = PathFromUTF16(path);
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) return false;
  return ::chmod(p.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

}  // namespace moxcore::filesupport
