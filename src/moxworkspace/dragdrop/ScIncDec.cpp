/*
 * Lowers the counter the constructor raised; a null counter is left alone.
 */
#include "moxworkspace/dragdrop/ScIncDec.h"

namespace moxworkspace::workspace {

ScIncDec::~ScIncDec() {
  if (mCounter != nullptr) --*mCounter;
}

}  // namespace moxworkspace::workspace
