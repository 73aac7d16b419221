#pragma once

#include <exception>
#include <string>
#include <vector>

namespace moxcore::config {

// The error object every layer raises: the localisation key it was raised with, its domain and code,
// and the message already translated and filled in.
class Error : public std::exception {
 public:
  Error(int level, std::string key, long domain, long code, std::u16string message);

  int Level() const noexcept { return mLevel; }
  std::string const& Key() const noexcept { return mKey; }
  long Domain() const noexcept { return mDomain; }
  long Code() const noexcept { return mCode; }
  std::u16string const& Message() const noexcept { return mMessage; }
  // The message as UTF-8.
  char const* what() const noexcept override { return mWhat.c_str(); }

 private:
  int mLevel;
  std::string mKey;
  long mDomain;
  long mCode;
  std::u16string mMessage;
  std::string mWhat;
};

// Raises an Error: the key is translated by the localiser and "@0".."@9" are replaced by the values.
// The flag is kept for callers that pass it; every error is reported the same way.
[[noreturn]] void ThrowError(int level, std::string const& key, long domain, long code, bool flag = true,
                             std::vector<std::u16string> const& replacements = {});

// Same, with a detail appended to the message (for example where in a file the fault lies).
[[noreturn]] void ThrowErrorWithDetail(int level, std::string const& key, long domain, long code,
                                       std::string const& detail);

// Error identities raised by the core services themselves (domain 101).
namespace errors {
inline constexpr long kCoreDomain = 101;
inline constexpr char kNonInvertableMatrix[] = "$$$/moxcore/geom/matrix/Error/NonInvertableMatrix=Matrix cannot be inverted.";
inline constexpr long kNonInvertableMatrixCode = 20;
}  // namespace errors

}  // namespace moxcore::config
