#pragma once
// The catalogue's style sheet and script, compiled in: the pages load nothing
// from outside.
#include <string_view>

std::string_view WebStyleSheet();
std::string_view WebScript();
// Shown where a film has no cover picture (SVG).
std::string_view WebNoCoverPicture();
