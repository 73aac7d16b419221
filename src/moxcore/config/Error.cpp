/*
 * Builds and raises the core Error type. The constructor keeps the key, domain, code and finished
 * message, and it also stores a UTF-8 copy for what(). Both throw helpers first translate the key
 * through the shared Localizer. One of them then fills in placeholders and the other appends a
 * detail.
 */
#include "moxcore/config/Error.h"

#include "moxcore/config/Localizer.h"
#include "moxcore/utility/ReplaceInString.h"
#include "moxcore/utility/TextConversion.h"

namespace moxcore::config {

Error::Error(int level, std::string key, long domain, long code, std::u16string message)
    : mLevel(level), mKey(std::move(key)), mDomain(domain), mCode(code), mMessage(std::move(message)) {
  // The UTF-8 copy is a member, so the pointer returned by what() stays valid for as long as the
  // Error lives.
  mWhat = UTF16to8(mMessage);
}

void ThrowError(int level, std::string const& key, long domain, long code, bool /*flag*/,
                std::vector<std::u16string> const& replacements) {
  std::u16string message = Localizer::Get().Localize(key);
  // With no replacements the translated text is thrown exactly as the localiser returned it.
  if (!replacements.empty()) message = utility::ReplaceInString(message, replacements);
  throw Error(level, key, domain, code, std::move(message));
}

void ThrowErrorWithDetail(int level, std::string const& key, long domain, long code,
                          std::string const& detail) {
  std::u16string message = Localizer::Get().Localize(key);
  // The detail is joined with a single space; an empty detail adds nothing.
  if (!detail.empty()) message += u" " + UTF8to16(detail);
  throw Error(level, key, domain, code, std::move(message));
}

}  // namespace moxcore::config
