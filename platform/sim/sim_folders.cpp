// The simulated special folders (the environment is in sim_service.cpp).
#include "platform/folders.h"
#include "platform/sim/sim_state.h"

using sim::detail::state;

namespace platform {

std::optional<std::string> specialFolderPath(int csidl) {
    const auto& folders = state().browsers.specialFolders;
    auto found = folders.find(csidl);
    return found == folders.end() ? std::nullopt : found->second;
}

}  // namespace platform

namespace sim {

void setSpecialFolder(int csidl, std::optional<std::string> path) {
    state().browsers.specialFolders[csidl] = std::move(path);
}

}  // namespace sim
