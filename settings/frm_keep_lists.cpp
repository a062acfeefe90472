/*
 * Builds the two keep-list dialogs on one base. Each FormCreate first loads the kept items into
 * the right list, then walks what exists now and adds to the left only items not already kept, so
 * at load an item never shows in both lists. The cookie dialog takes file names from the URL
 * cache's cookie entries. The address bar dialog takes the string values of the current user's
 * TypedURLs key. OK replaces the whole section with the right list.
 */
#include "settings/frm_keep_lists.h"

#include "erasers/ie.h"
#include "platform/inet.h"
#include "platform/registry.h"
#include "settings/ini_file.h"
#include "settings/schema.h"

namespace ui = platform::ui;

namespace {

constexpr const char* kTypedUrlsKey = "\\Software\\Microsoft\\Internet Explorer\\TypedURLs";

const ListPairLayout CookiesLayout{.caption = "Options of IE Cookies",
                                   .clientWidth = 418,
                                   .clientHeight = 283,
                                   .leftLabel = "All Cookies :",
                                   .rightLabel = "Cookies to be keeped :",
                                   .className = "TFrmIECookies"};

const ListPairLayout AddressBarLayout{.caption = "Options of IE Address Bar History",
                                      .clientWidth = 417,
                                      .clientHeight = 285,
                                      .leftLabel = "URL List:",
                                      .rightLabel = "URL List to be keeped:",
                                      .className = "TFrmIEAddressBarHistory"};

}  // namespace

std::string CookieFileName(const std::string& localFile) {
    const size_t slash = localFile.rfind('\\');
    // No backslash gives the whole text, and a trailing backslash gives an empty name.
    return slash == std::string::npos ? localFile : localFile.substr(slash + 1);
}

TKeepListForm::TKeepListForm(ui::Window& owner, const ListPairLayout& layout, const char* section)
    : TListPairForm(owner, layout), section_(section) {}

// Has to run before any AddExistingItem call, because that check looks only at what the right list
// already holds.
void TKeepListForm::LoadKeptItems() {
    for (const std::string& item : ReadKeepList(settings::SettingsFilePath(), section_)) RightList.addItem(item);
}

void TKeepListForm::AddExistingItem(const std::string& item) {
    if (!RightList.contains(item)) LeftList.addItem(item);
}

void TKeepListForm::BtnOKClick() {
    settings::IniFile ini(settings::SettingsFilePath());
    // Erasing first drops keys left over from a longer earlier list; with an empty right list
    // nothing is written back.
    ini.eraseSection(section_);
    const auto kept = RightList.items();
    for (size_t position = 0; position < kept.size(); ++position)
        ini.writeString(section_, std::to_string(position), kept[position]);
    close();
}

TFrmIECookies::TFrmIECookies(ui::Window& owner) : TKeepListForm(owner, CookiesLayout, settings::section::IECookies) {
    FormCreate();
}

void TFrmIECookies::FormCreate() {
    LoadKeptItems();
    platform::UrlCacheWalk walk;
    platform::UrlCacheEntry entry;
    for (;;) {
        const auto step = walk.next(entry);
        if (step == platform::UrlCacheWalk::Step::End) break;
        // An entry that cannot be read is skipped and the walk goes on; only End stops it.
        if (step == platform::UrlCacheWalk::Step::Unreadable) continue;
        if (entry.type & platform::CookieCacheEntry) AddExistingItem(CookieFileName(entry.localFile));
    }
}

TFrmIEAddressBarHistory::TFrmIEAddressBarHistory(ui::Window& owner)
    : TKeepListForm(owner, AddressBarLayout, settings::section::IEAddressBar) {
    FormCreate();
}

void TFrmIEAddressBarHistory::FormCreate() {
    LoadKeptItems();
    const auto key = platform::RegKey::open(platform::RegRoot::CurrentUser, kTypedUrlsKey);
    if (!key) return;
    // Without a TypedURLs key the left list stays empty; values that cannot be read as strings are
    // skipped.
    for (const std::string& name : key->valueNames()) {
        if (auto address = key->readString(name)) AddExistingItem(*address);
    }
}
