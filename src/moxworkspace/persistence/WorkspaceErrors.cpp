/*
 * Raises workspace errors in domain 102 through the shared configuration error thrower.
 */
#include "moxworkspace/persistence/WorkspaceErrors.h"

#include "moxcore/config/Error.h"

namespace moxworkspace::workspace::errors {

void RaiseWorkspaceError(char const* key, long code) {
  moxcore::config::ThrowError(1, key, kWorkspaceDomain, code, true, {});
}

}  // namespace moxworkspace::workspace::errors
