/*
 * Draws a strip of tabs from a "|"-separated label text and tracks the selected tab in selected_.
 * Layout turns the text into label and rectangle lists. It runs lazily from paintEvent, TabRects
 * and keyPressEvent whenever SetText or a resize has set dirty_. TabAt never lays out and answers
 * -1 while dirty, so mouse handling before the first layout hits no tab. Clicks and navigation
 * keys change selected_, repaint at once and emit TCN_SELCHANGE, whereas SetCurSel changes it
 * silently. InstallTabSwitchKeys only calls back with a step, and the caller does the moving.
 */
#include "controls/tab_ctrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionFocusRect>

#include "controls/fonts.h"
#include "controls/notify_codes.h"
#include "controls/palette.h"

namespace {
QFont TabFont(bool bold) { return ProgramFont(QStringLiteral("MS Shell Dlg"), 8, bold); }
}  // namespace

CMyTabCtrl::CMyTabCtrl(QWidget* parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // With NoFocus, the strip gets the keyboard only when focus is set on it in code.
    setFocusPolicy(Qt::NoFocus);
}

void CMyTabCtrl::SetText(const QString& labels) {
    QAbstractButton::setText(labels);
    dirty_ = true;
    update();
}

void CMyTabCtrl::SetColours(QColor background, QColor selectedText) {
    background_ = background;
    selectedText_ = selectedText;
    update();
}

void CMyTabCtrl::SetCurSel(int index) {
    // The index is not checked against the tab count. An index outside the tabs leaves every tab
    // filled and draws only the straight baseline.
    if (index == selected_) return;
    selected_ = index;
    repaint();
}

void CMyTabCtrl::resizeEvent(QResizeEvent* e) {
    dirty_ = true;
    QAbstractButton::resizeEvent(e);
}

void CMyTabCtrl::Layout() {
    labels_.clear();
    rects_.clear();
    // Empty pieces are dropped, so "A||B|" gives two tabs.
    const QStringList pieces = text().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QFontMetrics bold(TabFont(true));
    const int bottom = height();  // client bottom (exclusive, as Windows counts)
    // Tabs start 16 pixels in. Each one is as wide as its bold label plus 20, so widths do not
    // change with the selection. Example: a height of 30 and a bold line height of 13 give top 9
    // and bottom row 28.
    int x = 16;
    for (const QString& label : pieces) {
        // Labels beyond kMaxTabs are ignored.
        if (labels_.size() == kMaxTabs) break;
        const int w = bold.horizontalAdvance(label) + 20;
        const int top = bottom - bold.height() - 8;
        labels_ << label;
        rects_ << QRect(QPoint(x, top), QPoint(x + w - 1, bottom - 2));  // reaches bottom - 1 (exclusive)
        x += w;
    }
    dirty_ = false;
}

QVector<QRect> CMyTabCtrl::TabRects() {
    if (dirty_) Layout();
    return rects_;
}

int CMyTabCtrl::TabAt(const QPoint& pos) const {
    if (dirty_) return -1;
    for (int i = 0; i < rects_.size(); ++i)
        if (rects_[i].contains(pos)) return i;
    return -1;
}

