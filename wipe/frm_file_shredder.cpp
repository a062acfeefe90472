// TFrmFileShredder: the File Shredder window, its run over the listed files
// and ShredFileWithProgress, the pass frame with a label per pass.
#include "wipe/frm_file_shredder.h"

#include <exception>

#include "platform/files.h"
#include "settings/ini_file.h"
#include "settings/schema.h"
#include "wipe/passes.h"
#include "wipe/shred.h"

namespace ui = platform::ui;

namespace {

constexpr char kStartCaption[] = "Start Shredding";
constexpr char kStopCaption[] = "Stop";
constexpr char kNotProcessed[] = " ";
constexpr size_t kResultColumn = 1;
constexpr char kOtherNamesKept[] = "Only this name deleted (hard link)";

constexpr char kInformation[] = "Information";
constexpr char kStoppedText[] = "The process of shredding files stops.";
constexpr char kFinishedText[] = "The process of shredding files finishes.";
constexpr char kEmptyListText[] = "Please Select the files you want to shred firstly.";

ui::WindowSpec ShredderWindowSpec(ui::Window& owner) {
    return {.caption = "File Shredder",
            .clientWidth = 488,
            .clientHeight = 347,
            .owner = &owner,
            .className = "TFrmFileShredder"};
}

ui::ListViewStyle FileListStyle() {
    ui::ListViewStyle style;
    style.columns = {{"File Name", 300}, {"Result", 170}};
    style.multiSelect = true;
    return style;
}

// The row of buttons at the bottom: four of 110 x 27.
constexpr ui::Rect ButtonBounds(int index) { return {8 + index * 121, 310, 110, 27}; }

// Can the file be opened for writing by this program right now? The open
// is closed again at once; nothing is written.
bool CanOpenForWriting(const std::string& path) {
    try {
        platform::File::openReadWrite(path).close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::string PassLabel(int pass) {
    const int lastTwo = pass % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (pass % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return std::to_string(pass) + suffix + " pass";
}

wipe::PassRunResult ShredFileWithProgress(const std::string& path, const std::string& method, int32_t passes,
                                          ui::ListView& list, size_t row) {
    const wipe::PassSequence sequence(method, passes);
    const bool showPasses = sequence.kind() != wipe::WipeMethodKind::Random;
    const auto beforePass = [&](int pass, int /*total*/) {
        if (!showPasses) return;
        list.setCell(row, kResultColumn, PassLabel(pass));
        list.repaint();
    };
    // The common frame: stop checks, attributes, links and shared names,
    // the passes and the truncation; the finish watches StopRequested.
    platform::File file;
    const auto result = wipe::RunWipePasses(path, sequence, ShredderStopRequested, beforePass, &file);
    if (result == wipe::PassRunResult::Completed) RenameAndDeleteShreddedFile(file, path);
    return result;
}

TFrmFileShredder::TFrmFileShredder(ui::Window& owner)
    : Window(ShredderWindowSpec(owner)),
      Label1(*this, {8, 8, 472, 30}, "Please select the files you want to shred, the click 'Start Shredding' button."),
      lvw(*this, {8, 40, 472, 258}, FileListStyle()),
      BtnAdd(*this, ButtonBounds(0), "Select files"),
      BtnRemove(*this, ButtonBounds(1), "Remove files"),
      BtnShred(*this, ButtonBounds(2), kStartCaption),
      BtnExit(*this, ButtonBounds(3), "Exit") {
    BtnAdd.onClick = [this] { BtnAddClick(); };
    BtnRemove.onClick = [this] { BtnRemoveClick(); };
    BtnShred.onClick = [this] { BtnShredClick(); };
    BtnExit.onClick = [this] { BtnExitClick(); };
    FormCreate();
}

void TFrmFileShredder::FormCreate() { ShredderStopRequested = false; }

void TFrmFileShredder::AddFiles(const std::vector<std::string>& paths) {
    for (const auto& path : paths) lvw.addRow({path, kNotProcessed});
}

void TFrmFileShredder::BtnAddClick() {
    ui::OpenDialogOptions dialog;
    dialog.title = "Choose files to be shredded";
    dialog.filter = "All files(*.*)|*.*";
    dialog.multiSelect = true;
    dialog.fileMustExist = true;
    dialog.hideReadOnly = true;
    dialog.resizable = true;
    if (auto chosen = ui::showOpenDialog(*this, dialog)) AddFiles(*chosen);
}

void TFrmFileShredder::BtnRemoveClick() {
    const auto rows = lvw.selectedRows();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) lvw.deleteRow(*row);
}

void TFrmFileShredder::BtnExitClick() { close(); }

// Closing the window while a run is under way stops the run at its next
// check instead of letting it go on unseen.
void TFrmFileShredder::onClose() {
    if (running_) ShredderStopRequested = true;
}

void TFrmFileShredder::BtnShredClick() {
    if (BtnShred.caption() == kStopCaption) {
        BtnShred.setCaption(kStartCaption);
        ShredderStopRequested = true;
        return;
    }
    // A stopped run still finishes its pass; it must not get a second run
    // started inside it.
    if (running_) return;
    if (lvw.rowCount() == 0) {
        ui::messageBox(handle(), kEmptyListText, "Error", ui::mb::Ok | ui::mb::IconInformation);
        return;
    }

    const settings::IniFile ini(settings::SettingsFilePath());
    const std::string method = settings::readSetting(ini, settings::misc::SecurityLevel);
    const int32_t passes = settings::readSetting(ini, settings::misc::RandomRepeatedTimeShredder);

    running_ = true;
    BtnAdd.setEnabled(false);
    BtnRemove.setEnabled(false);
    BtnExit.setEnabled(false);
    BtnShred.setCaption(kStopCaption);
    ShredderStopRequested = false;

    const size_t rows = lvw.rowCount();
    for (size_t row = 0; row < rows; ++row) {
        if (ShredderStopRequested) {
            ShredderStopRequested = false;
            EndRun();
            ui::messageBox(handle(), kStoppedText, kInformation, ui::mb::Ok | ui::mb::IconInformation);
            return;
        }
        lvw.makeVisible(row);
        lvw.repaint();
        lvw.setCell(row, kResultColumn, ShredRow(row, method, passes));
    }

    if (ShredderStopRequested) {
        ui::messageBox(handle(), kStoppedText, kInformation, ui::mb::Ok | ui::mb::IconInformation);
        ShredderStopRequested = false;
    } else {
        ui::messageBox(handle(), kFinishedText, kInformation, ui::mb::Ok | ui::mb::IconInformation);
    }
    EndRun();
}

// The checks and the shredding of one row; returns its Result text. An
// error (the file locked after the check, a path without a drive letter)
// gives the system's text for that row, and the run goes on.
std::string TFrmFileShredder::ShredRow(size_t row, const std::string& method, int32_t passes) {
    const std::string path = lvw.cell(row, 0);
    try {
        // A link's attributes are its own; clearing them is left to the
        // frame, which removes the link without touching its target.
        const auto attributes = platform::fileAttributes(path);
        if (attributes && !(*attributes & platform::attr::ReparsePoint))
            platform::setFileAttributes(path, platform::attr::Normal);
        const bool writable = CanOpenForWriting(path);

        if (!platform::fileExists(path)) return "File not exists";
        if (IsDriveReadOnly(path[0])) return "Drive " + path.substr(0, 2) + " is read only";
        if (!writable) return "This file could not be written.";
        const auto result = ShredFileWithProgress(path, method, passes, lvw, row);
        if (ShredderStopRequested) return "Stopped";
        // Its data still belongs to the other names: not reported as shredded.
        if (result == wipe::PassRunResult::OtherNamesKept) return kOtherNamesKept;
        return "Completed";
    } catch (const std::exception& error) {
        return error.what();
    }
}

void TFrmFileShredder::EndRun() {
    BtnAdd.setEnabled(true);
    BtnRemove.setEnabled(true);
    BtnShred.setEnabled(true);
    BtnExit.setEnabled(true);
    BtnShred.setCaption(kStartCaption);
    running_ = false;
}
