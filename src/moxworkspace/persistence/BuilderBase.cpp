/*
 * Defines the out-of-line virtual destructor of the layout element base.
 */
#include "moxworkspace/persistence/BuilderBase.h"

namespace moxworkspace::workspace {

BuilderBase::~BuilderBase() = default;

}  // namespace moxworkspace::workspace
