#pragma once

#include <cstddef>
#include <string_view>

namespace moxui::resources {

// The library's PNG images, compiled into the binary from the resources folder; name is the file
// name without its extension. Answers false for an unknown name.
bool FindEmbedded(std::string_view name, const unsigned char** data, std::size_t* size);

}  // namespace moxui::resources
