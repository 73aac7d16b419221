/*
 * Keeps one process-wide table that maps key paths to translated text, with every access guarded
 * by a mutex. A lookup cuts the key down to its path and checks the table. When no entry exists,
 * it falls back to the default text after the '='. LoadTranslations reads a file line by line and
 * passes each valid line to AddTranslation, so loaded and added entries share the same keying.
 */
#include "moxcore/config/Localizer.h"

#include <fstream>

#include "moxcore/config/Error.h"
#include "moxcore/utility/TextConversion.h"

namespace moxcore::config {

Localizer& Localizer::Get() {
  // A function-local static is built on the first call, and the language makes that first
  // initialisation thread-safe.
  static Localizer instance;
  return instance;
}

bool Localizer::IsKey(std::string_view text) {
  // The text must be longer than the prefix, so "$$$/" on its own is not a key.
  return text.size() > 4 && text.substr(0, 4) == "$$$/";
}

std::string_view Localizer::KeyPath(std::string_view key) {
  if (!IsKey(key)) return {};
  // Without '=' find gives npos and the whole key is the path: "$$$/a/b" gives "$$$/a/b".
  return key.substr(0, key.find('='));
}

std::string_view Localizer::DefaultText(std::string_view key) {
  if (!IsKey(key)) return key;
  auto eq = key.find('=');
  // "$$$/a=Hi" gives "Hi"; a key with no '=' has no default and gives an empty string.
  if (eq == std::string_view::npos) return {};
  return key.substr(eq + 1);
}

std::string Localizer::LocalizeUTF8(std::string_view key) const {
  if (!IsKey(key)) return std::string(key);
  {
    // The lock covers only the table lookup; the fallback reads nothing shared. The std::less<>
    // comparator lets a string_view be looked up without building a string.
    std::lock_guard lock(mMutex);
    auto it = mTable.find(KeyPath(key));
    if (it != mTable.end()) return it->second;
  }
  return std::string(DefaultText(key));
}

std::u16string Localizer::Localize(std::string_view key) const {
  return UTF8to16(LocalizeUTF8(key));
}

void Localizer::AddTranslation(std::string const& path, std::string const& text) {
  std::lock_guard lock(mMutex);
  // "$$$/a=Text" and "$$$/a" land on the same entry "$$$/a"; a path that is not a key is stored
  // whole. A repeated path overwrites the earlier text.
  mTable[std::string(KeyPath(path).empty() ? std::string_view(path) : KeyPath(path))] = text;
}

void Localizer::ClearTranslations() {
  std::lock_guard lock(mMutex);
  mTable.clear();
}

size_t Localizer::LoadTranslations(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ThrowErrorWithDetail(1,
                         "$$$/moxcore/config/Error/CannotReadTranslations=Cannot read the translation table.",
                         errors::kCoreDomain, 21, path);
  }
  std::string line;
  size_t count = 0;
  while (std::getline(in, line)) {
    // Dropping a trailing CR makes CRLF files give the same text as LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto eq = line.find('=');
    // Lines without the "$$$/" prefix or without '=' are skipped and not counted. Duplicate paths
    // are still counted even though they overwrite.
    if (!IsKey(line) || eq == std::string::npos) continue;
    AddTranslation(line.substr(0, eq), line.substr(eq + 1));
    ++count;
  }
  return count;
}

}  // namespace moxcore::config
