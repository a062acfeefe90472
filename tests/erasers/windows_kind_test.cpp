// GetWindowsKind: the kind text for each version the system may report.
#include <gtest/gtest.h>

#include "erasers/windows_kind.h"
#include "platform/sim/sim.h"

namespace {

// One reported version, as major and minor number and whether it is an NT system, with the kind
// text GetWindowsKind must return for it.
struct KindCase {
    uint32_t major, minor;
    bool nt;
    const char* kind;
};

class WindowsKindTest : public ::testing::TestWithParam<KindCase> {
protected:
    void SetUp() override { sim::reset(); }
};

TEST_P(WindowsKindTest, NamesTheVersion) {
    const KindCase& c = GetParam();
    // The build number is held at 1000; only major, minor and the NT flag vary between cases.
    sim::setOsVersion({c.major, c.minor, 1000, c.nt});
    EXPECT_EQ(GetWindowsKind(), c.kind) << c.major << "." << c.minor;
}

// Only three texts come back: NewWinNT for 5.x on NT, Win9x for 4.10 and 4.90 off NT, OldWinNt for
// 4.0 whether the NT flag is set or not; every other pair, such as 4.1 off NT, 3.51, or 6.0 and
// above, gives the empty text.
INSTANTIATE_TEST_SUITE_P(Versions, WindowsKindTest,
                         ::testing::Values(KindCase{5, 0, true, "NewWinNT"},     // 2000
                                           KindCase{5, 1, true, "NewWinNT"},     // XP
                                           KindCase{5, 2, true, "NewWinNT"},     // Server 2003
                                           KindCase{4, 10, false, "Win9x"},      // 98
                                           KindCase{4, 90, false, "Win9x"},      // Me
                                           KindCase{4, 0, true, "OldWinNt"},     // NT 4.0
                                           KindCase{4, 0, false, "OldWinNt"},    // 95
                                           KindCase{4, 1, false, ""},
                                           KindCase{6, 0, true, ""},             // Vista
                                           KindCase{10, 0, true, ""},
                                           KindCase{3, 51, true, ""}));

}  // namespace
