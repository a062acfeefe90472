// The erase run: TFrmMain::EraseTracks walks the item table, writes the log
// and the counters' summary and shows the closing box; BtnEraseClick and
// StartEraseRun start and stop it. Only one run is under way at a time.
#include "app/erase_run.h"

#include <array>
#include <exception>
#include <iterator>
#include <string_view>

#include "app/frm_main.h"
#include "common/program_state.h"
#include "erasers/autocomplete.h"
#include "erasers/plugins.h"
#include "erasers/ie.h"
#include "erasers/mozilla.h"
#include "erasers/opera.h"
#include "erasers/windows.h"
#include "settings/ini_file.h"
#include "wipe/byte_size.h"

namespace {

namespace mb = platform::ui::mb;
namespace switches = settings::erase_item;

// Items whose eraser is still nullptr are written to the log (heading,
// placeholder, completion line) but erase nothing yet; the routine named
// in the comment connects there.
constexpr std::array<EraseItem, 26> Items{{
    {switches::IECache, "Erasing Internet Explorer Cache ...", nullptr,
     [](const EraseContext& c) { EraseIECache(c.log); }, false},
    {switches::IEHistory, "Erasing Internet Explorer History ...", nullptr,
     [](const EraseContext&) { EraseIEHistory(); }, false},
    {switches::IECookies, "Erasing Internet Explorer Cookies ...", nullptr,
     [](const EraseContext& c) { EraseIECookies(c.settingsPath, c.log); }, false},
    {switches::IEAddressBarHistory, "Erasing IE Address Bar History ...", nullptr,
     [](const EraseContext& c) { EraseIETypedUrls(c.settingsPath, c.log); }, false},
    {switches::IEAutoPassword, "Erasing IE AutoComplete Passwords ...",
     "0 registry entried was erased.", [](const EraseContext& c) { EraseIEAutoPasswords(c.log); }, false},
    {switches::IEAutoFormData, "Erasing IE AutoComplete Form Data ...", nullptr,
     [](const EraseContext&) { EraseIEAutoFormData(); }, false},
    {switches::IEIndexDat, "Erasing IE Index.dat ...", "0 file was erased.",
     [](const EraseContext& c) { EraseIEIndexDat(c.log); }, false},
    {switches::FirefoxCache, "Erasing Firefox Cache ...", "0 file was erased.",
     [](const EraseContext& c) { EraseFirefoxCache(c.method, c.passes, c.log); }, false},
    {switches::FirefoxCookies, "Erasing Firefox Cookies ...", "0 file was erased.",
     [](const EraseContext& c) { EraseFirefoxCookies(c.method, c.passes, c.log); }, false},
    {switches::FirefoxAutoFormData, "Erasing Firefox AutoComplete Form Data and Passwords ...",
     "0 file was erased.",
     [](const EraseContext& c) {
         // One count for the pair: the first resets it, the second hands it over.
         EraseFirefoxFormHistory(c.method, c.passes, c.log);
         EraseFirefoxSignons(c.method, c.passes, c.log);
     }, false},
    {switches::FirefoxHistory, "Erasing Firefox History ...", "0 file was erased.",
     [](const EraseContext& c) { EraseFirefoxHistory(c.method, c.passes, c.log); }, false},
    {switches::NetscapeCache, "Erasing Netscape Cache ...", "0 file was erased.",
     [](const EraseContext& c) { EraseNetscapeCache(c.method, c.passes, c.log); }, false},
    {switches::NetscapeCookies, "Erasing Netscape Cookies ...", "0 file was erased.",
     [](const EraseContext& c) { EraseNetscapeCookies(c.method, c.passes, c.log); }, false},
    {switches::NetscapeAutoFormData,
     "Erasing Netscape AutoComplete Form Data and Passwords ...", "0 file was erased.",
     [](const EraseContext& c) {
         EraseNetscapeSFiles(c.method, c.passes, c.log);
         EraseNetscapeWFiles(c.method, c.passes, c.log);
     }, false},
    {switches::NetscapeHistory, "Erasing Netscape History ...", "0 file was erased.",
     [](const EraseContext& c) { EraseNetscapeHistory(c.method, c.passes, c.log); }, false},
    {switches::OperaCache, "Erasing Opera Cache ...", "0 file was erased.",
     [](const EraseContext& c) { EraseOperaCache(c.method, c.passes, c.log); }, false},
    {switches::OperaCookies, "Erasing Opera Cookies ...", "0 file was erased.",
     [](const EraseContext& c) { EraseOperaCookies(c.method, c.passes, c.log); }, false},
    {switches::OperaAddressBarHistory, "Erasing Opera History ...", "0 file was erased.",
     [](const EraseContext& c) { EraseOperaHistory(c.method, c.passes, c.log); }, false},
    {switches::WindowsRecycleBin, "Empty Windows Recycle Bin ...", nullptr,
     [](const EraseContext&) { EmptyRecycleBin(); }, false},
    {switches::WindowsTempFolder, "Erasing Temptory Files Directory ...", "0 file was erased.",
     [](const EraseContext& c) { EraseTempFolder(c.method, c.passes, c.log); }, true},
    {switches::WindowsRecentDoc, "Erasing Recent Documents History ...", nullptr,
     [](const EraseContext& c) { EraseRecentDocuments(c.log); }, false},
    {switches::WindowsRunMenu, "Erasing Start Menu Run History ...", nullptr,
     [](const EraseContext& c) { EraseRunMru(c.log); }, false},
    {switches::WindowsSearchMenu, "Erasing Start Menu Search History ...", nullptr,
     [](const EraseContext& c) { EraseSearchMru(c.log); }, false},
    {switches::WindowsDialogHistory, "Erasing Dialog History ...", nullptr,
     [](const EraseContext& c) { EraseDialogMru(c.log); }, false},
    {switches::WindowsClipBoard, "Erasing Contents of ClipBoard ...", nullptr,
     [](const EraseContext&) { ClearClipboard(); }, false},
    {switches::WindowsSwapFile, "Erasing Windows Swap File ...", nullptr,
     [](const EraseContext&) { ScheduleSwapFileClearing(); }, false},
}};

// The run walks the items in the order in which the settings schema lists
// their switches (the options dialog shows them in that order too).
constexpr bool followsTheSchemaOrder() {
    if (Items.size() != std::size(settings::EraseItemSwitches)) return false;
    for (size_t i = 0; i < Items.size(); ++i) {
        const settings::BoolSetting& item = Items[i].setting;
        const settings::BoolSetting& listed = settings::EraseItemSwitches[i];
        if (std::string_view(item.section) != listed.section || std::string_view(item.key) != listed.key)
            return false;
    }
    return true;
}
static_assert(followsTheSchemaOrder(), "erase items and the schema's switch list disagree on the order");

// "<registry entries> registry entries were erased. <file count line>"
std::string SummaryLine(int64_t registryEntries, int64_t files, int64_t bytes) {
    return std::to_string(registryEntries) + " registry entries were erased. " +
           FileCountLine(files, bytes);
}

void RunItem(const EraseItem& item, const EraseContext& context) {
    auto& log = context.log;
    log.addLine(item.firstLine);
    if (item.placeholder) log.addLine(item.placeholder);
    if (item.eraser) item.eraser(context);
    if (item.runCountsFiles)
        log.replaceLastLine(FileCountLine(EraseCounters.ItemFiles, EraseCounters.ItemBytes));
    if (!StopRequested) log.addLine(std::string(item.firstLine) + " Completed");
    log.addLine("");
    if (item.runCountsFiles) {
        EraseCounters.RunFiles += EraseCounters.ItemFiles;
        EraseCounters.RunBytes += EraseCounters.ItemBytes;
    }
}

void RunPluginStage(const EraseContext& c) { ErasePlugins(c.log, c.method, c.passes); }

void FinishRun(TFrmMain& form) {
    auto& log = form.MemInfo;
    const auto& c = EraseCounters;
    if (!StopRequested) {
        const std::string summary = SummaryLine(c.RunRegistryEntries, c.RunFiles, c.RunBytes);
        log.addLine("All tasks finished successfully.");
        log.addLine(summary);
        if (!ShutdownErasing && !form.Unattended)
            platform::ui::messageBox(form.handle(), summary, "Information",
                                     mb::Ok | mb::IconInformation);
    } else {
        log.addLine("The erasing procedure is stopped by the user");
        // Nothing counted into the run's files yet: show what the interrupted
        // item had done instead.
        log.addLine(c.RunFiles != 0
                        ? SummaryLine(c.RunRegistryEntries, c.RunFiles, c.RunBytes)
                        : SummaryLine(c.ItemRegistryEntries, c.ItemFiles, c.ItemBytes));
        if (!form.Unattended)
            platform::ui::messageBox(form.handle(), "The erasing procedure stops.", "Information",
                                     mb::Ok | mb::IconInformation);
    }
}

// Back to idle: every run, finished, stopped or ended by an error, leaves
// the button reading "Erase" and the stop flag clear.
void EndRun(TFrmMain& form) {
    form.BtnErase.setCaption("Erase");
    StopRequested = false;
    form.RunInProgress = false;
}

}  // namespace

