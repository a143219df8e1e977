/*
 * Supplies the out-of-line parts of message formatting. Printf formats into a std::string whose
 * size a first, measuring pass finds. FormatSignatureErrors compares a table of format signatures
 * with their texts and reports each mismatch as a message.
 */
#include "app/format_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <set>

namespace format_detail {

std::string Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The measuring pass consumes its va_list, so it gets a copy and args stays usable for the
    // real call.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        // One byte more for the terminator vsnprintf writes, trimmed afterwards; n <= 0 leaves the
        // result empty.
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}

}  // namespace format_detail

std::vector<std::string> FormatSignatureErrors(std::span<const FormatSignature> signatures,
                                               const std::vector<std::pair<int, std::string>>& texts) {
    std::vector<std::string> errors;
    std::set<int> described;
    for (const FormatSignature& s : signatures) {
        described.insert(s.id);
        auto text = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.first == s.id; });
        if (text == texts.end()) {
            errors.push_back(std::to_string(s.id) + ": no such text");
            continue;
        }
        FormatConversionList found = FormatConversions(text->second);
        if (!found.Is(s.conversions))
            errors.push_back(std::to_string(s.id) + ": callers pass \"" + s.conversions + "\", the text takes \"" +
                             std::string(found.View()) + "\"");
    }
    for (const auto& [id, text] : texts)
        if (!FormatConversions(text).Is("") && !described.count(id))
            errors.push_back(std::to_string(id) + ": a format without recorded argument kinds");
    return errors;
}
