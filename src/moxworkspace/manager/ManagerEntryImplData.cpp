/*
 * Builds a file-stored workspace entry by moving its path and localisation key in; destruction is
 * default.
 */
#include "moxworkspace/manager/ManagerEntryImplData.h"

namespace moxworkspace::workspace {

ManagerEntryImplData::ManagerEntryImplData(std::u16string path, std::u16string key)
    : mPath(std::move(path)), mKey(std::move(key)) {}

ManagerEntryImplData::~ManagerEntryImplData() = default;

}  // namespace moxworkspace::workspace
