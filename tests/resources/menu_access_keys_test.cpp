// Access keys of the menus: within one menu bar and within one popup no two entries share
// a letter (a shared one only cycles between them), and the items named below carry one.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "resources/menus.h"

namespace {

// The letter after "&" (lower case), 0 when there is none; "&&" is a literal "&".
char AccessKey(const char* text) {
    for (const char* p = text; p && *p; ++p) {
        if (*p != '&') continue;
        if (p[1] == '&') {
            ++p;
            continue;
        }
        return char(std::tolower(static_cast<unsigned char>(p[1])));
    }
    return 0;
}

// "Listenfelder / Statusleiste share l" for each clash among the texts.
template <class Texts>
std::string Clashes(const Texts& texts) {
    std::map<char, std::string> seen;
    std::string clashes;
    for (const char* text : texts) {
        const char key = AccessKey(text);
        if (!key) continue;
        auto [at, fresh] = seen.emplace(key, text);
        if (!fresh) clashes += at->second + " / " + text + " share " + key + "; ";
    }
    return clashes;
}

TEST(MenuAccessKeys, NoTwoEntriesOfABarOrAPopupShareOne) {
    for (const MenuTable* table : {&kMenu128, &kMenu133, &kMenu134, &kMenu135, &kMenu151, &kMenu159, &kMenu161}) {
        std::vector<const char*> titles;
        for (const MenuPopup& popup : table->popups) {
            titles.push_back(popup.text);
            std::vector<const char*> items;
            for (const MenuItem& item : popup.items)
                if (item.command != 0) items.push_back(item.text);
            EXPECT_EQ(Clashes(items), "") << "menu " << table->id << " " << popup.text;
        }
        EXPECT_EQ(Clashes(titles), "") << "menu bar " << table->id;
    }
    EXPECT_EQ(AccessKey("Status&leiste"), 'l');
    EXPECT_EQ(AccessKey("A && B"), 0);
}

TEST(MenuAccessKeys, OptionsAndTheListFieldsCarryOne) {
    for (const MenuTable* table : {&kMenu128, &kMenu133, &kMenu135})
        for (const MenuPopup& popup : table->popups)
            for (const MenuItem& item : popup.items)
                if (item.command == cmd::Options || item.command == cmd::ListFields) {
                    EXPECT_NE(AccessKey(item.text), 0) << table->id << " " << item.text;
                }
}

}  // namespace
