/*
 * A clickable text label that lays out a small tag language: bold, underline, big, link, line
 * breaks and horizontal rules. An optional "sym:N" prefix selects a 32-pixel symbol image drawn at
 * the left. Changes to the text, the symbol bitmap or the width mark the layout dirty. Layout, run
 * on demand by paintEvent and the accessors, splits the text into styled pieces with rectangles,
 * rule rows, a content height and the link's area. Offset shifts everything vertically by the
 * alignment, and a click counts only inside the link area.
 */
#include "controls/owner_html_text_ctrl.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/bitmaps.h"
#include "controls/fonts.h"
#include "controls/palette.h"

namespace {

QFont CaptionFont(bool big, bool bold, bool underline) {
    // Every piece uses the same face in 8 or 10 points. Links are drawn underlined through the
    // underline flag.
    return ProgramFont(QStringLiteral("Ms Shell Dlg"), big ? 10 : 8, bold, underline);
}

constexpr int kMargin = 4;
constexpr int kSymbolWidth = 38;

}  // namespace

CHtmlTextCtrl::CHtmlTextCtrl(QWidget* parent) : QAbstractButton(parent), link_(GetColor(pal::Link)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void CHtmlTextCtrl::SetText(const QString& text) {
    QAbstractButton::setText(text);
    body_ = text;
    // Worked example: "sym:12Hello" sets symbol_ to 12 and leaves "Hello" to lay out. A "sym:"
    // with no digits after it is kept as text, and symbol_ is not changed.
    if (body_.startsWith(QStringLiteral("sym:"), Qt::CaseInsensitive)) {
        int i = 4;
        while (i < body_.size() && body_.at(i).isDigit()) ++i;
        if (i > 4) {
            symbol_ = body_.mid(4, i - 4).toInt();
            body_.remove(0, i);
        }
    }
    dirty_ = true;
    update();
}

void CHtmlTextCtrl::SetColours(QColor background, QColor text) {
    background_ = background;
    text_ = text;
    update();
}

void CHtmlTextCtrl::SetVAlign(VAlign align) {
    align_ = align;
    update();
}

void CHtmlTextCtrl::SetSymbolBitmap(int bitmapId) {
    symbolBitmap_ = bitmapId;
    dirty_ = true;
    update();
}

void CHtmlTextCtrl::resizeEvent(QResizeEvent* e) {
    dirty_ = true;
    QAbstractButton::resizeEvent(e);
}

void CHtmlTextCtrl::Layout() {
    pieces_.clear();
    rules_.clear();
    linkRect_ = QRect();
    // Room for the symbol is kept only when the bitmap resource actually loads.
    const bool withSymbol = symbolBitmap_ != 0 && !BitmapResource(symbolBitmap_).isNull();
    const int left = (withSymbol ? kSymbolWidth : 0) + kMargin;
    const int right = width() - kMargin;
    // The line height comes from the big font, so lines keep the same pitch whatever their styles.
    const int lineHeight = QFontMetrics(CaptionFont(true, false, false)).height();  // "Abq" in the big font
    bool bold = false, underline = false, big = false, link = false;
    int x = left, y = 0;
    bool lineUsed = false;
    QPoint linkStart;
    QRect linkArea;

    auto place = [&](const QString& word) {
        const QFont f = CaptionFont(big, bold, underline || link);
        const int w = QFontMetrics(f).horizontalAdvance(word);
        // A word wraps only when the current line already has something on it and the word would
        // fit on an empty line. A word wider than the whole line stays where it is and overflows.
        if (x > left && x + w > right && w <= right - left) {
            x = left;
            y += lineHeight;
        }
        Piece piece;
        piece.text = word;
        piece.bold = bold;
        piece.underline = underline || link;
        piece.big = big;
        piece.link = link;
        // Small-font pieces sit 2 pixels lower, so small text lines up with big text on the same
        // line.
        piece.rect = QRect(x, y + (big ? 0 : 2), w, lineHeight);
        // Pieces inside a link are joined into one rectangle. It is merged into linkRect_ when the
        // link closes, or at the end of the text if the link is never closed.
        if (link) linkArea = linkArea.united(piece.rect);
        pieces_ << piece;
        x += w;
        lineUsed = true;
    };

    const QString& t = body_;
    int i = 0;
    while (i < t.size()) {
        if (t.at(i) == QLatin1Char('<')) {
            const int close = t.indexOf(QLatin1Char('>'), i);
            if (close < 0) {
                // The rest of the text is shown together with the error and layout stops, so a "<"
                // with no closing ">" cannot hide the text after it.
                place(t.mid(i) + QStringLiteral("(error: missing endtag)"));
                break;
            }
            const QString tag = t.mid(i, close - i + 1);
            const QString lower = tag.toLower();
            // Tags are matched case-insensitively and must match exactly, so a tag with attributes
            // or spaces falls to the unknown-token branch.
            i = close + 1;
            if (lower == QLatin1String("<b>")) bold = true;
            else if (lower == QLatin1String("</b>")) bold = false;
            else if (lower == QLatin1String("<u>")) underline = true;
            else if (lower == QLatin1String("</u>")) underline = false;
            else if (lower == QLatin1String("<big>")) big = true;
            else if (lower == QLatin1String("</big>")) big = false;
            else if (lower == QLatin1String("<link>")) { link = true; linkArea = QRect(); }
            else if (lower == QLatin1String("</link>")) { link = false; linkRect_ = linkRect_.united(linkArea); }
            else if (lower == QLatin1String("<br>")) {
                x = left;
                y += lineHeight;
                lineUsed = false;
            } else if (lower == QLatin1String("<line>")) {
                // The rule is drawn 2 pixels below the current line, and the next line starts 3
                // pixels below the rule.
                const int ruleY = y + lineHeight + 2;
                rules_ << ruleY;
                x = left;
                y = ruleY + 3;
                lineUsed = false;
            } else {
                place(QStringLiteral("(error: unknown token \"%1\")").arg(tag));
            }
            continue;
        }
        // A word: up to a blank or "<", with at most one blank after it kept.
        int j = i;
        while (j < t.size() && t.at(j) != QLatin1Char(' ') && t.at(j) != QLatin1Char('<')) ++j;
        // Keeping the single trailing blank inside the word makes the gap part of its measured
        // width.
        if (j < t.size() && t.at(j) == QLatin1Char(' ')) ++j;
        if (j == i) ++j;  // never stall
        place(t.mid(i, j - i));
        i = j;
    }
    if (link) linkRect_ = linkRect_.united(linkArea);
    // A line that was opened by a break but holds nothing does not add height. A rule still
    // reaches one pixel past its own row.
    int bottom = lineUsed ? y + lineHeight : y;
    for (int r : rules_) bottom = qMax(bottom, r + 1);
    height_ = bottom;
    dirty_ = false;
}

QVector<CHtmlTextCtrl::Piece> CHtmlTextCtrl::Pieces() {
    if (dirty_) Layout();
    return pieces_;
}

QVector<int> CHtmlTextCtrl::RuleRows() {
    if (dirty_) Layout();
    return rules_;
}

int CHtmlTextCtrl::ContentHeight() {
    if (dirty_) Layout();
    return height_;
}

int CHtmlTextCtrl::Offset() const {
    const int free = height() - height_;
    // Worked example: a 50-pixel control with 30 pixels of content has 20 pixels free, giving an
    // offset of 19 at the bottom and 10 in the centre. Content taller than the control gives 0.
    if (align_ == VAlign::Bottom) return qMax(0, free - 1);
    if (align_ == VAlign::Centre) return qMax(0, free / 2);
    return 0;
}

QRect CHtmlTextCtrl::LinkRect() {
    if (dirty_) Layout();
    return linkRect_.translated(0, Offset());
}

bool CHtmlTextCtrl::hitButton(const QPoint& pos) const {
    // Returns false while the layout is stale, because the link rectangle would belong to an
    // earlier text or width.
    return !dirty_ && linkRect_.translated(0, Offset()).contains(pos);
}

void CHtmlTextCtrl::mouseMoveEvent(QMouseEvent* e) {
    if (hitButton(e->position().toPoint()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QAbstractButton::mouseMoveEvent(e);
}

void CHtmlTextCtrl::paintEvent(QPaintEvent*) {
    if (dirty_) Layout();
    QPainter p(this);
    p.fillRect(rect(), background_);
    if (symbolBitmap_ != 0 && symbol_ >= 0) {
        const ImageStrip symbols = ImageStrip::FromResource(symbolBitmap_, 32, 32);
        // The 32-pixel symbol is centred vertically, or placed at the top when the control is not
        // taller than 32 pixels.
        const int top = height() > 32 ? (height() - 32) / 2 : 0;
        symbols.Draw(p, symbol_, QPoint(0, top));
    }
    const int dy = Offset();
    for (const Piece& piece : pieces_) {
        p.setFont(CaptionFont(piece.big, piece.bold, piece.underline));
        p.setPen(piece.link ? link_ : text_);
        p.drawText(piece.rect.translated(0, dy), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, piece.text);
    }
    p.setPen(line_);
    // Rules run the full width of the control, including the symbol column, and move with the same
    // vertical offset as the text.
    for (int r : rules_) p.drawLine(0, r + dy, width() - 1, r + dy);
}
