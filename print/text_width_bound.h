#pragma once
// An upper bound of a text's width in a font, summed from the advance of each character
// and the widening kerning of each pair of neighbours, without laying the text out.
// Fitting a column over a long list measures only the few texts whose bound can beat
// the widest one measured so far, and still finds the same width as measuring them all.
#include <QFont>

#include <climits>
#include <memory>
#include <string_view>

class TextWidthBound {
public:
    explicit TextWidthBound(const QFont& font);

    // Never less than QFontMetrics(font).horizontalAdvance(FromCp1252(text)); kNone for a
    // text with a character whose width depends on more than its neighbours (control
    // characters, tabs, the soft hyphen): such texts must be measured.
    int Of(std::string_view cp1252) const;
    static constexpr int kNone = INT_MAX;

    struct Tables;  // per font, shared by every bound of that font

private:
    std::shared_ptr<Tables> tables_;
};
