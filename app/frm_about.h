// TFrmAbout: the About box with the version, the web site link and the
// support mail link; shown modally, centred on its owner.
#pragma once

#include "platform/ui.h"

inline constexpr char kWebSiteUrl[] = "https://www.quillmoor.example";
inline constexpr char kSupportEmail[] = "support@quillmoor.example";

class TFrmAbout : public platform::ui::Window {
public:
    explicit TFrmAbout(platform::ui::Window& owner);

    platform::ui::Label LblVersion;
    platform::ui::LinkLabel LblWebSite;
    platform::ui::LinkLabel LblEmail;
    platform::ui::Button BtnOK;

    void LblWebSiteClick();
    void LblEmailClick();
    void BtnOKClick();
};
