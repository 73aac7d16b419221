/*
 * Represents a folder by a UTF-16 path without trailing slashes. Child names are made safe file
 * names before joining, and folders are checked and created with POSIX calls on the converted
 * path. The configuration folder comes from a process-wide override, or, when none is set, from
 * XDG_CONFIG_HOME or HOME plus an application folder name. All three globals share one mutex, so
 * PrefDir sees a consistent override and folder name.
 */
#include "moxcore/filesupport/Dir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "moxcore/config/Error.h"
#include "moxcore/filesupport/FileUtils.h"
#include "moxcore/utility/TextConversion.h"

namespace moxcore::filesupport {

namespace {

std::mutex gPrefMutex;
std::u16string gPrefOverride;
std::u16string gAppFolder = u"moxworkspace";

std::u16string Join(std::u16string const& parent, std::u16string const& name) {
  // An empty parent yields the bare name, so a child of a default Dir is a relative path. A parent
  // of "/" gives "/x" rather than "//x".
  if (parent.empty()) return name;
  if (parent.back() == u'/') return parent + name;
  return parent + u'/' + name;
}

}  // namespace

// Trailing slashes are dropped but a lone "/" is kept, so "/a//" becomes "/a".
Dir::Dir(std::u16string fullPath) : mPath(std::move(fullPath)) {
  while (mPath.size() > 1 && mPath.back() == u'/') mPath.pop_back();
}

Dir::Dir(Dir const& parent, std::u16string const& name)
    : Dir(Join(parent.mPath, FileUtils::SafeFileName(name))) {}

Dir Dir::PrefDir() {
  std::lock_guard lock(gPrefMutex);
  if (!gPrefOverride.empty()) return Dir(gPrefOverride);
  std::u16string base;
  char const* xdg = std::getenv("XDG_CONFIG_HOME");
  // The XDG rules ignore a relative value.
  if (xdg && xdg[0] == '/') {
    base = PathToUTF16(xdg);
  } else {
    char const* home = std::getenv("HOME");
    // Without a usable HOME, the folder falls under /tmp/.config.
    base = PathToUTF16(home && home[0] ? home : "/tmp") + u"/.config";
  }
  return Dir(Join(base, gAppFolder));
}

void Dir::SetPrefDir(std::u16string fullPath) {
  std::lock_guard lock(gPrefMutex);
  gPrefOverride = std::move(fullPath);
}

void Dir::ResetPrefDir() {
  SetPrefDir({});
}

void Dir::SetApplicationFolderName(std::u16string name) {
  std::lock_guard lock(gPrefMutex);
  gAppFolder = std::move(name);
}

bool Dir::Exists() const {
  struct stat st;
  return !mPath.empty() && ::stat(PathFromUTF16(mPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void Dir::Create() const {
  std::string path = PathFromUTF16(mPath);
  auto fail = [&](int err) {
    config::ThrowErrorWithDetail(1, config::errors::kCannotCreateFolder, config::errors::kCoreDomain,
                                 config::errors::kCannotCreateFolderCode, path + ": " + std::strerror(err));
  };
  if (path.empty()) fail(ENOENT);
  // Create every missing folder from the top down.
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    // Each slash position and the end of the path mark a prefix: "/a/b" tries "/a" and then
    // "/a/b", and "a/b" tries "a" and then "a/b". Starting at 1 means the root alone is never
    // passed to mkdir.
    if (pos != path.size() && path[pos] != '/') continue;
    std::string part = path.substr(0, pos);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) fail(errno);
  }
  // EEXIST is also returned when a prefix is a regular file, so this final check reports that case
  // as ENOTDIR.
  if (!Exists()) fail(ENOTDIR);
}

}  // namespace moxcore::filesupport
