// washbench: washes the free space of one drive with the Drive Washer's own
// code (TFrmDriveWasher::WashDrive: fill with TmpErase files until full,
// flush, delete), for the comparison in wash_compare.sh.
//   washbench LETTER
// Prints the free bytes before, the seconds inside and the bandwidth.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/drives.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "wipe/frm_drive_washer.h"

int wmain() {
    const auto args = platform::commandLineArguments();
    if (args.size() != 1 || args[0].size() != 1) {
        std::fputs("usage: washbench LETTER\n", stderr);
        return 2;
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(args[0][0])));
    const auto space = platform::diskSpace(std::string(1, letter) + ":\\");
    if (!space) {
        std::fprintf(stderr, "washbench: cannot read the space of %c:\n", letter);
        return 3;
    }
    // The window is made before the clock starts; it is never shown.
    platform::ui::Window owner(platform::ui::WindowSpec{"washbench", 10, 10});
    TFrmDriveWasher washer(owner);

    const auto start = std::chrono::steady_clock::now();
    washer.WashDrive(letter);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

    const double free = static_cast<double>(space->freeBytesAvailable);
    std::printf("free bytes: %lld\n", static_cast<long long>(space->freeBytesAvailable));
    std::printf("seconds: %.3f\n", seconds.count());
    std::printf("MiB/s: %.1f\n", free / (1 << 20) / seconds.count());
    return 0;
}
