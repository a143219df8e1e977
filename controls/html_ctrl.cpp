/*
 * Turns the markup into a laid-out page. LayoutPass walks the text token by token and returns the
 * height, the link table and the placed words; with no painter it only measures, otherwise it also
 * draws. Layout runs a measuring pass to size the page image and then a drawing pass into it,
 * repeating once when showing or hiding the scroll bar changes the client width. EnsureLayout
 * reruns Layout when the text differs from the last one (newlines turned into blanks) or when a
 * resize, background or scroll bar change cleared layoutValid_. Painting copies the visible slice
 * of the page at scrollPos_, and mouse handling tests points against the link table in page
 * coordinates.
 */
#include "controls/html_ctrl.h"

#include <algorithm>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "app/ui_port.h"
#include "controls/dialog_bitmaps.h"
#include "controls/fonts.h"
#include "platform/codepage.h"

namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed(224, 0, 0);
const QColor kLinkBlue(0, 0, 255);
const QColor kYellow(255, 255, 192);

// Tags in the order of the program's tag list; the position is the tag's number.
enum Tag {
    TagBr, TagStrong, TagStrongEnd, TagRed, TagRedEnd, TagHr, TagYellowLine, TagTab, TagImg, TagBmp,
    TagH1, TagH1End, TagRTab, TagSmallHr, TagNewline, TagHbmp, TagButton, TagButtonEnd, TagUnknown
};
constexpr const char* kFixedTags[] = {
    "<br>",  "<strong>", "</strong>", "<red>",      "</red>",     "<hr>",   "<yellowline>", "<tabx>", "<imgx>",
    "<bmpx>", "<h1>",    "</h1>",     "<rtabx>",    "<smallhr>",  "<newlinex>", "<hbmp>",   "<button>", "</button>",
};

// Decimal number after a prefix: leading blanks skipped, optional sign, stops at the first non-digit.
int ReadNumber(const QString& s, int from) {
    // Example: for "<tab 40>" read from index 4, the blank is skipped, 40 is read and the '>'
    // stops it. Only ASCII digits count.
    int i = from;
    while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) negative = s[i++] == QLatin1Char('-');
    long long v = 0;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        v = v * 10 + (s[i].unicode() - '0');
        // Capping at one billion keeps v * 10 from overflowing and keeps the result within int for
        // any run of digits.
        if (v > 1000000000) v = 1000000000;
        ++i;
    }
    return int(negative ? -v : v);
}

bool DigitOrMinusAt(const QString& s, int i) {
    return i < s.size() && ((s[i].isDigit() && s[i].unicode() < 128) || s[i] == QLatin1Char('-'));
}

Tag Recognise(const QString& token, int& number) {
    const QString t = token.toLower();
    number = 0;
    // The fixed tags are tried first, so "<tabx>" is TagTab with number 0 and "<imgx>" is TagImg
    // with 0. Numbered forms are read only after that, e.g. "<tab40>" gives TagTab with 40.
    for (int i = 0; i < int(sizeof kFixedTags / sizeof kFixedTags[0]); ++i)
        if (t == QLatin1String(kFixedTags[i])) return Tag(i);
    // A tab, right tab or newline needs a positive number; "<tab0>" or "<tab-5>" falls through to
    // TagUnknown.
    if (t.startsWith(QLatin1String("<tab")) && (number = ReadNumber(t, 4)) > 0) return TagTab;
    // An image or bitmap tag needs only a digit or minus after the prefix; a negative number is
    // read here and then skipped by the layout.
    if (t.startsWith(QLatin1String("<img")) && DigitOrMinusAt(t, 4)) return number = ReadNumber(t, 4), TagImg;
    if (t.startsWith(QLatin1String("<bmp")) && DigitOrMinusAt(t, 4)) return number = ReadNumber(t, 4), TagBmp;
    if (t.startsWith(QLatin1String("<rtab")) && (number = ReadNumber(t, 5)) > 0) return TagRTab;
    if (t.startsWith(QLatin1String("<newline")) && (number = ReadNumber(t, 8)) > 0) return TagNewline;
    // The failed checks above may have stored a number, so it is reset for an unknown tag.
    number = 0;
    return TagUnknown;
}

