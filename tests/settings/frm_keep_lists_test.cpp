// The keep-list dialogs: the cookie list from the URL cache, the typed
// addresses from TypedURLs, moving between the lists and the section that
// OK rewrites.
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "platform/sim/sim_browsers.h"
#include "settings/frm_keep_lists.h"
#include "tests/settings/dialog_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Tests the two keep-list dialogs. Each dialog fills a left list from a system source, either
// cookie entries in the URL cache or the values under TypedURLs. It fills a right list from one
// section of the settings file and leaves out of the left list any entry that exactly matches a
// kept one. BtnAdd and BtnDelete move the selected entries between the lists. BtnOK rewrites the
// section with keys numbered from 0 in list order, or removes the section when the right list is
// empty, while BtnCancel leaves the file untouched.
class KeepLists : public DialogTest {
protected:
    void addCookie(const std::string& file) {
        // The cache entry's local path ends in the file name, and that name is what the dialog
        // lists; the type CookieCacheEntry marks the entry as a cookie.
        sim::addUrlCacheEntry({"Cookie:owner@" + file, "C:\\Cookies\\" + file, platform::CookieCacheEntry, 100});
    }
    void addTypedUrl(const std::string& name, const std::string& address) {
        platform::RegKey::create(platform::RegRoot::CurrentUser,
                                 "\\Software\\Microsoft\\Internet Explorer\\TypedURLs")
            ->writeString(name, address);
    }
};

TEST_F(KeepLists, CookieListHoldsTheCacheCookiesNotKeptExactly) {
    // The keys 7 and name show that only the values of the IECookies section are read, whatever
    // their keys are.
    sim::writeFile(kSettingsPath, "[IECookies]\r\n7=owner@kept[1].txt\r\nname=owner@Gone[1].txt\r\n");
    addCookie("owner@kept[1].txt");
    addCookie("owner@KEPT[1].txt");  // differs in letter case only: shown in both lists
    addCookie("owner@site[2].txt");
    // This entry's type is 1, not CookieCacheEntry, so it appears in neither list.
    sim::addUrlCacheEntry({"http://site/page.html", "C:\\Cache\\page.html", 1, 10});  // not a cookie

    TFrmIECookies dialog(mainWindow());
    EXPECT_EQ(dialog.caption(), "Options of IE Cookies");
    EXPECT_EQ(dialog.Label1.caption(), "All Cookies :");
    EXPECT_EQ(dialog.Label2.caption(), "Cookies to be keeped :");
    // Only the exact match owner@kept[1].txt is left out of the left list; owner@KEPT[1].txt
    // differs in letter case and stays.
    EXPECT_EQ(dialog.LBXAllCookies.items(), (Strings{"owner@KEPT[1].txt", "owner@site[2].txt"}));
    // The kept list is sorted without regard to letter case, so owner@Gone comes before
    // owner@kept.
    EXPECT_EQ(dialog.LBXCookiesKeeped.items(), (Strings{"owner@Gone[1].txt", "owner@kept[1].txt"}));
}

TEST_F(KeepLists, OkRenumbersTheKeptItemsFromZeroInListOrder) {
    // The kept entries have keys 5 and 9, and the [IE] section that follows must survive the
    // rewrite of IECookies.
    sim::writeFile(kSettingsPath, "[IECookies]\r\n5=b.txt\r\n9=d.txt\r\n[IE]\r\nCookies=1\r\n");
    addCookie("a.txt");
    addCookie("c.txt");
    TFrmIECookies dialog(mainWindow());
    // Select both on the left and move them.
    dialog.LBXAllCookies.setSelected(0, true);
    dialog.LBXAllCookies.setSelected(1, true);
    dialog.BtnAdd.click();
    EXPECT_EQ(dialog.LBXAllCookies.count(), 0u);
    // The moved items a.txt and c.txt are merged into sorted order with b.txt and d.txt rather
    // than added at the end.
    EXPECT_EQ(dialog.LBXCookiesKeeped.items(), (Strings{"a.txt", "b.txt", "c.txt", "d.txt"}));
    dialog.BtnOK.click();
    EXPECT_TRUE(dialog.closed());
    EXPECT_EQ(settings::IniFile(kSettingsPath).readSectionLines("IECookies"),
              (Strings{"0=a.txt", "1=b.txt", "2=c.txt", "3=d.txt"}));
    EXPECT_EQ(read("IE", "Cookies"), "1");
}

