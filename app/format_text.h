#pragma once
// printf-style filling of the program's messages. A format comes either from the
// string table, through a named id whose argument kinds are recorded in
// app/text_ids.h, or as a literal in the source; both are checked against the
// arguments when the call is compiled, so a format can never read an argument
// of the wrong kind.
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "resources/string_table.h"

// The conversions of a printf format in order, each as "%" + length modifier +
// conversion letter, without flags, width and precision: "%d von %d" -> "%d%d".
// A conversion this program does not pass ("*" widths, "%n", a lone "%") shows
// as "%?" so that it matches no argument list. Kept in a fixed buffer so that
// it can run while a call is compiled.
class FormatConversionList {
public:
    constexpr void Add(std::string_view conversion) {
        for (char c : conversion) {
            if (size_ + 1 >= sizeof text_) {
                overflow_ = true;
                return;
            }
            text_[size_++] = c;
        }
    }
    // Never equal when either list was too long to hold.
    constexpr bool Is(std::string_view conversions) const { return !overflow_ && View() == conversions; }
    constexpr bool operator==(const FormatConversionList& other) const { return !other.overflow_ && Is(other.View()); }
    constexpr std::string_view View() const { return {text_, size_}; }

private:
    char text_[64] = {};
    size_t size_ = 0;
    bool overflow_ = false;
};

constexpr FormatConversionList FormatConversions(std::string_view format) {
    FormatConversionList out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (++i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos) ++i;
        while (i < format.size() && ((format[i] >= '0' && format[i] <= '9') || format[i] == '.')) ++i;
        size_t start = i;
        while (i < format.size() && (format[i] == 'l' || format[i] == 'h')) ++i;
        if (i < format.size() && std::string_view("dius").find(format[i]) != std::string_view::npos) {
            out.Add("%");
            out.Add(format.substr(start, i + 1 - start));
        } else {
            out.Add("%?");
        }
    }
    return out;
}

// The argument kinds a format may take, and the conversion each one fills.
// Text is passed as std::string or const char* (Windows-1252).
template <class T>
struct FormatKind;
template <>
struct FormatKind<int> {
    static constexpr std::string_view conversion = "%d";
    using Param = int;
};
template <>
struct FormatKind<unsigned long> {
    static constexpr std::string_view conversion = "%lu";
    using Param = unsigned long;
};
struct FormatTextArg {
    FormatTextArg(const char* text) : text(text ? text : "") {}
    FormatTextArg(const std::string& text) : text(text.c_str()) {}
    const char* text;
};
template <>
struct FormatKind<const char*> {
    static constexpr std::string_view conversion = "%s";
    using Param = FormatTextArg;
};

template <class... Kinds>
constexpr FormatConversionList FormatKindConversions() {
    FormatConversionList out;
    (out.Add(FormatKind<Kinds>::conversion), ...);
    return out;
}

// One entry of the table of string-table formats: the id and the conversions
// its callers fill ("%s%d%d").
struct FormatSignature {
    int id;
    const char* conversions;
};

// What is wrong between a table of signatures and the texts they describe:
// a text whose conversions differ from its signature, a signature without a
// text, and a text with conversions but no signature. Empty when all agree.
std::vector<std::string> FormatSignatureErrors(std::span<const FormatSignature> signatures,
                                               const std::vector<std::pair<int, std::string>>& texts);

// A string id whose text is a format taking arguments of the kinds Kinds.
// Only made by RecordedFormat (app/text_ids.h), which checks the kinds against
// the table of signatures.
template <class... Kinds>
class TextFormat {
public:
    int id;

private:
    constexpr explicit TextFormat(int id) : id(id) {}
    template <class... K>
    friend consteval TextFormat<K...> RecordedFormat(int id);
};

namespace format_detail {
// The printf behind both forms, for formats already checked against their arguments.
std::string Printf(const char* format, ...);

template <class T>
constexpr auto Pass(T value) {
    if constexpr (std::is_same_v<T, FormatTextArg>)
        return value.text;
    else
        return value;
}

// The kind a literal format's argument counts as.
template <class T>
using KindOf = std::conditional_t<std::is_convertible_v<const T&, std::string_view>, const char*, T>;
}  // namespace format_detail

// A format written in the source, checked against Kinds when compiled.
template <class... Kinds>
struct LiteralFormat {
    template <size_t N>
    consteval LiteralFormat(const char (&format)[N]) : text(format) {
        if (!(FormatConversions(format) == FormatKindConversions<Kinds...>()))
            throw "the format's conversions do not match the arguments";
    }
    const char* text;
};

// FormatText(kTextChecksumAsk, fileName, sum, stored): a string-table format.
template <class... Kinds>
std::string FormatText(TextFormat<Kinds...> format, typename FormatKind<Kinds>::Param... args) {
    const std::string& pattern = LoadString(format.id);
    // The table is checked by a test; a text that went wrong all the same is
    // shown bare rather than handed to printf.
    if (!(FormatConversions(pattern) == FormatKindConversions<Kinds...>())) return pattern;
    return format_detail::Printf(pattern.c_str(), format_detail::Pass(args)...);
}

// FormatText("%s (%d)", name, count): a literal format.
template <class... Args>
std::string FormatText(LiteralFormat<format_detail::KindOf<std::decay_t<Args>>...> format, const Args&... args) {
    return format_detail::Printf(
        format.text,
        format_detail::Pass(typename FormatKind<format_detail::KindOf<std::decay_t<Args>>>::Param(args))...);
}