std::string ToCp1252(const QString& s) { return Utf8ToCp1252(s.toUtf8().toStdString()); }

}  // namespace

CNewHtmlCtrl::CNewHtmlCtrl(QWidget* parent) : QAbstractButton(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->setSingleStep(1);
    bar_->hide();
    // Dragging the bar stores the value within 0 … maxScroll_ and repaints at once; Layout and
    // ScrollTo block this handler while they set the bar themselves.
    connect(bar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (v == scrollPos_) return;
        scrollPos_ = std::clamp(v, 0, maxScroll_);
        repaint();
    });
}

void CNewHtmlCtrl::setText(const QString& markup) {
    // Only the markup is stored; the next paint lays it out again because EnsureLayout sees a
    // changed text.
    if (markup == markup_) return;
    markup_ = markup;
    update();
}

void CNewHtmlCtrl::EnableScrollBar(bool enable) {
    scrollBarEnabled_ = enable;
    layoutValid_ = false;
    update();
}

void CNewHtmlCtrl::SetBkColor(QColor colour) {
    background_ = colour;
    layoutValid_ = false;
    update();
}

bool CNewHtmlCtrl::SetImages(int bitmapId, int imageWidth) {
    QPixmap strip = LoadBitmapResource(bitmapId);
    SetImages(strip, imageWidth);
    return !strip.isNull();
}

void CNewHtmlCtrl::SetImages(const QPixmap& strip, int imageWidth) {
    imageWidth_ = imageWidth;
    images_ = WithMaskColour(strip);
}

QRect CNewHtmlCtrl::ClientRect() const {
    // The bar's width is taken off only while the bar is set visible, so the layout gets the width
    // left for the text.
    int w = width() - (bar_->isVisibleTo(this) ? bar_->width() : 0);
    return QRect(0, 0, std::max(0, w), height());
}

void CNewHtmlCtrl::PlaceScrollBar() {
    int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bar_->setGeometry(width() - w, 0, w, height());
}

int CNewHtmlCtrl::GetContentHeight() const {
    QString t = markup_;
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Measures only: without a painter LayoutPass draws nothing. The widget serves as the device
    // for font metrics, which is why const is cast away. Newlines count as blanks, as in
    // EnsureLayout.
    return LayoutPass(nullptr, const_cast<CNewHtmlCtrl*>(this), ClientRect(), t, 8).height;
}

void CNewHtmlCtrl::EnsureLayout() {
    QString t = markup_;
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (t != lastText_ || !layoutValid_) Layout(t);
    lastText_ = t;
}

void CNewHtmlCtrl::Layout(const QString& text) {
    // A new layout starts at the top of the text.
    scrollPos_ = 0;
    // Showing or hiding the scroll bar changes the client width, which needs a new layout;
    // the second round settles it.
    for (int round = 0; round < 2; ++round) {
        const QRect client = ClientRect();
        const int textHeight = LayoutPass(nullptr, this, client, text, 8).height;
        // Example: text 300 high in a 200-high client gives a 300-high page and maxScroll_ 100.
        // Text 120 high still gets a 200-high page, so the copy in paintEvent never reads past the
        // image.
        const int pageHeight = std::max(textHeight, client.height());
        page_ = QImage(std::max(1, client.width()), std::max(1, pageHeight), QImage::Format_RGB32);
        page_.fill(background_);
        const QRect pageRect(client.left(), client.top(), client.width(), pageHeight);
        {
            QPainter p(&page_);
            PassResult r = LayoutPass(&p, &page_, pageRect, text, 8);
            links_ = r.links;
            words_ = std::move(r.words);
            lineStep_ = r.baseLine;
        }
        content_ = pageRect;
        maxScroll_ = std::max(0, pageHeight - client.height());
        const bool wantBar = scrollBarEnabled_ && maxScroll_ > 0;
        // When the bar already shows or hides as wanted, the layout stands. Otherwise the bar is
        // switched and the next round lays out again at the new width.
        if (wantBar == bar_->isVisibleTo(this)) break;
        PlaceScrollBar();
        bar_->setVisible(wantBar);
    }
    layoutValid_ = true;
    // Blocked so that setting the range and value does not reach the valueChanged handler, which
    // would repaint during layout.
    const QSignalBlocker block(bar_);
    bar_->setRange(0, maxScroll_);
    bar_->setPageStep(lineStep_);
    bar_->setValue(scrollPos_);
}

