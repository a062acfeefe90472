// Every dialog's OK is its one default push button: drawn with the thick
// border, and what Enter presses from a box or list.
#include <gtest/gtest.h>

#include <vector>

#include "settings/frm_bosskey_option.h"
#include "settings/frm_keep_lists.h"
#include "settings/frm_miscellaneous.h"
#include "settings/frm_options.h"
#include "settings/frm_shutdown_options.h"
#include "tests/settings/dialog_fixture.h"

namespace {

using DefaultButton = DialogTest;

template <typename Dialog, typename Owner>
void ExpectOkIsTheOnlyDefault(Owner& owner) {
    Dialog dialog(owner);
    EXPECT_EQ(sim::defaultButtons(dialog.handle()), std::vector<platform::ui::Handle>{dialog.BtnOK.handle()})
        << dialog.caption();
}

TEST_F(DefaultButton, OkOfEveryDialog) {
    ExpectOkIsTheOnlyDefault<TFrmOptions>(mainWindow());
    ExpectOkIsTheOnlyDefault<TFrmIECookies>(mainWindow());
    ExpectOkIsTheOnlyDefault<TFrmIEAddressBarHistory>(mainWindow());
    ExpectOkIsTheOnlyDefault<TFrmMiscellaneous>(mainWindow());
    ExpectOkIsTheOnlyDefault<TFrmShutdownOptions>(mainWindow());
    ExpectOkIsTheOnlyDefault<TFrmBosskeyOption>(mainWindow());
    // The main window has no OK, so Enter there presses nothing.
    EXPECT_TRUE(sim::defaultButtons(mainWindow().handle()).empty());
}

}  // namespace
