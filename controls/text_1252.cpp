/*
 * Bridges Windows-1252 byte strings and QString through UTF-8, using the platform codepage
 * functions. The per-byte character table is built once, on first use, in a function-local static.
 */
#include "controls/text_1252.h"

#include "platform/codepage.h"
#include "resources/string_table.h"

QString FromCp1252(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

std::string ToCp1252(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

QString TableText(int id) { return FromCp1252(LoadString(id)); }

const Cp1252Characters& Cp1252CharacterTable() {
    static const Cp1252Characters table = [] {
        Cp1252Characters t;
        // Each byte is converted on its own, so a byte's entry does not depend on its neighbours.
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            t.shown[b] = FromCp1252(std::string_view(&c, 1));
            t.folded[b] = t.shown[b].toCaseFolded();
        }
        return t;
    }();
    return table;
}
