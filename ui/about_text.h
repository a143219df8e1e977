#pragma once
// The About box's text: the program title, the version and the maker's name and web
// address, which are build settings (CMake cache variables CINARO_MAKER_NAME and
// CINARO_MAKER_URL). Texts are Windows-1252 markup.
#include <string>

// "204" -> "2.04": a point before the last two digits; shorter texts are left alone.
std::string VersionText(const std::string& digits);

// The maker's name and web address this program was built with.
const char* MakerName();
const char* MakerWebAddress();

// The markup of the About box for the given year.
std::string AboutMarkup(int year);
