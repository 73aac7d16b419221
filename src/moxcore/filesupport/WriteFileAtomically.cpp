#include "moxcore/filesupport/WriteFileAtomically.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

void WriteFileAtomically(std::string const& path, std::string_view bytes) {
  if (path.empty() || path.back() == '/') Fail(path, "not a file path", 0);
  std::string temp = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) Fail(path, "cannot create a temporary file beside it", errno);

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
  WriteFileAtomically(UTF16to8(path), bytes);
}

}  // namespace moxcore::filesupport
