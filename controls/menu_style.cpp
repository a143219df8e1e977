/*
 * Paints the application's menus itself: sizeFromContents and pixelMetric settle how big each bar
 * and popup item is, drawPrimitive fills the popup panel and the bar, and drawControl draws each
 * item, separator, check mark, icon, label and submenu arrow. The static size helpers do the
 * measuring and can be called without a style instance. Colours come from the program palette
 * through GetColor, except the bar and icon column, which use the platform menu colour. Anything
 * this style does not handle goes to the base style.
 */
#include "controls/menu_style.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include "app/control_tables.h"
#include "controls/bitmaps.h"
#include "controls/palette.h"

namespace {

// Program palette entries passed to GetColor for the menu parts.
enum : int {
    kItemFill = 28, kTextColour = 30, kGreyText = 31, kHotBorder = 32, kHotFill = 33, kSeparatorLine = 34,
};

// Menu texts without their access-key marks ("&&" stays one "&").
QString WithoutMnemonics(const QString& text) {
    // Each "&" is dropped and the character after it is kept, so "&File" gives "File" and "A&&B"
    // gives "A&B". A lone "&" at the end disappears.
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

// Label and accelerator of an item text "label\taccelerator".
std::pair<QString, QString> SplitAtTab(const QString& text) {
    // Only the first tab splits, so "Save\tCtrl+S" gives "Save" and "Ctrl+S". Text without a tab
    // is all label, with an empty accelerator.
    const int tab = int(text.indexOf(QLatin1Char('\t')));
    if (tab < 0) return {text, {}};
    return {text.left(tab), text.mid(tab + 1)};
}

// The outline is drawn one pixel in on the right and bottom, so it stays inside r.
void DrawHot(QPainter* p, const QRect& r) {
    p->fillRect(r, GetColor(kHotFill));
    p->setPen(GetColor(kHotBorder));
    p->drawRect(r.adjusted(0, 0, -1, -1));
}

// Both strings use the same rectangle, inset kTextInset on each side. The label is left-aligned
// and the accelerator right-aligned, so they share one line without overlapping as long as the
// item was sized by PopupItemSize.
void DrawItemText(QPainter* p, const QRect& r, const QString& text, bool enabled, const QPalette& palette) {
    const auto [label, accelerator] = SplitAtTab(text);
    const QRect textRect = r.adjusted(CNewMenuStyle::kTextInset, 0, -CNewMenuStyle::kTextInset, 0);
    p->setPen(GetColor(enabled ? kTextColour : kGreyText));
    const int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    // The pen carries the colour; access keys are underlined as in any menu.
    QApplication::style()->drawItemText(p, textRect, flags | Qt::AlignLeft, palette, true, label);
    if (!accelerator.isEmpty()) p->drawText(textRect, Qt::AlignVCenter | Qt::AlignRight, accelerator);
}

}  // namespace

// Reads the Window role from the palette Qt keeps for QMenu widgets.
QColor SystemMenuColour() { return QApplication::palette("QMenu").color(QPalette::Window); }

CNewMenuStyle::CNewMenuStyle() = default;
CNewMenuStyle::CNewMenuStyle(QStyle* base) : QProxyStyle(base) {}

// Worked example: a label 60 pixels wide with a 4-pixel space gives 60 - 4 + 40 + 12 = 108. A
// 40-pixel accelerator adds 40 + 16, for 164 in all. With a 13-pixel font height, the height is
// max(20, 19) = 20.
QSize CNewMenuStyle::PopupItemSize(const QString& text, const QFont& font, bool separator) {
    const QFontMetrics fm(font);
    // Qt drops items of empty size: a separator needs some width of its own.
    if (separator) return {2 * kTextInset, kSeparatorHeight};
    const auto [label, accelerator] = SplitAtTab(text);
    // The system adds the width of a check mark to every owner-drawn popup item; without
    // it the last letter would be cut.
    int width = fm.horizontalAdvance(WithoutMnemonics(label)) - fm.horizontalAdvance(QLatin1Char(' ')) + 40 +
                kSystemCheckWidth;
    // An accelerator needs its own room beside the label.
    if (!accelerator.isEmpty()) width += fm.horizontalAdvance(accelerator) + 2 * kTextInset;
    return {width, std::max(kMinItemHeight, fm.height() + 6)};
}

// Worked example: text 30 pixels wide gives 30 + 16 = 46. The height follows the same rule as
// popup items.
QSize CNewMenuStyle::BarItemSize(const QString& text, const QFont& font) {
    const QFontMetrics fm(font);
    // The system lays menu bar items out with room to spare; here the text's width and
    // the 8-pixel insets on both sides, so the text is never clipped.
    const int width = fm.horizontalAdvance(WithoutMnemonics(text)) + 2 * kTextInset;
    return {width, std::max(kMinItemHeight, fm.height() + 6)};
}

// Only menu item options are measured here. For those, the size the base style proposed is
// ignored, so the item's size comes entirely from PopupItemSize or BarItemSize.
QSize CNewMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                      const QWidget* widget) const {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        if (type == CT_MenuItem)
            return PopupItemSize(item->text, item->font, item->menuItemType == QStyleOptionMenuItem::Separator);
        if (type == CT_MenuBarItem) return BarItemSize(item->text, item->font);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

// Popups get a one-pixel frame and 2 pixels above and below the items. Bar items get no margins or
// spacing, so they touch each other and the bar edges.
int CNewMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_MenuPanelWidth: return 1;
    case PM_MenuHMargin: return 0;
    case PM_MenuVMargin: return 2;
    case PM_MenuBarPanelWidth:
    case PM_MenuBarVMargin:
    case PM_MenuBarHMargin:
    case PM_MenuBarItemSpacing: return 0;
    case PM_MenuDesktopFrameWidth: return 0;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int CNewMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
    // Menus show their access keys at all times, as the owner-drawn menus did.
    if (hint == SH_UnderlineShortcut) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void CNewMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    // The popup panel is filled with the item colour and outlined in the separator colour. The bar
    // is filled with the platform menu colour, matching the empty area drawn in drawControl.
    switch (element) {
    case PE_PanelMenu:
    case PE_FrameMenu:
        painter->fillRect(option->rect, GetColor(kItemFill));
        painter->setPen(GetColor(kSeparatorLine));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        return;
    case PE_PanelMenuBar:
        painter->fillRect(option->rect, SystemMenuColour());
        return;
    default: QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void CNewMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    // The part of the bar beyond the last item gets the same colour as unselected bar items.
    if (element == CE_MenuBarEmptyArea) {
        painter->fillRect(option->rect, SystemMenuColour());
        return;
    }
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item || (element != CE_MenuItem && element != CE_MenuBarItem)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The painter state is saved because the font and pen are changed below. Every return after
    // this point restores it first.
    painter->save();
    painter->setFont(item->font);
    const QRect r = item->rect;
    const bool enabled = item->state & State_Enabled;
    const bool hot = (item->state & State_Selected) || (item->state & State_Sunken);
    // A bar item is highlighted only when it is enabled. A popup item, further down, is
    // highlighted even when greyed.
    if (element == CE_MenuBarItem) {
        if (hot && enabled)
            DrawHot(painter, r);
        else
            painter->fillRect(r, SystemMenuColour());
        DrawItemText(painter, r, item->text, enabled, item->palette);
        painter->restore();
        return;
    }

    const QRect iconColumn(r.left(), r.top(), kIconColumn, r.height());
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->fillRect(iconColumn, SystemMenuColour());
        painter->fillRect(r.adjusted(kIconColumn, 0, 0, 0), GetColor(kItemFill));
        painter->setPen(GetColor(kSeparatorLine));
        // Worked example: with a separator height of 10, the line lies at top + 4, running from
        // the icon column plus the text inset to the right inset.
        const int y = r.top() + r.height() / 2 - 1;
        painter->drawLine(r.left() + kIconColumn + kTextInset, y, r.right() - kTextInset, y);
        painter->restore();
        return;
    }
    if (hot) {
        DrawHot(painter, r);
    } else {
        painter->fillRect(iconColumn, SystemMenuColour());
        painter->fillRect(r.adjusted(kIconColumn, 0, 0, 0), GetColor(kItemFill));
    }
    // Centres a 16-pixel image vertically; in a 20-pixel item it sits 2 pixels down.
    const int iconTop = r.top() + (r.height() - 16) / 2;
    const QPoint iconAt(r.left() + kIconInset, iconTop);
    // A checked item shows image 1 of the strip for exclusive (radio) items and image 0 otherwise,
    // instead of its icon. Only an unchecked item shows its icon.
    if (item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked) {
        const int image = item->checkType == QStyleOptionMenuItem::Exclusive ? 1 : 0;
        ControlSlotImages(4).Draw(*painter, image, iconAt, !enabled);  // tick, radio dot
    } else if (!item->icon.isNull()) {
        const QPixmap pm = item->icon.pixmap(QSize(16, 16), enabled ? QIcon::Normal : QIcon::Disabled);
        painter->drawPixmap(iconAt, pm);
    }
    DrawItemText(painter, r.adjusted(kIconColumn, 0, 0, 0), item->text, enabled, item->palette);
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOption arrow = *option;
        arrow.rect = QRect(r.right() - 14, r.top() + (r.height() - 8) / 2, 8, 8);
        // The arrow is an 8 x 8 box, 14 pixels in from the right, and is drawn by the base style's
        // implementation rather than by this class's drawPrimitive.
        QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
    }
    painter->restore();
}
