// TFrmAbout: the About box and its two shell links.
#include "app/frm_about.h"

#include <string>

#include "common/version.h"
#include "platform/shell.h"

namespace ui = platform::ui;

namespace {

// Builds the About box's window: a 320 x 140 client area owned by the window passed in.
ui::WindowSpec AboutWindowSpec(ui::Window& owner) {
    return {.caption = "About Quillmoor",
            .clientWidth = 320,
            .clientHeight = 140,
            .owner = &owner,
            .className = "TFrmAbout"};
}

}  // namespace

// The web site and mail labels show the same constants that their click handlers open, so changing
// kWebSiteUrl or kSupportEmail changes both the text and the target.
TFrmAbout::TFrmAbout(ui::Window& owner)
    : Window(AboutWindowSpec(owner)),
      LblVersion(*this, {24, 20, 272, 16}, "Quillmoor Version " QUILLMOOR_VERSION),
      LblWebSite(*this, {24, 48, 272, 16}, std::string("WebSite: ") + kWebSiteUrl),
      LblEmail(*this, {24, 70, 272, 16}, std::string("Support Email: ") + kSupportEmail),
      BtnOK(*this, {120, 102, 80, 27}, "OK", ui::ButtonRole::Default) {
    // The handlers are connected only after every control has been built, and each lambda captures
    // this, so the box must outlive its controls' clicks.
    LblWebSite.onClick = [this] { LblWebSiteClick(); };
    LblEmail.onClick = [this] { LblEmailClick(); };
    BtnOK.onClick = [this] { BtnOKClick(); };
}

void TFrmAbout::LblWebSiteClick() {
    platform::shellExecute(handle(), "open", kWebSiteUrl, "", "c:\\", platform::SwShowNormal);
}

// The empty verb lets the shell use the mail handler's default action.
void TFrmAbout::LblEmailClick() {
    platform::shellExecute(handle(), "", std::string("mailto:") + kSupportEmail, "", "c:\\",
                           platform::SwShowNormal);
}

void TFrmAbout::BtnOKClick() { close(); }
