#include "platform/codepage.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>

#include "platform/codepage_fold.h"

namespace {

// Unicode code points of bytes 0x80-0x9F; 0 marks the five undefined bytes.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t ByteToCodePoint(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) {
        char32_t cp = kHigh[b - 0x80];
        return cp ? cp : b;  // undefined bytes pass through as C1 controls
    }
    return b;
}

int CodePointToByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    if (cp >= 0x80 && cp <= 0x9F) return static_cast<int>(cp);
    return -1;
}

// Bytes of a code point up to U+FFFF (all that Windows-1252 maps to) in UTF-8.
int Utf8Length(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3; }

// Writes cp (below U+10000) in UTF-8 at `to`; gives the end.
char* PutUtf8(char* to, char32_t cp) {
    if (cp < 0x80) {
        *to++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *to++ = static_cast<char>(0xC0 | (cp >> 6));
        *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *to++ = static_cast<char>(0xE0 | (cp >> 12));
        *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return to;
}

// Decodes one well-formed UTF-8 sequence at s[i]; 0 for a malformed one
// (overlong forms, surrogates and values past U+10FFFF included).
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

char* PutUtf8Any(char* to, char32_t cp) {
    if (cp < 0x10000) return PutUtf8(to, cp);
    *to++ = static_cast<char>(0xF0 | (cp >> 18));
    *to++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    return to;
}

// Unicode's simple lower-case mapping, from the C library's UTF-8 character
// classes (the locale of the process may be plain "C").
char32_t LowerCodePoint(char32_t cp) {
    if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    if (utf8) return static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), utf8));
    // Without that locale at least the code page's letters fold.
    int b = CodePointToByte(cp);
    return b < 0 ? cp : ByteToCodePoint(Cp1252ToLowerChar(static_cast<unsigned char>(b)));
}

}  // namespace

bool IsUtf8(std::string_view s) {
    char32_t cp;
    for (size_t i = 0; i < s.size();) {
        size_t len = DecodeUtf8(s, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string FoldFileName(std::string_view name) {
    std::string utf8 = IsUtf8(name) ? std::string(name) : Cp1252ToUtf8(name);
    std::string out;
    out.reserve(utf8.size());
    char buf[4];
    char32_t cp;
    for (size_t i = 0; i < utf8.size();) {
        size_t len = DecodeUtf8(utf8, i, cp);
        out.append(buf, PutUtf8Any(buf, LowerCodePoint(cp)) - buf);
        i += len;
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        size_t len;
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
        else { out += '?'; ++i; continue; }
        if (i + len > s.size()) { out += '?'; break; }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) { out += '?'; ++i; continue; }
        i += len;
        int b = CodePointToByte(cp);
        if (b < 0 && IsCombiningMark(cp)) {
            // A decomposed letter: put the mark on the letter before it when
            // the code page has that letter, else keep the bare letter.
            if (!out.empty()) {
                int composed = ComposeCp1252(static_cast<unsigned char>(out.back()), cp);
                if (composed >= 0) out.back() = static_cast<char>(composed);
            }
            continue;
        }
        if (b < 0) b = FoldToCp1252(cp);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view s) {
    // Sized exactly first, so that a long list is written without a check per byte.
    size_t size = s.size();
    for (char ch : s)
        if (ch & 0x80) size += Utf8Length(ByteToCodePoint(static_cast<unsigned char>(ch))) - 1;
    std::string out(size, '\0');
    char* to = out.data();
    for (char ch : s) {
        if (ch & 0x80)
            to = PutUtf8(to, ByteToCodePoint(static_cast<unsigned char>(ch)));
        else
            *to++ = ch;
    }
    return out;
}

unsigned char Cp1252ToUpperChar(unsigned char c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // à-þ except ÷
    if (c == 0x9A || c == 0x9C || c == 0x9E) return c - 16;  // š œ ž
    if (c == 0xFF) return 0x9F;                              // ÿ -> Ÿ
    return c;
}

unsigned char Cp1252ToLowerChar(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // À-Þ except ×
    if (c == 0x8A || c == 0x8C || c == 0x8E) return c + 16;  // Š Œ Ž
    if (c == 0x9F) return 0xFF;
    return c;
}

std::string Cp1252ToUpper(std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = static_cast<char>(Cp1252ToUpperChar(static_cast<unsigned char>(ch)));
    return out;
}

std::string Cp1252ToLower(std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = static_cast<char>(Cp1252ToLowerChar(static_cast<unsigned char>(ch)));
    return out;
}

int Cp1252CompareNoCase(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        int ca = Cp1252ToUpperChar(static_cast<unsigned char>(a[i]));
        int cb = Cp1252ToUpperChar(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool Cp1252EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && Cp1252CompareNoCase(a, b) == 0;
}
