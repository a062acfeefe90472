// Deleting a registry key together with everything below it, built on the
// registry functions of both back ends (RegDeleteKey removes only keys
// without subkeys on the NT family).
#pragma once

#include <string>

#include "platform/registry.h"

namespace platform {

// Deletes the key at path (below root) with all its subkeys and values,
// deepest first. A key path that names the root itself ("" or "\") deletes
// nothing. True when the key is gone afterwards because this call deleted it;
// false when it was missing or some part of it could not be deleted (what
// could be deleted is gone).
bool deleteRegKeyTree(RegRoot root, const std::string& path);

}  // namespace platform
