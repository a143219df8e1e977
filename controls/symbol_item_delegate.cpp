/*
 * Parses combo item markup and draws symbol items for three kinds of view: combo box, list and
 * check list. ParseComboItemText strips the markup, and sizeHint and PaintItem both use it for
 * combo items so the measured and drawn text agree. paint only forwards to PaintItem, which also
 * serves a combo's closed field. The symbol column appears only when an image strip is set and is
 * not null. A check list puts a 16-pixel check box in front, which editorEvent toggles.
 */
#include "controls/symbol_item_delegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "controls/fonts.h"

ComboItemText ParseComboItemText(const QString& raw) {
    ComboItemText out;
    QString t = raw;
    // Every "<n>" anywhere in the text is removed first, ignoring case.
    t.remove(QStringLiteral("<n>"), Qt::CaseInsensitive);
    // Loops until neither prefix matches, so the prefixes may come in any order and repeat. For
    // example, "<tab><b><tab>X" gives "X", bold, with indent 16.
    for (bool again = true; again;) {
        again = false;
        if (t.startsWith(QStringLiteral("<tab>"), Qt::CaseInsensitive)) {
            t.remove(0, 5);
            out.indent += 8;
            again = true;
        }
        if (t.startsWith(QStringLiteral("<b>"), Qt::CaseInsensitive)) {
            t.remove(0, 3);
            out.bold = true;
            again = true;
        }
    }
    out.text = t;
    return out;
}

SymbolItemDelegate::SymbolItemDelegate(Kind kind, QObject* parent) : QStyledItemDelegate(parent), kind_(kind) {}

QSize SymbolItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    const bool loaded = symbols_ && !symbols_->IsNull();
    // Rows are 18 pixels high when symbols are loaded; otherwise they are the font height plus 2,
    // but at least 16.
    s.setHeight(loaded ? 18 : qMax(16, QFontMetrics(option.font).height() + 2));
    // Room for the symbol column (and the check box) before the text, measured in the
    // font the items are drawn in.
    const ComboItemText item = kind_ == Kind::Combo ? ParseComboItemText(index.data().toString())
                                                    : ComboItemText{index.data().toString(), false, 0};
    const QFont f = ProgramFont(QStringLiteral("MS Shell Dlg"), 8, true);
    // The width measures the text plus the '*' a marked list item gets, in bold. It then adds the
    // indent, 18 for the symbol column or else 8, 16 for a check box and 6. Example: a loaded list
    // item whose text measures 40 gives 40 + 18 + 6 = 64.
    s.setWidth(QFontMetrics(f).horizontalAdvance(item.text + QLatin1Char('*')) + item.indent + (loaded ? 18 : 8) +
               (kind_ == Kind::CheckList ? 16 : 0) + 6);
    return s;
}

void SymbolItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const bool enabled = option.state & QStyle::State_Enabled;
    PaintItem(*p, option.rect, index, option.state & QStyle::State_Selected, option.state & QStyle::State_HasFocus,
              enabled);
}

void SymbolItemDelegate::PaintItem(QPainter& p, const QRect& r, const QModelIndex& index, bool selected, bool focus,
                                   bool enabled) const {
    const QPalette pal = QApplication::palette();
    const QColor window = pal.color(QPalette::Base);
    const bool loaded = symbols_ && !symbols_->IsNull();
    int x = r.left();

    // Check box of a check list, drawn by the style.
    if (kind_ == Kind::CheckList) {
        QStyleOptionButton box;
        // The 13-pixel box is centred vertically inside the 16-pixel column that is filled next.
        box.rect = QRect(x + 1, r.top() + (r.height() - 13) / 2, 13, 13);
        box.state = (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off) |
                    (enabled ? QStyle::State_Enabled : QStyle::State_None);
        p.fillRect(QRect(x, r.top(), 16, r.height()), window);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p);
        x += 16;
    }

    ComboItemText item;
    if (kind_ == Kind::Combo)
        item = ParseComboItemText(index.data(Qt::DisplayRole).toString());
    else
        item.text = index.data(Qt::DisplayRole).toString();
    // Only a plain list marks items; a marked item is drawn bold with a trailing '*'.
    if (kind_ == Kind::List && index.data(MarkedRole).toBool()) {
        item.bold = true;
        item.text += QLatin1Char('*');
    }

    int textLeft;
    if (loaded) {
        // The symbol column never takes the selection colour. A disabled combo fills it with the
        // button colour, and every other case uses the base colour.
        const QColor column = (!enabled && kind_ == Kind::Combo) ? pal.color(QPalette::Button) : window;
        p.fillRect(QRect(x, r.top(), 18, r.height()), column);
        const qint64 data = index.data(SymbolDataRole).toLongLong();
        // The symbol number is the low byte of the item's data word. It is drawn one pixel in and
        // centred as a 16-pixel-high image.
        symbols_->Draw(p, SymbolItemSymbol(data), QPoint(x + 1, r.top() + (r.height() - 16) / 2));
        textLeft = x + 18;
    } else {
        // Without symbols, a combo item still starts 8 pixels in, while list items start right at
        // x.
        textLeft = x + (kind_ == Kind::Combo ? 8 : 0);
        p.fillRect(QRect(x, r.top(), textLeft - x, r.height()), window);
    }

    QRect textRect(textLeft, r.top(), r.right() + 1 - textLeft, r.height());
    p.fillRect(textRect, selected ? pal.color(QPalette::Highlight) : window);
    QFont f = p.font();
    f = ProgramFont(QStringLiteral("MS Shell Dlg"), 8, item.bold);
    p.setFont(f);
    p.setPen(!enabled ? QColor(128, 128, 128)
                      : (selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text)));
    p.drawText(textRect.adjusted(item.indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               item.text);
    // The current item of a focused list shows the focus, selected or not (a check list's
    // items are checked, rarely selected); a combo box shows it on its selected item.
    if (focus && (selected || kind_ != Kind::Combo)) {
        QStyleOptionFocusRect fr;
        // The focus frame starts one pixel left of the text area and reaches the item's right
        // edge.
        fr.rect = QRect(textLeft - 1, r.top(), r.right() + 1 - (textLeft - 1), r.height());
        fr.backgroundColor = pal.color(QPalette::Highlight);
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, &p);
    }
}

bool SymbolItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
    if (kind_ == Kind::CheckList && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        // Only a left-button release within the item's leftmost 16 pixels toggles the check. The
        // setData result is returned as "handled", and every other event goes to the base class.
        if (me->button() == Qt::LeftButton && me->position().x() < option.rect.left() + 16) {
            const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
