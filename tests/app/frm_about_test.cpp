// The About box: opened modally from the main window, its texts, its two
// shell links and the OK button.
#include "app/frm_about.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/frm_main.h"
#include "common/version.h"
#include "platform/sim/sim.h"

namespace {

class AboutBox : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
};

TEST_F(AboutBox, ShowsCaptionVersionAndLinks) {
    TFrmMain owner;
    TFrmAbout about(owner);
    EXPECT_EQ(about.caption(), "About Quillmoor");
    EXPECT_EQ(about.LblVersion.caption(), "Quillmoor Version " QUILLMOOR_VERSION);
    EXPECT_EQ(about.LblWebSite.caption(), "WebSite: https://www.quillmoor.example");
    EXPECT_EQ(about.LblEmail.caption(), "Support Email: support@quillmoor.example");
    EXPECT_EQ(about.BtnOK.caption(), "OK");
    // The simulator keeps a list of default buttons for each window. The About box must have
    // exactly one entry, the OK button, so another default button or none at all fails the test.
    EXPECT_EQ(sim::defaultButtons(about.handle()), std::vector<platform::ui::Handle>{about.BtnOK.handle()});
}

TEST_F(AboutBox, WebSiteLinkOpensTheAddressWithVerbOpen) {
    TFrmMain owner;
    TFrmAbout about(owner);
    about.LblWebSite.click();
    auto runs = sim::shellExecutions();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].verb, "open");
    EXPECT_EQ(runs[0].file, "https://www.quillmoor.example");
    EXPECT_EQ(runs[0].parameters, "");
    // The website label runs the shell with the explicit verb "open", no parameters and the
    // working folder c:\. Only one execution is expected per click.
    EXPECT_EQ(runs[0].folder, "c:\\");
}

TEST_F(AboutBox, EmailLinkOpensMailtoWithTheDefaultVerb) {
    TFrmMain owner;
    TFrmAbout about(owner);
    about.LblEmail.click();
    auto runs = sim::shellExecutions();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].verb, "");
    EXPECT_EQ(runs[0].file, "mailto:support@quillmoor.example");
    EXPECT_EQ(runs[0].folder, "c:\\");
}

TEST_F(AboutBox, AboutButtonShowsTheBoxModallyAndOkClosesIt) {
    TFrmMain owner;
    std::string shownCaption;
    bool closedByOk = false;
    // The handler runs while the owner shows the box modally. So the caption check, the OK click
    // and the closed() reading all happen before BtnAbout.click() returns.
    sim::setModalHandler([&](platform::ui::Window& window) {
        shownCaption = window.caption();
        auto* about = dynamic_cast<TFrmAbout*>(&window);
        // A failed ASSERT inside the lambda only returns from the lambda. The OK click is then
        // skipped, and closedByOk stays false and fails the outer check as well.
        ASSERT_NE(about, nullptr);
        about->BtnOK.click();
        closedByOk = about->closed();
    });

    owner.BtnAbout.click();

    EXPECT_EQ(shownCaption, "About Quillmoor");
    EXPECT_TRUE(closedByOk);
    // Closing the modal box must leave its owner open. Since no label was clicked, the shell log
    // must stay empty.
    EXPECT_FALSE(owner.closed());
    EXPECT_TRUE(sim::shellExecutions().empty());
}

}  // namespace
