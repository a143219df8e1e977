/*
 * Sizes and paints the property sheet's tab row itself. Each tab's width is its label plus padding
 * and a gap; sizeHint sums these widths and adds kJoin to the height, so the selected tab has room
 * to reach down. paintEvent covers the whole widget, which is why the widget declares opaque
 * painting.
 */
#include "controls/bg_tab_ctrl.h"

#include <QPainter>

#include "controls/palette.h"

namespace {
constexpr int kTabPadding = 12;  // pixels on either side of a label
constexpr int kTabGap = 2;
}  // namespace

CBgTabCtrl::CBgTabCtrl(QWidget* parent) : QTabBar(parent) {
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize CBgTabCtrl::tabSizeHint(int index) const {
    const QFontMetrics fm(font());
    // E.g. a label 40 pixels wide gives 40 + 2 × 12 + 2 = 66; the height is the font height plus
    // 8.
    return {fm.horizontalAdvance(tabText(index)) + 2 * kTabPadding + kTabGap, fm.height() + 8};
}

QSize CBgTabCtrl::sizeHint() const {
    int width = 0;
    for (int i = 0; i < count(); ++i) width += tabSizeHint(i).width();
    return {width, QFontMetrics(font()).height() + 8 + kJoin};
}

void CBgTabCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor panel = GetColor(pal::DialogPanel);
    int tabsBottom = 0;
    // The lowest bottom edge over all tabs decides where the panel fill starts; with no tabs it is
    // 0.
    for (int i = 0; i < count(); ++i) tabsBottom = std::max(tabsBottom, tabRect(i).bottom() + 1);
    p.fillRect(QRect(0, 0, width(), tabsBottom + kJoin), GetColor(pal::SheetBackground));
    p.fillRect(QRect(0, tabsBottom + kJoin, width(), height()), panel);
    p.setPen(GetColor(pal::DialogText));
    for (int i = 0; i < count(); ++i) {
        // The gap is cut from each tab's right edge, so background shows between the tabs.
        QRect r = tabRect(i).adjusted(0, 0, -kTabGap, 0);
        // The selected tab is drawn down over the kJoin band of sheet background and meets the
        // panel fill below it.
        if (i == currentIndex()) r.setBottom(r.bottom() + kJoin);
        p.fillRect(r, panel);
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, tabText(i));
    }
}
