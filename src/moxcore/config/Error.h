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
inline constexpr char kNonInvertableMatrix[] =
    "$$$/moxcore/geom/matrix/Error/NonInvertableMatrix=Matrix cannot be inverted.";
inline constexpr long kNonInvertableMatrixCode = 20;
// 21: a translation table cannot be read (Localizer::LoadTranslations).
inline constexpr long kCannotReadTranslationsCode = 21;

// Property-list text and files. Every message is followed by where the fault lies.
inline constexpr char kMalformedXML[] =
    "$$$/moxcore/proplist/Error/MalformedXML=The property list is not well-formed XML.";
inline constexpr long kMalformedXMLCode = 30;
inline constexpr char kNotAPropList[] =
    "$$$/moxcore/proplist/Error/NotAPropList=The text is not a property list.";
inline constexpr long kNotAPropListCode = 31;
inline constexpr char kUnknownElement[] =
    "$$$/moxcore/proplist/Error/UnknownElement=The property list holds an element of unknown form.";
inline constexpr long kUnknownElementCode = 32;
inline constexpr char kBadValue[] = "$$$/moxcore/proplist/Error/BadValue=A property list value is malformed.";
inline constexpr long kBadValueCode = 33;
inline constexpr char kTooDeep[] =
    "$$$/moxcore/proplist/Error/TooDeep=The property list is nested too deeply.";
inline constexpr long kTooDeepCode = 34;
inline constexpr char kDuplicateKey[] =
    "$$$/moxcore/proplist/Error/DuplicateKey=A key appears twice in one property list.";
inline constexpr long kDuplicateKeyCode = 35;
inline constexpr char kMissingKey[] =
    "$$$/moxcore/proplist/Error/MissingKey=A property list entry has no key.";
inline constexpr long kMissingKeyCode = 36;
inline constexpr char kUnsupportedVersion[] =
    "$$$/moxcore/proplist/Error/UnsupportedVersion=The property list was written by a newer version.";
inline constexpr long kUnsupportedVersionCode = 37;

// Files and folders.
inline constexpr char kCannotReadFile[] =
    "$$$/moxcore/filesupport/Error/CannotReadFile=The file cannot be read.";
inline constexpr long kCannotReadFileCode = 40;
inline constexpr char kCannotWriteFile[] =
    "$$$/moxcore/filesupport/Error/CannotWriteFile=The file cannot be written; the previous file is "
    "unchanged.";
inline constexpr long kCannotWriteFileCode = 41;
inline constexpr char kCannotCreateFolder[] =
    "$$$/moxcore/filesupport/Error/CannotCreateFolder=The folder cannot be created.";
inline constexpr long kCannotCreateFolderCode = 42;
inline constexpr char kCannotCopyFile[] =
    "$$$/moxcore/filesupport/Error/CannotCopyFile=The file cannot be copied.";
inline constexpr long kCannotCopyFileCode = 43;
}  // namespace errors

}  // namespace moxcore::config
