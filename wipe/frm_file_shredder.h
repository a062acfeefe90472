// TFrmFileShredder: the File Shredder window. The user lists files, and one
// run shreds them with the wipe method of the settings, showing each row's
// current pass or outcome in its Result column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/ui_controls.h"
#include "wipe/passes.h"

// The window's stop flag, separate from the erase run's StopRequested: set
// by the "Stop" click, cleared at the start of a run and when the stop has
// been reported.
inline bool ShredderStopRequested = false;

// "1st pass", "2nd pass", "3rd pass", "4th pass", ... "11th pass", ...
// "21st pass", ... for a 1-based pass number.
std::string PassLabel(int pass);

// The window's variant of ShredFile: the same passes, random sequence and
// finish, watching ShredderStopRequested at the start and between passes
// and writing the pass label into the row's Result cell before each pass
// (not for the Random method). Returns what the pass frame did (a file with
// further names, hard links, only loses this name). Errors of opening or
// writing propagate.
wipe::PassRunResult ShredFileWithProgress(const std::string& path, const std::string& method, int32_t passes,
                           platform::ui::ListView& list, size_t row);

class TFrmFileShredder : public platform::ui::Window {
public:
    explicit TFrmFileShredder(platform::ui::Window& owner);

    // ---- Controls ----
    platform::ui::Label Label1;
    platform::ui::ListView lvw;  // "File Name", "Result"
    platform::ui::Button BtnAdd;
    platform::ui::Button BtnRemove;
    platform::ui::Button BtnShred;
    platform::ui::Button BtnExit;

    // ---- Handlers ----
    void FormCreate();
    void BtnAddClick();
    void BtnRemoveClick();
    void BtnExitClick();
    void BtnShredClick();

    // Adds one row per path, Result " " (the same path may come twice).
    void AddFiles(const std::vector<std::string>& paths);

    // True from the start of a run until its end has been reported, also
    // while a stopped run finishes its pass.
    bool RunInProgress() const { return running_; }

protected:
    void onClose() override;

private:
    std::string ShredRow(size_t row, const std::string& method, int32_t passes);
    void EndRun();
    bool running_ = false;
};
