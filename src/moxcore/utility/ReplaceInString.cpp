/*
 * Substitutes single-digit "@n" placeholders in UTF-16 text; the one- and two-value forms build a
 * vector and call the general form.
 */
#include "moxcore/utility/ReplaceInString.h"

namespace moxcore::utility {

std::u16string ReplaceInString(std::u16string const& format, std::vector<std::u16string> const& values) {
  std::u16string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    // Only one digit is read, so "@12" becomes value 1 followed by "2".
    if (format[i] == u'@' && i + 1 < format.size() && format[i + 1] >= u'0' && format[i + 1] <= u'9') {
      size_t n = static_cast<size_t>(format[i + 1] - u'0');
      // With no value for n, the '@' is copied and the digit is copied on the next pass, so "@5"
      // with two values stays "@5".
      if (n < values.size()) {
        out += values[n];
        // Skips the digit just consumed; with {"3","5"}, "@0 of @1" becomes "3 of 5".
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

std::u16string ReplaceInString(std::u16string const& format, std::u16string const& v0) {
  return ReplaceInString(format, std::vector<std::u16string>{v0});
}

std::u16string ReplaceInString(std::u16string const& format, std::u16string const& v0,
                               std::u16string const& v1) {
  return ReplaceInString(format, std::vector<std::u16string>{v0, v1});
}

}  // namespace moxcore::utility
