/*
 * Wraps nlohmann's JSON in lookups that never throw. Field finds a key only inside an object, and
 * each getter checks the found value's type before reading it, falling back to an empty string,
 * def, or a shared static empty array or object. Because those statics are returned by reference,
 * callers can chain JsonObject and JsonArray lookups through missing fields with no copies and no
 * null checks.
 */
#include "online/json_fields.h"

#include "platform/codepage.h"

namespace {
const nlohmann::json& EmptyArray() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}
const nlohmann::json* Field(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

nlohmann::json ParseJsonBody(std::string_view body) {
    // The null callback and false for allow_exceptions make a malformed body give a discarded
    // value instead of throwing; every getter then finds no object in it and returns its default.
    return nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
}

std::string JsonUtf8(const nlohmann::json& object, const char* key) {
    const nlohmann::json* f = Field(object, key);
    return f && f->is_string() ? f->get_ref<const std::string&>() : std::string();
}

std::string JsonText(const nlohmann::json& object, const char* key) { return Utf8ToCp1252(JsonUtf8(object, key)); }

long long JsonInt(const nlohmann::json& object, const char* key, long long def) {
    const nlohmann::json* f = Field(object, key);
    if (!f) return def;
    if (f->is_number_integer()) return f->get<long long>();
    if (f->is_number_float()) {
        double d = f->get<double>();
        // The ±1e15 bound keeps the cast defined, and the cast truncates toward zero, so 1999.9
        // gives 1999.
        return d > -1e15 && d < 1e15 ? static_cast<long long>(d) : def;
    }
    if (f->is_string()) {
        const std::string& s = f->get_ref<const std::string&>();
        // Digits only and at most 15 of them keep stoll from throwing on format or range: "2001"
        // gives 2001, while "-5" or "12a" give def.
        if (s.empty() || s.size() > 15 || s.find_first_not_of("0123456789") != std::string::npos) return def;
        return std::stoll(s);
    }
    return def;
}

const nlohmann::json& JsonArray(const nlohmann::json& object, const char* key) {
    const nlohmann::json* f = Field(object, key);
    return f && f->is_array() ? *f : EmptyArray();
}

const nlohmann::json& JsonObject(const nlohmann::json& object, const char* key) {
    const nlohmann::json* f = Field(object, key);
    return f && f->is_object() ? *f : EmptyObject();
}

int YearOfDate(const std::string& date) {
    // A leading '+' is skipped and exactly four digits must follow: "+1999-05-12" and "1999" give
    // 1999, "99-05" gives 0.
    size_t i = !date.empty() && (date[0] == '+') ? 1 : 0;
    if (date.size() < i + 4) return 0;
    int year = 0;
    for (size_t k = i; k < i + 4; ++k) {
        if (date[k] < '0' || date[k] > '9') return 0;
        year = year * 10 + (date[k] - '0');
    }
    // Wikidata writes long years with more digits: "+10000-..." is no film year.
    if (date.size() > i + 4 && date[i + 4] >= '0' && date[i + 4] <= '9') return 0;
    return year;
}
