// TFrmDriveWasher: the drive list, the start checks, the cleaning of each
// ticked drive (WashDrive, FillWashFile) and the stop question.
#include "wipe/frm_drive_washer.h"

#include <cctype>
#include <cmath>
#include <exception>
#include <vector>

#include "platform/drives.h"
#include "platform/files.h"
#include "wipe/byte_size.h"
#include "wipe/drive.h"
#include "wipe/low_disk_space.h"
#include "wipe/shred.h"

namespace ui = platform::ui;

namespace {

constexpr char kStartCaption[] = "Start Cleaning";
constexpr char kStopCaption[] = "Stop Cleaning";
constexpr char kWashFilePrefix[] = "TmpErase.file";

ui::WindowSpec WasherWindowSpec(ui::Window& owner) {
    return {.caption = " Drive Washer",
            .clientWidth = 490,
            .clientHeight = 342,
            .owner = &owner,
            .className = "TFrmDriveWasher"};
}

ui::ListViewStyle DriveListStyle() {
    ui::ListViewStyle style;
    style.columns = {{"Drives", 158}, {"Free Space", 158}, {"Total Space", 155}};
    style.checkBoxes = true;
    return style;
}

std::string Root(char letter) { return std::string(1, letter) + ":\\"; }

// Blanks and control characters removed from both ends.
std::string Trimmed(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return text.substr(first, last - first);
}

// "TmpErase.file" followed by decimal digits only, in any letter case.
bool IsWashFileName(const std::string& name) {
    const std::string prefix = kWashFilePrefix;
    if (name.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

void ShowError(ui::Window& window, const std::string& text) {
    ui::messageBox(window.handle(), text, "Error", ui::mb::Ok | ui::mb::IconError);
}

}  // namespace

int64_t PlannedWashFiles(int64_t freeBytes) { return freeBytes / kWashFileSize + 1; }

int WashProgress(uint64_t written, int64_t freeBytes) {
    // A drive that reported no free space is full from the start.
    if (freeBytes <= 0) return 99;
    const double percent = std::nearbyint(static_cast<double>(written) / static_cast<double>(freeBytes) * 100.0);
    return percent < 100.0 ? static_cast<int>(percent) : 99;
}

std::string WashFilePath(char letter, int64_t number) { return Root(letter) + kWashFilePrefix + std::to_string(number); }

char DriveLetterOfCaption(const std::string& caption) {
    return caption.size() >= 3 ? caption[caption.size() - 3] : '\0';
}

TFrmDriveWasher::TFrmDriveWasher(ui::Window& owner)
    : Window(WasherWindowSpec(owner)),
      Label1(*this, {8, 8, 474, 58},
             "You can clean the free space of your disk to remove any remnants from deleted files. Free space on "
             "your drive may contain the files you have deleted, therefore  you should clean it to protect your "
             "privacy. Please select the drives you want to clean free space."),
      lvw(*this, {8, 70, 474, 180}, DriveListStyle()),
      Label2(*this, {8, 258, 474, 16}, ""),
      BtnDriveClean(*this, {290, 308, 100, 27}, kStartCaption),
      BtnCancel(*this, {398, 308, 84, 27}, "Cancel"),
      Pgbar(*this, {8, 278, 474, 20}),
      block_(new uint8_t[kWashBlockSize]) {
    Label2.setVisible(false);
    Pgbar.setVisible(false);
    BtnDriveClean.onClick = [this] { BtnDriveCleanClick(); };
    BtnCancel.onClick = [this] { BtnCancelClick(); };
    FormCreate();
}

TFrmDriveWasher::~TFrmDriveWasher() = default;

void TFrmDriveWasher::FormCreate() {
    // A drive without a medium must not make the system ask for a disk.
    QuietErrorMode quiet;
    const uint32_t mask = platform::logicalDriveMask();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (!(mask & (1u << (letter - 'A')))) continue;
        const std::string label = platform::volumeLabel(Root(letter)).value_or("");
        const platform::DiskSpace space = platform::diskSpace(Root(letter)).value_or(platform::DiskSpace{});
        lvw.addRow({Trimmed(label) + " (" + letter + ":)", FormatByteSize(space.freeBytesAvailable),
                    FormatByteSize(space.totalBytes)});
    }
}

void TFrmDriveWasher::BtnCancelClick() { close(); }

// Closing the window while cleaning stops at the next block, so the drive's
// temporary files are deleted and the warning restored before it is gone.
void TFrmDriveWasher::onClose() {
    if (cleaning_) WasherStopRequested = true;
}

void TFrmDriveWasher::BtnDriveCleanClick() {
    if (lvw.rowCount() == 0) return;
    if (BtnDriveClean.caption() == kStopCaption) {
        const int answer = ui::messageBox(handle(), "Do you really want to stop cleaning drives?",
                                          "Stop Cleaning drives", ui::mb::YesNo | ui::mb::IconQuestion);
        if (answer == ui::mb::IdYes) WasherStopRequested = true;
        return;
    }
    WasherStopRequested = false;
    if (!CheckTickedDrives()) return;

    cleaning_ = true;
    BtnDriveClean.setCaption(kStopCaption);
    BtnCancel.setEnabled(false);
    // Rows ticked or unticked meanwhile count when the loop reaches them.
    for (size_t row = 0; row < lvw.rowCount(); ++row)
        if (lvw.checked(row)) WashDrive(DriveLetterOfCaption(lvw.cell(row, 0)));

    if (WasherStopRequested) {
        ui::messageBox(handle(), "The process of cleaning drives stops.", "Information",
                       ui::mb::Ok | ui::mb::IconInformation);
    } else {
        ui::messageBox(handle(), "The free space of the selected drives was cleaned successfully.", "Congratulations",
                       ui::mb::Ok | ui::mb::IconInformation);
    }
    Label2.setVisible(false);
    Pgbar.setVisible(false);
    BtnDriveClean.setCaption(kStartCaption);
    BtnCancel.setEnabled(true);
    cleaning_ = false;
}

// Every ticked drive must have a medium and be writable before anything is
// written; the first that fails is reported and nothing is cleaned.
bool TFrmDriveWasher::CheckTickedDrives() {
    bool anyTicked = false;
    for (size_t row = 0; row < lvw.rowCount(); ++row) anyTicked = anyTicked || lvw.checked(row);
    if (!anyTicked) {
        ui::messageBox(handle(), "Please Select the drives you want to clean firstly.", "Error",
                       ui::mb::Ok | ui::mb::IconInformation);
        return false;
    }
    for (size_t row = 0; row < lvw.rowCount(); ++row) {
        if (!lvw.checked(row)) continue;
        const char letter = DriveLetterOfCaption(lvw.cell(row, 0));
        if (!IsDriveReady(letter)) {
            ShowError(*this, std::string("There is no disk in drive ") + letter + ": .");
            return false;
        }
        if (IsDriveReadOnly(letter)) {
            ShowError(*this, std::string("Drive ") + letter + ": is read-only or write-protected.");
            return false;
        }
    }
    return true;
}

void TFrmDriveWasher::WashDrive(char letter) {
    Label2.setVisible(true);
    Pgbar.setVisible(true);
    Pgbar.setPosition(0);
    lvw.setFocus();
    for (size_t row = 0; row < lvw.rowCount(); ++row) {
        if (DriveLetterOfCaption(lvw.cell(row, 0)) != letter) continue;
        lvw.setSelected(row, true);
        lvw.makeVisible(row);
        break;
    }
    lvw.repaint();
    bytesWritten_ = 0;

    LowDiskSpaceWarning warning = LowDiskSpaceWarning::ForThisSystem();
    warning.SwitchOff();

    freeAtStart_ = 0;
    if (auto space = platform::diskSpace(Root(letter))) freeAtStart_ = space->freeBytesAvailable;
    const int64_t files = PlannedWashFiles(freeAtStart_);
    Label2.setCaption("Cleaning the free space of " + Root(letter));

    for (int64_t number = 1; number <= files; ++number)
        if (!WasherStopRequested) FillWashFile(letter, number);

    DeleteWashFiles(letter, files);
    warning.Restore();
    if (!WasherStopRequested) Pgbar.setPosition(100);
}

void TFrmDriveWasher::FillWashFile(char letter, int64_t number) {
    const std::string path = WashFilePath(letter, number);
    try {
        // Whatever has this name is removed first, so the fill never writes
        // through a link or over data that another name (a hard link) holds.
        if (platform::fileAttributes(path)) {
            platform::deleteFile(path);
            if (platform::fileAttributes(path)) return;
        }
        platform::File file = platform::File::createNew(path);
        size_t written = WriteWashBlock(file);
        // A short block means the drive is full; messages are processed
        // after every block but the first.
        for (int blocks = 1; written == kWashBlockSize && blocks < kWashBlocksPerFile && !WasherStopRequested;
             ++blocks) {
            written = WriteWashBlock(file);
            ui::processMessages();
        }
        // Without the flush the cache may hold the data until the file is
        // deleted, and the free space would never be written.
        file.flush();
        file.close();
    } catch (const std::exception&) {
        // The file ends here; it is deleted with the others.
    }
}

size_t TFrmDriveWasher::WriteWashBlock(platform::File& file) {
    fillRandom_.fill(block_.get(), kWashBlockSize);
    const size_t written = file.writeSome(block_.get(), kWashBlockSize);
    bytesWritten_ += written;
    ShowProgress();
    return written;
}

void TFrmDriveWasher::ShowProgress() {
    Pgbar.setPosition(WashProgress(bytesWritten_, freeAtStart_));
    Pgbar.repaint();
}

// The planned files, then every other TmpErase.file<digits> in the root: an
// earlier wash that was cut off (a crash, a power loss) must not leave the
// drive full for good.
void TFrmDriveWasher::DeleteWashFiles(char letter, int64_t planned) {
    for (int64_t number = 1; number <= planned; ++number) {
        const std::string path = WashFilePath(letter, number);
        if (platform::fileExists(path)) platform::deleteFile(path);
    }
    const auto leftovers = platform::listFiles(Root(letter) + kWashFilePrefix + "*");
    if (!leftovers) return;
    for (const auto& entry : *leftovers) {
        if (entry.isDirectory() || !IsWashFileName(entry.name)) continue;
        platform::deleteFile(Root(letter) + entry.name);
    }
}
