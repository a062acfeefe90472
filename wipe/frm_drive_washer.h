// TFrmDriveWasher: the Drive Washer window. It lists the drives, and for
// every ticked drive fills the free space once with temporary files in the
// root folder (TmpErase.file1, ...) until the drive is full, then deletes
// them, with the low-disk-space warning switched off meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/ui.h"
#include "platform/ui_controls.h"
#include "wipe/wipe_random.h"

// The window's stop flag, separate from the erase run's StopRequested: set
// by a Yes to the stop question (or by closing the window while cleaning).
inline bool WasherStopRequested = false;

inline constexpr size_t kWashBlockSize = 512000;
inline constexpr int kWashBlocksPerFile = 1024;
inline constexpr int64_t kWashFileSize = int64_t{kWashBlockSize} * kWashBlocksPerFile;

// How many temporary files a drive with that many free bytes gets:
// free div 524,288,000, plus 1.
int64_t PlannedWashFiles(int64_t freeBytes);
// The bar's value for bytes written of free: the percentage rounded to the
// nearest whole number (halves to even), 99 from 100 on.
int WashProgress(uint64_t written, int64_t freeBytes);
// "C:\TmpErase.file1" for ('C', 1).
std::string WashFilePath(char letter, int64_t number);
// The drive letter of a list row's caption: its third character from the end.
char DriveLetterOfCaption(const std::string& caption);

class TFrmDriveWasher : public platform::ui::Window {
public:
    explicit TFrmDriveWasher(platform::ui::Window& owner);
    ~TFrmDriveWasher() override;

    // ---- Controls ----
    platform::ui::Label Label1;
    platform::ui::ListView lvw;  // "Drives", "Free Space", "Total Space"
    platform::ui::Label Label2;
    platform::ui::Button BtnDriveClean;
    platform::ui::Button BtnCancel;
    platform::ui::ProgressBar Pgbar;

    // ---- Handlers ----
    void FormCreate();
    void BtnDriveCleanClick();
    void BtnCancelClick();

    // ---- Operations ----
    void WashDrive(char letter);
    void FillWashFile(char letter, int64_t number);

    bool Cleaning() const { return cleaning_; }

protected:
    void onClose() override;

private:
    bool CheckTickedDrives();
    // Writes one block of fresh random bytes; returns what the system wrote.
    size_t WriteWashBlock(platform::File& file);
    void ShowProgress();
    void DeleteWashFiles(char letter, int64_t planned);

    bool cleaning_ = false;
    uint64_t bytesWritten_ = 0;   // to the current drive's files
    int64_t freeAtStart_ = 0;     // of the current drive, as first reported
    // The fill content: random bytes from the program's generator, so a
    // compressing or deduplicating medium must store every block in full.
    // An instance of its own: the shredding passes' sequence stays as is.
    WipeRandomGenerator fillRandom_;
    std::unique_ptr<uint8_t[]> block_;
};