void CMyTabCtrl::paintEvent(QPaintEvent*) {
    if (dirty_) Layout();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(rect(), background_);
    const int w = width();
    const int lineY = height() - 1;

    for (int i = 0; i < rects_.size(); ++i) {
        // Unselected tabs get the fill colour; the selected one keeps the background and stays
        // open towards the content.
        if (i == selected_) continue;
        const QRect& r = rects_[i];
        p.fillRect(r, GetColor(pal::TabFill));
        // A separator sits at the left edge of every tab except the first and the one right after
        // the selected tab. That tab's left edge is the outline's right vertical, at s.right() +
        // 1.
        if (i != 0 && i != selected_ + 1) {
            p.setPen(GetColor(pal::TabSeparator));
            p.drawLine(r.left(), r.top() + 1, r.left(), height() - 1 - 3);
        }
    }

    // The outline: along the bottom, around the selected tab, on to the right edge.
    p.setPen(GetColor(pal::TabOutline));
    // The outline is traced as one path: the baseline runs to the tab's left, goes up to two
    // pixels above it, across and down, then runs on to the right edge. The baseline is left open
    // under the selected tab.
    if (selected_ >= 0 && selected_ < rects_.size()) {
        const QRect& s = rects_[selected_];
        const int top = s.top() - 2;
        const int right = s.right() + 1;
        p.drawLine(0, lineY, s.left(), lineY);
        p.drawLine(s.left(), lineY, s.left(), top);
        p.drawLine(s.left(), top, right, top);
        p.drawLine(right, top, right, lineY);
        p.drawLine(right, lineY, w - 1, lineY);
    } else {
        p.drawLine(0, lineY, w - 1, lineY);
    }

    for (int i = 0; i < rects_.size(); ++i) {
        const QRect& r = rects_[i];
        const bool sel = i == selected_;
        p.setFont(TabFont(sel));
        p.setPen(sel ? selectedText_ : GetColor(pal::TabText));
        // Aligned to the tab's bottom less 2 pixels.
        QRect textRect(r.left() + 8, 0, qMax(0, w - r.left() - 8), r.bottom() + 1 - 2);
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, labels_[i]);
        if (sel && hasFocus()) {
            // The keyboard is on the strip: the selected label shows the focus.
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = QRect(r.left() + 4, r.top(), r.width() - 8, r.height() - 1);
            focus.backgroundColor = background_;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
        }
    }
}

void CMyTabCtrl::keyPressEvent(QKeyEvent* e) {
    if (dirty_) Layout();
    // Left on tab 0 gives -1 and Right on the last tab gives count; both are rejected below, so
    // the selection never wraps around.
    const int count = int(rects_.size());
    int tab = -1;
    switch (e->key()) {
        case Qt::Key_Left: tab = selected_ - 1; break;
        case Qt::Key_Right: tab = selected_ + 1; break;
        case Qt::Key_Home: tab = 0; break;
        case Qt::Key_End: tab = count - 1; break;
        default: QAbstractButton::keyPressEvent(e); return;
    }
    // The four keys are accepted even when they change nothing, so they never reach the parent.
    e->accept();
    if (tab < 0 || tab >= count || tab == selected_) return;
    selected_ = tab;
    repaint();
    emit notify(TCN_SELCHANGE);
}

// Focus changes repaint so the focus frame on the selected label appears or disappears.
void CMyTabCtrl::focusInEvent(QFocusEvent* e) {
    QAbstractButton::focusInEvent(e);
    update();
}

void CMyTabCtrl::focusOutEvent(QFocusEvent* e) {
    QAbstractButton::focusOutEvent(e);
    update();
}

void InstallTabSwitchKeys(QWidget* scope, std::function<void(int step)> step) {
    // Shift+Tab usually arrives in Qt as Backtab, so both forms of Ctrl+Shift+Tab are bound.
    const struct {
        QKeySequence keys;
        int step;
    } bindings[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& b : bindings) {
        auto* shortcut = new QShortcut(b.keys, scope);
        // The keys work only while the focus is in scope or one of its children, so several tabbed
        // windows do not compete for them.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // Each lambda holds its own copy of the callback and its step. The shortcuts are children
        // of scope and are destroyed with it.
        QObject::connect(shortcut, &QShortcut::activated, scope, [step, s = b.step] { step(s); });
    }
}

void CMyTabCtrl::mouseMoveEvent(QMouseEvent* e) {
    const int tab = TabAt(e->position().toPoint());
    // The hand cursor marks only tabs the user could switch to, never the selected one.
    if (tab >= 0 && tab != selected_)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QAbstractButton::mouseMoveEvent(e);
}

void CMyTabCtrl::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        // TabAt answers -1 while a layout is pending, so such a press selects nothing but still
        // goes on to the button handling.
        const int tab = TabAt(e->position().toPoint());
        if (tab >= 0 && tab != selected_) {
            selected_ = tab;
            repaint();
            emit notify(TCN_SELCHANGE);
        }
    }
    // Every press goes on to the ordinary button handling: the parent gets the click.
    QAbstractButton::mousePressEvent(e);
}
