// The simulated registry: one in-memory key tree per root. Key and value names
// match without regard to case and keep the case they were created with;
// values stay in creation order, subkeys are listed in Windows' sorted order.
#include <algorithm>

#include "platform/registry.h"
#include "platform/sim/sim_state.h"

namespace platform {
namespace {

using sim::detail::RegNode;
using sim::detail::RegValue;

// What a RegKey's handle points to; keeps its key alive after a deletion so
// that the stale handle only fails, as a Windows handle to a deleted key does.
struct KeyHandle {
    // The node is shared with the parent's subkey map. When the key is erased from that map, this
    // handle still holds the node and sees its deleted flag.
    std::shared_ptr<RegNode> node;
};

// Empty segments are dropped, so "A\\\\B\\" gives A and B. An empty path gives no parts and so
// names the root itself.
std::vector<std::string> splitKeyPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// Walks down from the root's node one part at a time. The at() call throws std::out_of_range for a
// root that has no tree. With create set, every missing key on the path is made with the case it
// was given.
std::shared_ptr<RegNode> findKey(RegRoot root, const std::string& path, bool create) {
    auto node = sim::detail::state().registryRoots.at(root);
    for (const auto& part : splitKeyPath(path)) {
        auto found = node->subkeys.find(part);
        if (found == node->subkeys.end()) {
            if (!create) return nullptr;
            auto child = std::make_shared<RegNode>();
            child->name = part;
            // The node also stores its name, because subkeyNames lists the stored names rather
            // than the map keys.
            found = node->subkeys.emplace(part, child).first;
        }
        node = found->second;
    }
    return node;
}

// Every operation goes through this check. A null handle or a deleted key gives null, so reads
// come back empty and writes return false.
RegNode* liveNode(void* handle) {
    if (!handle) return nullptr;
    auto& node = static_cast<KeyHandle*>(handle)->node;
    return node && !node->deleted ? node.get() : nullptr;
}

// Scans the values in creation order and returns the first whose name is equal without regard to
// case.
const RegValue* findValue(void* handle, const std::string& name) {
    RegNode* node = liveNode(handle);
    if (!node) return nullptr;
    for (const auto& [valueName, value] : node->values)
        if (sim::detail::equalNoCase(valueName, name)) return &value;
    return nullptr;
}

// Replacing a value keeps its place and the existing name. Writing "PATH" over "Path" leaves the
// name "Path" with the new data.
bool storeValue(void* handle, const std::string& name, RegValue value) {
    RegNode* node = liveNode(handle);
    if (!node) return false;
    for (auto& [valueName, existing] : node->values) {
        if (sim::detail::equalNoCase(valueName, name)) {
            existing = std::move(value);  // keeps its place and the name's case
            return true;
        }
    }
    // A name not yet present is appended, so values list in creation order.
    node->values.emplace_back(name, std::move(value));
    return true;
}

}  // namespace

// Opening never creates keys. A missing key at any level of the path gives no key.
std::optional<RegKey> RegKey::open(RegRoot root, const std::string& path) {
    auto node = findKey(root, path, false);
    if (!node) return std::nullopt;
    return RegKey(new KeyHandle{node});
}

// Every missing key on the path is created, so this always returns a key; an existing key is
// simply opened.
std::optional<RegKey> RegKey::create(RegRoot root, const std::string& path) {
    return RegKey(new KeyHandle{findKey(root, path, true)});
}

// The source's handle is nulled so that its destructor deletes nothing.
RegKey::RegKey(RegKey&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }

// The self-check matters: without it, moving a key onto itself would delete its own handle and
// then keep the freed pointer.
RegKey& RegKey::operator=(RegKey&& other) noexcept {
    if (this != &other) {
        delete static_cast<KeyHandle*>(handle_);
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

RegKey::~RegKey() { delete static_cast<KeyHandle*>(handle_); }

// A DWORD stored under the name gives no string, the same as a missing value.
std::optional<std::string> RegKey::readString(const std::string& name) const {
    const RegValue* value = findValue(handle_, name);
    if (!value || value->isDword) return std::nullopt;
    return value->text;
}

// A string stored under the name gives no DWORD, the same as a missing value.
std::optional<uint32_t> RegKey::readDword(const std::string& name) const {
    const RegValue* value = findValue(handle_, name);
    if (!value || !value->isDword) return std::nullopt;
    return value->dword;
}

// Writing a string over a DWORD value changes its type in place.
bool RegKey::writeString(const std::string& name, const std::string& value) {
    return storeValue(handle_, name, RegValue{false, value, 0});
}

bool RegKey::writeDword(const std::string& name, uint32_t value) {
    return storeValue(handle_, name, RegValue{true, {}, value});
}

// Returns false both for a stale handle and for a name that does not match any value without
// regard to case.
bool RegKey::deleteValue(const std::string& name) {
    RegNode* node = liveNode(handle_);
    if (!node) return false;
    auto found = std::find_if(node->values.begin(), node->values.end(), [&](const auto& entry) {
        return sim::detail::equalNoCase(entry.first, name);
    });
    if (found == node->values.end()) return false;
    node->values.erase(found);
    return true;
}

bool RegKey::hasValue(const std::string& name) const { return findValue(handle_, name) != nullptr; }

std::vector<std::string> RegKey::valueNames() const {
    std::vector<std::string> names;
    if (RegNode* node = liveNode(handle_))
        for (const auto& entry : node->values) names.push_back(entry.first);
    return names;
}

// Lists the names in the subkey map's iteration order, using the case each key was created with.
std::vector<std::string> RegKey::subkeyNames() const {
    std::vector<std::string> names;
    if (RegNode* node = liveNode(handle_))
        for (const auto& entry : node->subkeys) names.push_back(entry.second->name);
    return names;
}

// Only a key with no subkeys can be deleted. Values it holds do not stop the deletion.
bool deleteRegKey(RegRoot root, const std::string& path) {
    auto parts = splitKeyPath(path);
    if (parts.empty()) return false;  // a root cannot be deleted
    std::string leaf = parts.back();
    parts.pop_back();
    std::string parentPath;
    // Rebuilds the parent's path. The trailing backslash is harmless because splitKeyPath drops
    // empty parts.
    for (const auto& part : parts) parentPath += part + "\\";
    auto parent = findKey(root, parentPath, false);
    if (!parent) return false;
    auto found = parent->subkeys.find(leaf);
    // A missing key and a key with subkeys both return false without changing anything.
    if (found == parent->subkeys.end() || !found->second->subkeys.empty()) return false;
    // The key is flagged before it is erased. Handles still open on it keep the node alive and
    // from then on see it as deleted.
    found->second->deleted = true;
    parent->subkeys.erase(found);
    return true;
}

}  // namespace platform
