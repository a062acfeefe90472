// Start-up of Mirefold: rights check, single instance, title, main window,
// message loop; the unattended start takes the same checks to the console,
// and a "/shred" start hands its files to a running copy instead.
#include "app/startup.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>

#include "app/frm_main.h"
#include "app/shred_handover.h"
#include "app/unattended.h"
#include "platform/system.h"
#include "platform/ui.h"

namespace ui = platform::ui;

namespace {

// A group entry grants the rights only when it is enabled and not deny-only.
bool GrantsAdministrator(const platform::TokenGroup& group, const platform::Sid& administrators) {
    const uint32_t mask = platform::SeGroupEnabled | platform::SeGroupUseForDenyOnly;
    return group.sid == administrators && (group.attributes & mask) == platform::SeGroupEnabled;
}

bool TokenGroupsGrantAdministrator(const platform::Sid& administrators) {
    auto groups = platform::currentTokenGroups();
    if (!groups) return false;
    return std::any_of(groups->begin(), groups->end(), [&](const platform::TokenGroup& group) {
        return GrantsAdministrator(group, administrators);
    });
}

// Reports a refused start where the user will see it: a message box, or the
// console of an unattended start.
int RefuseStart(bool unattended, const char* text, const char* caption) {
    if (unattended)
        platform::writeConsoleLine(text);
    else
        ui::messageBox(nullptr, text, caption, ui::mb::Ok | ui::mb::IconInformation);
    return kExitStartRefused;
}

// shredFiles: the files of a "/shred" start, for the File Shredder window
// that opens over the main window.
int RunMainWindow(const std::optional<std::vector<std::string>>& shredFiles) {
    TFrmMain mainWindow;
    mainWindow.show();
    if (shredFiles) mainWindow.QueueShredFiles(*shredFiles);
    ui::runMessageLoop(mainWindow);
    return 0;
}

}  // namespace

bool IsAdministrator() {
    const platform::OsVersion version = platform::osVersion();
    if (!version.nt) return true;

    const platform::Sid administrators = platform::administratorsSid();
    if (version.major >= 5) {
        if (std::optional<bool> member = platform::checkTokenMembership(administrators))
            return *member;
    }
    return TokenGroupsGrantAdministrator(administrators);
}

bool IsUnattendedStart(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    std::string first = args.front();
    std::transform(first.begin(), first.end(), first.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return first == "/auto";
}

int RunMirefold(const std::vector<std::string>& args) {
    const bool unattended = IsUnattendedStart(args);
    if (unattended) platform::attachParentConsole();

    if (!IsAdministrator())
        return RefuseStart(unattended, kNotAdministratorText, kNotAdministratorCaption);
    std::optional<std::vector<std::string>> shredFiles;
    if (!unattended && IsShredStart(args)) shredFiles = ShredFileArguments(args);
    if (platform::createSingleInstanceMutex(kSingleInstanceMutexName)) {
        // The running copy lists the files in its shredder window instead.
        if (shredFiles && HandShredFilesToRunningCopy(*shredFiles)) return 0;
        return RefuseStart(unattended, kAlreadyRunningText, kAlreadyRunningCaption);
    }

    // Errors of handlers reach the window procedure's error box; one that
    // escapes start-up itself (no window can be made) is reported here.
    try {
        ui::setApplicationTitle(kApplicationTitle);
        return unattended ? RunUnattendedErase() : RunMainWindow(shredFiles);
    } catch (const std::exception& error) {
        if (unattended) return ReportUnattendedError(error.what());
        ShowErrorBox(nullptr, error.what());
        return 1;
    }
}