TEST_F(KeepLists, EmptyRightListRemovesTheSection) {
    sim::writeFile(kSettingsPath, "[IECookies]\r\n0=a.txt\r\n[IE]\r\nCookies=1\r\n");
    TFrmIECookies dialog(mainWindow());
    dialog.LBXCookiesKeeped.setSelected(0, true);
    dialog.BtnDelete.click();
    EXPECT_EQ(dialog.LBXAllCookies.items(), (Strings{"a.txt"}));
    dialog.BtnOK.click();
    // The whole IECookies section, header included, is removed, leaving the file exactly as the
    // [IE] part was.
    EXPECT_EQ(settingsFile(), "[IE]\r\nCookies=1\r\n");
}

TEST_F(KeepLists, AddressListFromTypedUrlsKeepsEqualsSignsWhole) {
    addTypedUrl("url1", "http://example.com/?a=b&c=d");
    addTypedUrl("url2", "http://kept.example/");
    sim::writeFile(kSettingsPath, "[IEAddressBar]\r\n0=http://kept.example/\r\n");
    TFrmIEAddressBarHistory dialog(mainWindow());
    EXPECT_EQ(dialog.caption(), "Options of IE Address Bar History");
    EXPECT_EQ(dialog.Label1.caption(), "URL List:");
    EXPECT_EQ(dialog.Label2.caption(), "URL List to be keeped:");
    EXPECT_EQ(dialog.LBXAllURL.items(), (Strings{"http://example.com/?a=b&c=d"}));
    EXPECT_EQ(dialog.LBXURLKeeped.items(), (Strings{"http://kept.example/"}));

    dialog.LBXAllURL.setSelected(0, true);
    dialog.BtnAdd.click();
    dialog.BtnOK.click();
    // The written lines keep every equals sign after the first inside the value.
    EXPECT_EQ(settings::IniFile(kSettingsPath).readSectionLines("IEAddressBar"),
              (Strings{"0=http://example.com/?a=b&c=d", "1=http://kept.example/"}));

    // Read back by a new dialog, the address is whole again.
    TFrmIEAddressBarHistory again(mainWindow());
    // Reading back splits each line only at its first equals sign, so ?a=b&c=d comes back whole,
    // and both addresses are now kept, which leaves the left list empty.
    EXPECT_EQ(again.LBXURLKeeped.items(), (Strings{"http://example.com/?a=b&c=d", "http://kept.example/"}));
    EXPECT_EQ(again.LBXAllURL.count(), 0u);
}

TEST_F(KeepLists, MissingSourcesGiveEmptyListsAndCancelWritesNothing) {
    TFrmIEAddressBarHistory addresses(mainWindow());
    EXPECT_EQ(addresses.LBXAllURL.count(), 0u);
    EXPECT_EQ(addresses.LBXURLKeeped.count(), 0u);
    addresses.BtnCancel.click();
    TFrmIECookies cookies(mainWindow());
    EXPECT_EQ(cookies.LBXAllCookies.count(), 0u);
    cookies.BtnCancel.click();
    EXPECT_TRUE(cookies.closed());
    // With no TypedURLs key, no cookie cache entries and no settings file, both dialogs open with
    // empty lists, and Cancel does not create the file.
    EXPECT_FALSE(settingsFile().has_value());
}

TEST_F(KeepLists, SortedListIgnoresLetterCaseAndMovesOnlyTheSelection) {
    addCookie("b.txt");
    addCookie("A.txt");
    addCookie("c.txt");
    TFrmIECookies dialog(mainWindow());
    // A.txt is sorted before b.txt, which shows that the left list is also sorted without regard
    // to letter case.
    EXPECT_EQ(dialog.LBXAllCookies.items(), (Strings{"A.txt", "b.txt", "c.txt"}));
    dialog.LBXAllCookies.setSelected(1, true);
    dialog.BtnAdd.click();
    EXPECT_EQ(dialog.LBXAllCookies.items(), (Strings{"A.txt", "c.txt"}));
    EXPECT_EQ(dialog.LBXCookiesKeeped.items(), (Strings{"b.txt"}));
    // The moved item arrives unselected.
    EXPECT_FALSE(dialog.LBXCookiesKeeped.selected(0));
}

TEST(CookieFileNameTest, TakesThePartAfterTheLastBackslash) {
    EXPECT_EQ(CookieFileName("C:\\Documents and Settings\\Owner\\Cookies\\owner@site[1].txt"), "owner@site[1].txt");
    EXPECT_EQ(CookieFileName("plain.txt"), "plain.txt");
    // A path that ends in a backslash gives an empty name, and a text without any backslash is
    // returned whole.
    EXPECT_EQ(CookieFileName("C:\\Cookies\\"), "");
}

}  // namespace
