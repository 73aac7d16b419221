#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace moxcore::config {

// Turns localisation keys ("$$$/path/of/names=Default text") into the user's text. Without a loaded
// translation the default text after the first '=' is the answer; text that is not a key is returned as is.
class Localizer {
 public:
  static Localizer& Get();

  std::u16string Localize(std::string_view key) const;
  std::string LocalizeUTF8(std::string_view key) const;

  // Loads a translation table: UTF-8 lines "$$$/path=Translated text"; blank lines and lines starting
  // with '#' are ignored. Raises an error when the file cannot be read; returns the number of entries.
  size_t LoadTranslations(std::string const& path);
  void AddTranslation(std::string const& path, std::string const& text);
  void ClearTranslations();

  // The path part of a key ("$$$/a/b=Text" gives "$$$/a/b"); empty when the text is not a key.
  static std::string_view KeyPath(std::string_view key);
  static std::string_view DefaultText(std::string_view key);
  static bool IsKey(std::string_view text);

 private:
  mutable std::mutex mMutex;
  std::map<std::string, std::string, std::less<>> mTable;
};

}  // namespace moxcore::config
