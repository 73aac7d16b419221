#pragma once

#include <string>
#include <vector>

#include "moxcore/filesupport/Dir.h"

namespace moxcore::filesupport {

// Operations on files by full path.
struct FileUtils {
  // The full paths of the regular files directly inside folder, sorted; empty when it does not exist.
  static void ContainedFiles(Dir const& folder, std::vector<std::u16string>& paths);
  static void ContainedFiles(std::u16string const& folder, std::vector<std::u16string>& paths);

  // A full path inside folder, made of baseName and extension (".xml"), that no file there has yet:
  // "base.xml", else "base 2.xml", "base 3.xml", … Both parts are made safe as in BuildPathSpec.
  static std::u16string UniqueFileName(Dir const& folder, std::u16string const& baseName,
                                       std::u16string const& extension);

  // The full path of name inside folder. Whatever name holds, the path stays directly inside folder:
  // slashes, NUL and control characters become '_', names of only dots get a '_' in front, an empty
  // name becomes "_", and very long names are shortened.
  static void BuildPathSpec(Dir const& folder, std::u16string const& name, std::u16string& path);
  static std::u16string SafeFileName(std::u16string const& name);

  // Creates an empty file (emptying one that exists); false when it cannot.
  static bool CreateNewFile(std::u16string const& path);
  // False when there was no such file or it could not be removed.
  static bool RemoveFile(std::u16string const& path);
  // Copies the bytes of from to to, replacing to atomically; raises when it cannot.
  static void Copy(std::u16string const& from, std::u16string const& to);
  static bool FileExists(std::u16string const& path);
  static bool DirectoryExists(std::u16string const& path);
  // Makes the file writable by its owner; false when it cannot.
  static bool RemoveReadOnlyAttribute(std::u16string const& path);
};

}  // namespace moxcore::filesupport
