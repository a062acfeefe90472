// Driving the helper service through the service control manager.
#include "erasers/helper_service.h"

#include <optional>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/service.h"
#include "platform/system.h"

namespace {

namespace svc = platform::service;

// Pause between two interrogations of a service that is still pending.
constexpr uint32_t InterrogatePauseMs = 50;

std::optional<svc::Handle> openHelperService(const svc::Handle& manager, uint32_t access) {
    return svc::openService(manager, HelperServiceName, access);
}

// Runs the install command when the service program lies beside the program.
void installHelperService() {
    const std::string folder = platform::executableFolder();
    if (folder.empty() || !platform::fileExists(folder + "\\" + HelperProgramName)) return;
    svc::runProgramAndWait(HelperInstallCommand(), HelperInstallTimeoutMs);
}

// Interrogates until the state has bit 1 clear (stopped, running, continue
// pending) or the time is up.
void waitWhilePending(const svc::Handle& service) {
    const uint32_t start = platform::tickCount();
    for (;;) {
        const uint32_t state = svc::controlService(service, svc::control::Interrogate).currentState;
        if ((state & 2) == 0) return;
        if (platform::tickCount() - start >= HelperStartTimeoutMs) return;
        platform::sleepMilliseconds(InterrogatePauseMs);
    }
}

}  // namespace

std::string HelperInstallCommand() {
    return "\"" + platform::executableFolder() + "\\" + HelperProgramName + "\" /INSTALL /SILENT";
}

void StartHelperService() {
    const auto manager = svc::openManager(svc::access::ManagerConnect);
    if (!manager) return;
    constexpr uint32_t rights = svc::access::Start | svc::access::Stop | svc::access::Interrogate;
    auto service = openHelperService(*manager, rights);
    if (!service && platform::lastError() == svc::error::ServiceDoesNotExist) {
        installHelperService();
        service = openHelperService(*manager, rights);
    }
    if (!service || !svc::startService(*service)) return;
    waitWhilePending(*service);
    platform::sleepMilliseconds(100);
}

void StopHelperService() {
    const auto manager = svc::openManager(svc::access::ManagerConnect);
    if (!manager) return;
    const auto service = openHelperService(*manager, svc::access::Start | svc::access::Stop);
    if (!service) return;
    svc::controlService(*service, svc::control::Stop);
}