std::span<const EraseItem> EraseItemTable() { return Items; }

void TFrmMain::EraseTracks() {
    // One run at a time: a start that arrives while a run is under way (the
    // tray, a timer, Erase clicked after Stop while the run winds down) would
    // clear the log and counters that the running one still uses. It is
    // refused before it changes anything, so the caption and a pending Stop
    // stay as the running run needs them.
    if (RunInProgress) return;
    RunInProgress = true;
    StopRequested = false;
    BtnErase.setCaption("Stop");
    LastRunEndedByError = false;
    try {
        MemInfo.clear();
        EraseCounters = EraseCountersData{};

        // The file is read anew for every key, so a switch a dialog changes
        // during the run is seen by the items not yet reached.
        const std::string settingsPath = settings::SettingsFilePath();
        const settings::IniFile ini(settingsPath);
        const std::string method = settings::readSetting(ini, settings::misc::SecurityLevel);
        const int32_t passes = settings::readSetting(ini, settings::misc::RandomRepeatedTimeEraseRun);
        const EraseContext context{method, passes, MemInfo, settingsPath};

        for (const auto& item : Items) {
            if (!StopRequested && settings::readSetting(ini, item.setting))
                RunItem(item, context);
            platform::ui::processMessages();
        }
        if (!StopRequested) RunPluginStage(context);
        FinishRun(*this);
    } catch (...) {
        // The error ends the run at once: no further items, no plug-ins, no
        // finish; the log keeps what was written.
        LastRunEndedByError = true;
        EndRun(*this);
        throw;
    }
    EndRun(*this);
}

void TFrmMain::StartEraseRun() {
    try {
        EraseTracks();
    } catch (const std::exception& error) {
        if (Unattended) throw;
        ShowErrorBox(handle(), error.what());
    }
}

void TFrmMain::BtnEraseClick() {
    if (BtnErase.caption() != "Erase") {
        StopRequested = true;
        BtnErase.setCaption("Erase");
        return;
    }
    StartEraseRun();
}
