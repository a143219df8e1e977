#pragma once
// Reading the values other programs write: years, running times, dates and
// lists of names, as text (Windows-1252) from a file field.
#include <string>
#include <string_view>
#include <vector>

#include "app/date.h"

std::string TrimBlanks(std::string_view text);
// The pieces between any of the separators, trimmed, empty ones dropped.
// " / " style separators are given as strings.
std::vector<std::string> SplitNames(std::string_view text, const std::vector<std::string_view>& separators);
// The first whole number in the text, 0 when none.
int FirstNumber(std::string_view text);
// A four-digit year anywhere in the text ("2004", "12/05/2004", "2004-05-12").
int YearIn(std::string_view text);
// Minutes from "95", "95 min", "1h35", "1:35", "1 h 35 min"; 0 when none.
int MinutesIn(std::string_view text);
// A date "dd.mm.yyyy", "dd/mm/yyyy" or "yyyy-mm-dd" (time of day ignored);
// empty when none.
CDatum DateIn(std::string_view text);
// A decimal number with "." or ","; false when the text holds none.
bool DecimalIn(std::string_view text, double& value);
