#pragma once

#include <cstddef>
#include <string>

namespace moxcore::filesupport {

// What reading a whole file came to.
struct ReadFileResult {
  bool ok = false;
  bool missing = false;  // there is nothing at the path
  std::string problem;   // why it was not read, for a message
};

// Reads the whole of a regular file into bytes. Anything else at the path (a folder, a FIFO, a device such
// as /dev/zero) is refused without waiting on it, and so is a file of more than maxBytes, however much it
// claims or grows while it is read; bytes is then left empty.
ReadFileResult ReadRegularFile(std::string const& path, std::string& bytes, std::size_t maxBytes);

}  // namespace moxcore::filesupport
