// The keep-list dialogs: TFrmIECookies (cookies the cookie eraser spares)
// and TFrmIEAddressBarHistory (typed addresses the address bar eraser
// spares). One family: the left list holds what exists now (the URL cache's
// cookies, the TypedURLs values), the right list the kept items from the
// dialog's section; OK rewrites the section with keys 0, 1, ... in the right
// list's order.
#pragma once

#include "settings/list_pair_form.h"

class TKeepListForm : public TListPairForm {
public:
    // Erases the section, writes the right list's items as keys 0, 1, ...
    // and closes; a refused write leaves the dialog open.
    void BtnOKClick() override;

protected:
    TKeepListForm(platform::ui::Window& owner, const ListPairLayout& layout, const char* section);
    // The right list from the section, in file order.
    void LoadKeptItems();
    // Adds an existing item to the left list unless the right list holds
    // exactly the same text.
    void AddExistingItem(const std::string& item);

private:
    const char* section_;
};

class TFrmIECookies : public TKeepListForm {
public:
    explicit TFrmIECookies(platform::ui::Window& owner);
    platform::ui::ListBox& LBXAllCookies = LeftList;
    platform::ui::ListBox& LBXCookiesKeeped = RightList;
    void FormCreate();
};

class TFrmIEAddressBarHistory : public TKeepListForm {
public:
    explicit TFrmIEAddressBarHistory(platform::ui::Window& owner);
    platform::ui::ListBox& LBXAllURL = LeftList;
    platform::ui::ListBox& LBXURLKeeped = RightList;
    void FormCreate();
};

// The file name part (after the last backslash) of a cookie's local file.
std::string CookieFileName(const std::string& localFile);