void CNewHtmlCtrl::ScrollTo(int position) {
    EnsureLayout();
    position = std::clamp(position, 0, maxScroll_);
    // Clamped first, so positions past either end scroll only to the end; an unchanged position
    // skips the repaint.
    if (position == scrollPos_) return;
    scrollPos_ = position;
    {
        const QSignalBlocker block(bar_);
        bar_->setValue(position);
    }
    repaint();
}

CNewHtmlCtrl::PassResult CNewHtmlCtrl::LayoutPass(QPainter* p, QPaintDevice* device, const QRect& pageRect,
                                                  const QString& text, int points) const {
    // Both passes run this same code, so measured and drawn positions agree; only the drawing and
    // the list of placed words depend on the painter.
    PassResult out;
    const bool drawing = p != nullptr;
    QFont normal = ProgramFont(QStringLiteral("Ms Shell Dlg"), points);
    QFont bold = normal;
    bold.setWeight(QFont::Bold);
    QFont link = normal;
    link.setUnderline(true);
    QFont heading = ProgramFont(QStringLiteral("Ms Shell Dlg"), 16);
    auto height = [&](const QFont& f) { return QFontMetrics(f, device).height(); };

    if (drawing) p->fillRect(pageRect, background_);

    // Windows-style edges: right and bottom are exclusive.
    const int left = pageRect.left() + 3, top = pageRect.top() + 2;
    const int right = pageRect.left() + pageRect.width() - 3;
    QFont font = normal;
    QColor colour = kBlack;
    int x = left, y = top;
    const int hn = height(normal);
    // The line step is the normal font's height plus a quarter: a 13-pixel font gives 13 + 3 = 16.
    const int base = hn + hn / 4;
    out.baseLine = base;
    int lineHeight = base, indent = 0, rightTab = 0, linkCount = 0;
    QPoint buttonStart(0, 0);
    int buttonRight = 0;

    auto lineBreak = [&] {
        x = left;
        y += lineHeight;
        lineHeight = base;
        indent = 0;
    };
    auto placeWord = [&](QString word) {
        QFontMetrics fm(font, device);
        const int w = fm.horizontalAdvance(word), h = fm.height();
        // A word wraps only when something already stands on the line, so a word wider than the
        // line is placed alone at the left edge. A wrapped line starts at the current tab indent.
        if (x > left && x + w > right) {
            y += lineHeight;
            lineHeight = base;
            x = left + indent;
        }
        lineHeight = std::max(lineHeight, h);
        int kind = NoLink;
        // linkCount also counts button regions; once it reaches kMaxWordLinks, further link words
        // are drawn as plain text.
        if (linkCount < kMaxWordLinks) {
            if (word.size() >= 7 && word.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
                kind = WebLink;
            else if (word.size() >= 5 && word.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
                kind = WebLink;
            else if (word.size() >= 8 && word.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
                kind = MailLink;
                // The "mailto:" prefix is dropped, so both the drawn text and the link text are
                // the bare address.
                word.remove(0, 7);
            }
        }
        QRect box(x, y, right - x, lineHeight);
        int align = Qt::AlignLeft;
        // Example: with rightTab 200 the word is right-aligned in a box ending at left + 200, and
        // x becomes left + 200 − w. The right tab applies to this one word only.
        if (rightTab > 0) {
            box = QRect(x, y, left + rightTab - x, lineHeight);
            align = Qt::AlignRight;
            x = left + rightTab - w;
            rightTab = 0;
        }
        if (drawing && box.width() > 0) {
            p->setFont(kind ? link : font);
            p->setPen(kind ? kLinkBlue : colour);
            p->drawText(box, align | Qt::AlignTop | Qt::TextSingleLine, word);
        }
        // Placed words are collected only in the drawing pass, so words_ reflects the page image.
        if (drawing)
            out.words.push_back({QRect(x, y, w, h), word, font.bold() && !kind, kind != NoLink, kind ? kLinkBlue : colour});
        if (kind) {
            out.links[linkCount] = {QRect(x, y, w, h), word, kind};
            ++linkCount;
        }
        x += w;
        // Tracks the rightmost word end for a "</button>" region.
        buttonRight = std::max(buttonRight, x);
    };

    int pos = 0;
    const int n = int(text.size());
    while (pos < n) {
        if (text[pos] == QLatin1Char('<')) {
            const int end = int(text.indexOf(QLatin1Char('>'), pos));
            // An unclosed '<' ends the layout with "[Syntax Error]" as the last word.
            if (end < 0) {
                placeWord(QStringLiteral("[Syntax Error]"));
                break;
            }
            const QString token = text.mid(pos, end - pos + 1);
            pos = end + 1;
            int number = 0;
            switch (Recognise(token, number)) {
            case TagBr:
                lineBreak();
                rightTab = 0;
                break;
            case TagStrong: {
                font = bold;
                const int hb = height(bold);
                lineHeight = std::max(lineHeight, hb + hb / 4);
                break;
            }
            case TagStrongEnd: font = normal; break;
            case TagRed: colour = kRed; break;
            case TagRedEnd: colour = kBlack; break;
            case TagHr:
                // A rule starts on a fresh line, is drawn through the middle of one line step, and
                // then takes up that step.
                if (x > left) lineBreak();
                if (drawing) {
                    p->setPen(kBlack);
                    p->drawLine(left, y + base / 2, right, y + base / 2);
                }
                y += base;
                break;
            case TagSmallHr:
                if (x > left) lineBreak();
                if (drawing) {
                    p->setPen(kBlack);
                    p->drawLine(left, y + 2, right, y + 2);
                }
                // The small rule takes 5 pixels instead of a full line step.
                y += 5;
                break;
            case TagYellowLine:
                // The highlight is painted before the following words, so they draw over it; it
                // covers the current line's height with one pixel to spare on each side.
                if (drawing) p->fillRect(QRect(left - 1, y - 1, right - left + 2, lineHeight + 2), kYellow);
                break;
            case TagTab:
                // A tab moves right to left + number but never back. It also sets the indent for
                // wrapped lines, which holds until the next line break or newline tag.
                x = std::max(x, left + number);
                indent = number;
                break;
            case TagImg:
                if (number < 0) break;
                // An image that does not fit goes to the next line. The strip is drawn from only
                // when it holds that image: with width 16, image 2 needs a strip at least 48 wide.
                // The space is taken either way.
                if (x + imageWidth_ > right) {
                    x = left;
                    y += lineHeight;
                }
                if (drawing && !images_.isNull() && (number + 1) * imageWidth_ <= images_.width())
                    p->drawPixmap(QPoint(x, y), images_, QRect(number * imageWidth_, 0, imageWidth_, images_.height()));
                x += imageWidth_ + 4;
                break;
            case TagBmp:
                if (number < 0) break;
                if (drawing) {
                    // A bitmap resource is drawn at the current position without moving x or
                    // growing the line.
                    QPixmap bmp = LoadBitmapResource(number);
                    if (!bmp.isNull()) p->drawPixmap(x, y, bmp);
                }
                break;
            case TagH1:
                font = heading;
                lineHeight = std::max(lineHeight, height(heading));
                break;
            case TagH1End: font = normal; break;
            case TagRTab: rightTab = number; break;
            case TagNewline:
                x = left;
                // Moves down by exactly number pixels, not by a line step, and clears tab state.
                y += number;
                lineHeight = base;
                indent = 0;
                rightTab = 0;
                break;
            case TagHbmp:
                if (drawing && !header_.isNull()) p->drawPixmap(x, y, header_);
                break;
            case TagButton:
                // Words between "<button>" and "</button>" form one region. It reaches from this
                // start point to the rightmost word end and to the bottom of the current line, and
                // it takes a link table slot while fewer than kLinkSlots are used.
                buttonStart = QPoint(x, y);
                buttonRight = 0;
                break;
            case TagButtonEnd:
                if (linkCount < kLinkSlots) {
                    out.links[linkCount] = {QRect(buttonStart.x(), buttonStart.y(), buttonRight - buttonStart.x(),
                                                  y + lineHeight - buttonStart.y()),
                                            QString(), ButtonRegion};
                    ++linkCount;
                }
                break;
            case TagUnknown: break;
            }
            continue;
        }
        const int start = pos;
        while (pos < n && text[pos] != QLatin1Char(' ') && text[pos] != QLatin1Char('<')) ++pos;
        while (pos < n && text[pos] == QLatin1Char(' ')) ++pos;
        placeWord(text.mid(start, pos - start));
    }
    // The bottom of the last line, with the top margin included and no bottom margin.
    out.height = y + lineHeight;
    return out;
}

void CNewHtmlCtrl::paintEvent(QPaintEvent*) {
    EnsureLayout();
    QPainter p(this);
    const QRect client = ClientRect();
    // The page image is in client coordinates, so scrolling is only a shift of the source
    // rectangle.
    p.drawImage(QPoint(0, 0), page_, QRect(0, scrollPos_, client.width(), client.height()));
}

void CNewHtmlCtrl::resizeEvent(QResizeEvent* e) {
    // The new width needs a new layout, done on the next paint.
    layoutValid_ = false;
    PlaceScrollBar();
    QAbstractButton::resizeEvent(e);
}

int CNewHtmlCtrl::HitLink(QPoint pos) const {
    // Link rectangles are in page coordinates, so the scroll position is added to the widget
    // point.
    const QPoint pagePoint(pos.x(), pos.y() + scrollPos_);
    for (int i = 0; i < kMaxWordLinks; ++i) {
        // The table is filled from slot 0 upwards, so the first empty rectangle ends the search;
        // only the first kMaxWordLinks slots are tested.
        if (links_[i].rect.isEmpty()) break;
        if (links_[i].rect.contains(pagePoint)) return i;
    }
    return -1;
}

void CNewHtmlCtrl::mouseMoveEvent(QMouseEvent* e) {
    if (HitLink(e->position().toPoint()) >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QAbstractButton::mouseMoveEvent(e);
}

void CNewHtmlCtrl::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QAbstractButton::mousePressEvent(e);
    clickedButton_ = -1;
    const int hit = HitLink(e->position().toPoint());
    if (hit >= 0) {
        const Link& l = links_[hit];
        if (l.kind == WebLink) {
            // Link words carry their trailing blanks from the layout, hence the trim.
            OpenWithShell(ToCp1252(l.text.trimmed()));
            return;
        }
        if (l.kind == MailLink) {
            SendMailTo(ToCp1252(l.text.trimmed()));
            return;
        }
        // A button region is remembered for ClickedButton, and the press goes on to the button's
        // own handling; web and mail links return before that.
        if (l.kind == ButtonRegion) clickedButton_ = hit;
    }
    QAbstractButton::mousePressEvent(e);
}
