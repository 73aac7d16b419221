#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <string>

#include "moxcore/filesupport/Dir.h"

namespace moxcore::filesupport {

// A file named by its full path.
class File {
 public:
  File() = default;
  explicit File(std::u16string fullPath);
  // The file name inside dir; name is made one safe path component as in Dir(parent, name).
  File(Dir const& dir, std::u16string const& name);

  std::u16string const& FullPath() const { return mPath; }
  // The last path component, extension included.
  std::u16string GetName() const;
  // The text after the last dot of the name (with the dot when withDot); empty when there is none.
  std::u16string GetExtension(bool withDot) const;
  bool Exists() const;
  // The last modification time (UTC, to the microsecond); not_a_date_time when the file is missing.
  boost::posix_time::ptime Modified() const;

 private:
  std::u16string mPath;
};

}  // namespace moxcore::filesupport
