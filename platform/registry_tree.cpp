// Deleting a registry key tree, deepest keys first.
#include "platform/registry_tree.h"

#include <vector>

namespace platform {

bool deleteRegKeyTree(RegRoot root, const std::string& path) {
    // Both an empty path and one of only backslashes make find_first_not_of return npos.
    if (path.find_first_not_of('\\') == std::string::npos) return false;
    std::vector<std::string> subkeys;
    {
        // The block closes the key's handle before the recursion and deletion below.
        auto key = RegKey::open(root, path);
        if (!key) return false;
        subkeys = key->subkeyNames();
    }
    // Each subkey's result is ignored; the final deleteRegKey reports what is left.
    for (const auto& name : subkeys) deleteRegKeyTree(root, path + "\\" + name);
    return deleteRegKey(root, path);
}

}  // namespace platform
