// Entry point of DustkeelService.exe (built with -municode, so the C runtime
// calls wWinMain): hands the command line to the service program.
#include "platform/system.h"
#include "service/dustkeel.h"

// The Windows types of the signature are opaque pointers here; only
// platform/win32 includes the Windows headers.
extern "C" int __stdcall wWinMain(void* /*instance*/, void* /*previous*/, wchar_t* /*commandLine*/,
                                  int /*showCommand*/) {
    return dustkeel::RunDustkeelService(platform::commandLineArguments());
}
