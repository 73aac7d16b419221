#pragma once

#include <string>
#include <vector>

namespace moxcore::utility {

// Replaces "@0" to "@9" by the matching value in one pass: replaced text is never scanned again, and a
// placeholder without a value is left as it stands.
std::u16string ReplaceInString(std::u16string const& format, std::vector<std::u16string> const& values);
std::u16string ReplaceInString(std::u16string const& format, std::u16string const& v0);
std::u16string ReplaceInString(std::u16string const& format, std::u16string const& v0,
                               std::u16string const& v1);

}  // namespace moxcore::utility
