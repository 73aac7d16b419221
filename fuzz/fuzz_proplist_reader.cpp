// libFuzzer target for the property-list reader: any input either reads, and then writes back to text
// that reads to the same list, or raises the library's error. Built by the "fuzz" preset; run with
// scripts/fuzz.sh.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "moxcore/config/Error.h"
#include "moxcore/proplist/PropList.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  moxcore::proplist::PropList list;
  try {
    moxcore::proplist::utils::ReadPropList(std::string_view(reinterpret_cast<char const*>(data), size), list);
  } catch (moxcore::config::Error const&) {
    if (!list.IsEmpty()) std::abort();
    return 0;
  }
  std::string text;
  list.OutputAsXMLFragment(text);
  moxcore::proplist::PropList back;
  moxcore::proplist::utils::ReadPropList(text, back);
  if (back != list) std::abort();
  return 0;
}
