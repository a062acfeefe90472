// The simulated special folders and environment strings.
#include "platform/folders.h"
#include "platform/sim/sim_state.h"

using sim::detail::state;

namespace {

std::string upper(std::string text) {
    for (auto& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

namespace platform {

std::optional<std::string> specialFolderPath(int csidl) {
    const auto& folders = state().browsers.specialFolders;
    auto found = folders.find(csidl);
    return found == folders.end() ? std::nullopt : found->second;
}

// As Windows: "%NAME%" of a set variable is replaced, anything else is kept.
std::optional<std::string> expandEnvironmentStrings(const std::string& text) {
    const auto& environment = state().browsers.environment;
    std::string expanded;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('%', at);
        const size_t close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
        if (close == std::string::npos) {
            expanded += text.substr(at);
            break;
        }
        expanded += text.substr(at, open - at);
        auto found = environment.find(upper(text.substr(open + 1, close - open - 1)));
        if (found != environment.end()) {
            expanded += found->second;
            at = close + 1;
        } else {
            // The second '%' may open the next variable.
            expanded += text.substr(open, close - open);
            at = close;
        }
    }
    return expanded;
}

}  // namespace platform

namespace sim {

void setSpecialFolder(int csidl, std::optional<std::string> path) {
    state().browsers.specialFolders[csidl] = std::move(path);
}

void setEnvironmentVariable(const std::string& name, std::optional<std::string> value) {
    auto& environment = state().browsers.environment;
    if (value) environment[upper(name)] = *value;
    else environment.erase(upper(name));
}

}  // namespace sim
