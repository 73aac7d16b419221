#include "moxworkspace/persistence/DocumentKeys.h"

namespace moxworkspace::workspace::dockeys {

std::string MakeNumberedKey(std::string_view prefix, std::size_t index) {
  std::string key(prefix);
  key += std::to_string(index);
  return key;
}

}  // namespace moxworkspace::workspace::dockeys
