#include "moxcore/filesupport/WriteFileAtomically.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <vector>

#include <cerrno>
#include <cstring>

#include "moxcore/config/Error.h"
#include "moxcore/utility/TextConversion.h"

namespace moxcore::filesupport {

namespace detail {
AtomicWriteFailpoint gAtomicWriteFailpoint = nullptr;
}

namespace {

[[noreturn]] void Fail(std::string const& path, std::string const& what, int err) {
  std::string detail = path + ": " + what;
  if (err) detail += std::string(" (") + std::strerror(err) + ")";
  config::ThrowErrorWithDetail(1, config::errors::kCannotWriteFile, config::errors::kCoreDomain,
                               config::errors::kCannotWriteFileCode, detail);
}

std::string FolderOf(std::string const& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Whether name is the temporary file of an atomic write of base: base + ".tmp-" + six letters or digits.
bool IsTempFileOf(std::string const& name, std::string const& base) {
  std::string const prefix = base + ".tmp-";
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

// Removes the temporary files of earlier writes of path whose writers died before their rename. A writer
// holds a lock on its temporary file from the moment it is made, so one that can be locked is abandoned.
void RemoveAbandonedTempFiles(std::string const& path) {
  std::string const folder = FolderOf(path);
  std::string const base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> abandoned;
  while (dirent* entry = ::readdir(dir)) {
    if (IsTempFileOf(entry->d_name, base)) abandoned.push_back(folder + "/" + entry->d_name);
  }
  ::closedir(dir);
  for (std::string const& temp : abandoned) {
    int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(temp.c_str());
    ::close(fd);
  }
}

}  // namespace

void WriteFileAtomically(std::string const& path, std::string_view bytes) {
  if (path.empty() || path.back() == '/') Fail(path, "not a file path", 0);
  RemoveAbandonedTempFiles(path);
  std::string temp = path + ".tmp-XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) Fail(path, "cannot create a temporary file beside it", errno);
  // Held until the file is closed (renamed or removed): the mark of a writer at work.
  ::flock(fd, LOCK_EX);

  auto abandon = [&](char const* what, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    Fail(path, what, err);
  };

  // Keep the permissions of the file being replaced; a new file gets the usual rw-r--r--.
  struct stat st;
  mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0) abandon("cannot set the permissions", errno);

  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      abandon("cannot write", errno);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) abandon("cannot flush to disk", errno);
  int fdToClose = fd;
  fd = -1;
  if (::close(fdToClose) != 0) abandon("cannot close", errno);
  if (detail::gAtomicWriteFailpoint && detail::gAtomicWriteFailpoint(temp, path))
    abandon("write interrupted before the file was replaced", 0);
  if (::rename(temp.c_str(), path.c_str()) != 0) abandon("cannot replace the file", errno);

  // Make the rename itself durable.
  int dirFd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

void WriteFileAtomically(std::u16string const& path, std::string_view bytes) {
  WriteFileAtomically(PathFromUTF16(path), bytes);
}

}  // namespace moxcore::filesupport
