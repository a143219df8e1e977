#include "print/text_width_bound.h"

#include <QFontMetricsF>
#include <QHash>

#include <array>
#include <cstdint>

#include "controls/text_1252.h"

// The advances and widening kerns of one font, filled as texts need them: the kern of
// a pair is measured the first time the pair occurs.
struct TextWidthBound::Tables {
    explicit Tables(const QFont& font) : metrics(font) {
        for (int b = 0; b < 256; ++b) {
            const unsigned char byte = static_cast<unsigned char>(b);
            // Control characters, DEL, the code page's unassigned bytes (shown as C1
            // controls) and the soft hyphen are laid out by rules of their own.
            usable[b] = b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 &&
                        b != 0x9D && b != 0xAD;
            if (usable[b]) {
                character[b] = FromCp1252(std::string_view(reinterpret_cast<const char*>(&byte), 1));
                advance[b] = metrics.horizontalAdvance(character[b]);
            }
        }
    }
    double Kern(unsigned char a, unsigned char b) {
        const int pair = a << 8 | b;
        if (!known[pair]) {
            known[pair] = true;
            const double kern = metrics.horizontalAdvance(character[a] + character[b]) - advance[a] - advance[b];
            widening[pair] = kern > 0 ? static_cast<float>(kern) : 0.0f;
        }
        return widening[pair];
    }

    QFontMetricsF metrics;
    std::array<bool, 256> usable{};
    std::array<double, 256> advance{};
    std::array<QString, 256> character;
    std::array<bool, 65536> known{};
    std::array<float, 65536> widening{};  // 64ths of a pixel: exact
};

namespace {

// Tables are kept per font for the program's run: the list's few fonts, each filled once.
QHash<QString, std::shared_ptr<TextWidthBound::Tables>>& TablesByFont() {
    static QHash<QString, std::shared_ptr<TextWidthBound::Tables>> tables;
    return tables;
}

}  // namespace

TextWidthBound::TextWidthBound(const QFont& font) {
    auto& all = TablesByFont();
    const QString key = font.key();
    auto it = all.find(key);
    if (it == all.end()) it = all.insert(key, std::make_shared<Tables>(font));
    tables_ = *it;
}

int TextWidthBound::Of(std::string_view text) const {
    Tables& t = *tables_;
    // Advances and kerns are whole 64ths of a pixel: the sum is exact, and the laid-out
    // width (the same advances, kerns that only narrow left out) rounds to at most this.
    double sum = 0;
    unsigned char previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (!t.usable[b]) return kNone;
        sum += t.advance[b];
        if (i > 0) sum += t.Kern(previous, b);
        previous = b;
    }
    return static_cast<int>(sum + 0.5);
}
