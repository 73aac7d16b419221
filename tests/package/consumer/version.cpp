// Links the docking library and prints its version.
#include <cstdio>

#include "moxcore/utility/TextConversion.h"
#include "moxworkspace/host/Version.h"

int main() {
  std::printf("moxworkspace %s\n", moxcore::UTF16to8(moxworkspace::config::GetVersionString()).c_str());
  return 0;
}
