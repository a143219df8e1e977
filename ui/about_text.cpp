/*
 * Builds the About box's markup from string-table texts and from the maker's name and web address.
 * The name and address are fixed when the program is built, and the #error checks stop any build
 * that lacks either setting. Everything is joined as Windows-1252 text.
 */
#include "ui/about_text.h"

#include "platform/codepage.h"
#include "resources/string_table.h"

#ifndef CINARO_MAKER_NAME
#error "CINARO_MAKER_NAME is set by ui/CMakeLists.txt"
#endif
#ifndef CINARO_MAKER_URL
#error "CINARO_MAKER_URL is set by ui/CMakeLists.txt"
#endif

namespace {
constexpr int kVersionString = 100;
constexpr int kProgramTitle = 57344;
constexpr int kTmdbAttribution = 38020;
}  // namespace

std::string VersionText(const std::string& digits) {
    if (digits.size() < 3) return digits;
    // Inserts a point before the last two characters, so "1234" gives "12.34" and "100" gives
    // "1.00"; "12", "5" or an empty text come back unchanged.
    return digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
}

const char* MakerName() { return CINARO_MAKER_NAME; }
const char* MakerWebAddress() { return CINARO_MAKER_URL; }

std::string AboutMarkup(int year) {
    // Build settings arrive in UTF-8 like every other source text.
    const std::string maker = Utf8ToCp1252(MakerName());
    // Converted to Windows-1252 so that they match the string-table texts they are joined with.
    const std::string web = Utf8ToCp1252(MakerWebAddress());
    std::string m = "<hbmp><tab40>";
    m += "<br><br><br><tab40><strong>" + LoadString(kProgramTitle) + "</strong>";
    m += "<br><tab40>Version " + VersionText(LoadString(kVersionString));
    m += "<br><br><tab40>\xA9 " + std::to_string(year) + " " + maker;
    m += "<br><tab40>" + web;
    m += "<br><br><tab40>Informationen und Updates finden Sie unter " + web;
    // The film database's terms ask for this notice wherever its data is used.
    m += "<br><br><tab40>" + LoadString(kTmdbAttribution);
    return m;
}
