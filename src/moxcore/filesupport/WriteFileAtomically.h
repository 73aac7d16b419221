#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace moxcore::filesupport {

// Replaces the file at path by bytes so that readers see either the old file or the whole new one: the
// bytes go to a temporary file in the same folder, which is flushed to disk and then renamed over the
// old file. Any failure removes the temporary file, leaves the old file as it was and raises an error.
void WriteFileAtomically(std::string const& path, std::string_view bytes);
void WriteFileAtomically(std::u16string const& path, std::string_view bytes);

// The temporary file is named after the file it replaces plus ".tmp-" and six characters. Those left by a
// writer that was killed before its rename are removed by the next write of the same file; a temporary
// file whose writer is still at work (it holds a lock on it) is left alone.
inline constexpr std::size_t kAtomicTempSuffixBytes = 11;

namespace detail {
// Test hook called after the temporary file is written and synced, just before the rename. When it
// answers true the write fails there, as a crash or full disk would.
using AtomicWriteFailpoint = bool (*)(std::string const& tempPath, std::string const& finalPath);
extern AtomicWriteFailpoint gAtomicWriteFailpoint;
}  // namespace detail

}  // namespace moxcore::filesupport
