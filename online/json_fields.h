#pragma once
// Reading the film databases' JSON answers: nlohmann's parser without
// exceptions, and field getters that give an empty value for a missing field
// or one of another type, so a hostile answer cannot throw.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The parsed document; a discarded value when the body is no JSON.
nlohmann::json ParseJsonBody(std::string_view body);

// A string field converted from UTF-8 to Windows-1252; empty when missing.
std::string JsonText(const nlohmann::json& object, const char* key);
// The same, kept as UTF-8.
std::string JsonUtf8(const nlohmann::json& object, const char* key);
// An integer field (a number, or a string of digits); def when missing.
long long JsonInt(const nlohmann::json& object, const char* key, long long def = 0);
// The array or object under key, or an empty one.
const nlohmann::json& JsonArray(const nlohmann::json& object, const char* key);
const nlohmann::json& JsonObject(const nlohmann::json& object, const char* key);

// The leading four-digit year of "YYYY..." (also "+YYYY-..."), 0 otherwise.
int YearOfDate(const std::string& date);
