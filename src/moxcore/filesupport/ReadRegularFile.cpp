/*
 * Reads a whole file through one non-blocking descriptor. It checks the type and size with fstat
 * on that same descriptor before reading in 64 KiB chunks. Every failure after open goes through
 * refuse, which closes the descriptor, empties bytes and returns the message; only a failed open
 * can set missing.
 */
#include "moxcore/filesupport/ReadRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace moxcore::filesupport {

ReadFileResult ReadRegularFile(std::string const& path, std::string& bytes, std::size_t maxBytes) {
  bytes.clear();
  ReadFileResult result;
  // Not blocking: opening a FIFO for reading would otherwise wait for a writer forever.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // Only ENOENT counts as missing; a permission error leaves missing false and just carries its
    // message.
    result.missing = errno == ENOENT;
    result.problem = std::strerror(errno);
    return result;
  }
  auto refuse = [&](std::string problem) {
    ::close(fd);
    bytes.clear();
    result.problem = std::move(problem);
    return result;
  };
  struct stat st;
  if (::fstat(fd, &st) != 0) return refuse(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
  auto const tooLarge = [&] {
    return "larger than the " + std::to_string(maxBytes) + " bytes a file may have here";
  };
  // The size fstat reports is checked before any memory is reserved.
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return refuse(tooLarge());
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return refuse(std::strerror(errno));
    }
    if (n == 0) break;
    // The running total is checked again on each chunk, because a file can grow while it is read
    // or report less than it holds.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) return refuse(tooLarge());
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  result.ok = true;
  return result;
}

}  // namespace moxcore::filesupport
