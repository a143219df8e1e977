#pragma once
// Small rules shared by the film record, the cast register and the queries.
#include <string>
#include <string_view>

// The comparison form of a person, genre or language name: lower case with
// every blank, comma and dash removed. Two names are equal when these are.
std::string NormalizeName(std::string_view name);

// Whether a film with age rating r (0-5) shows under age class 0-9.
bool AgeClassShows(int ageClass, int rating);

// The leading decimal number of a cell for the number sort: "," counts as
// ".", and a text that does not begin with a number gives 0.
double LeadingNumber(std::string_view text);
