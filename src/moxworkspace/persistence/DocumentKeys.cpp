/*
 * Builds and recognises numbered property-list keys, each a prefix followed by a decimal index,
 * and collects the indices that have a sublist.
 */
#include "moxworkspace/persistence/DocumentKeys.h"

#include "moxcore/proplist/PropList.h"

namespace moxworkspace::workspace::dockeys {

std::string MakeNumberedKey(std::string_view prefix, std::size_t index) {
  std::string key(prefix);
  key += std::to_string(index);
  return key;
}

std::set<std::uint32_t> PresentNumberedRecords(moxcore::proplist::PropList const& list, std::string_view prefix,
                                               std::uint32_t count) {
  std::set<std::uint32_t> present;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    std::string const& key = list.KeyAt(i);
    // At most 10 digits after the prefix keeps the accumulated index within 64 bits.
    if (key.size() <= prefix.size() || key.size() > prefix.size() + 10 ||
        key.compare(0, prefix.size(), prefix) != 0) {
      continue;
    }
    std::uint64_t index = 0;
    bool digits = true;
    for (std::size_t c = prefix.size(); c < key.size() && digits; ++c) {
      digits = key[c] >= '0' && key[c] <= '9';
      index = index * 10 + static_cast<std::uint64_t>(key[c] - '0');
    }
    // Rebuilding the key rejects leading zeros, so "P07" is skipped although it parses to 7.
    // Indices of count or more are dropped as well.
    if (digits && index < count && MakeNumberedKey(prefix, index) == key && list.GetSubList(key) != nullptr) {
      present.insert(static_cast<std::uint32_t>(index));
    }
  }
  return present;
}

}  // namespace moxworkspace::workspace::dockeys
