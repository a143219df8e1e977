#pragma once
// Items with a 16-pixel symbol before their text, as the symbol combo boxes and lists
// draw them. Each item's data word (SymbolDataRole) is value × 256 + symbol.
#include <QStyledItemDelegate>

#include "controls/bitmaps.h"

constexpr int SymbolDataRole = Qt::UserRole + 1;  // qint64: value × 256 + symbol
constexpr int MarkedRole = Qt::UserRole + 2;      // bool: the list's marked item

inline qint64 SymbolItemData(qint64 value, int symbol) { return value * 256 + (symbol & 0xFF); }
inline qint64 SymbolItemValue(qint64 data) { return data >> 8; }  // floor, also for negative values
inline int SymbolItemSymbol(qint64 data) { return int(data & 0xFF); }

// The shown text of a combo item: "<n>" removed, a leading "<tab>" indents 8 pixels more,
// a leading "<b>" makes it bold.
struct ComboItemText {
    QString text;
    bool bold = false;
    int indent = 0;
};
ComboItemText ParseComboItemText(const QString& raw);

class SymbolItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Kind { Combo, List, CheckList };
    SymbolItemDelegate(Kind kind, QObject* parent = nullptr);
    void SetSymbols(const ImageStrip* symbols) { symbols_ = symbols; }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Draws one item into rect (also used for a combo box's closed field).
    void PaintItem(QPainter& p, const QRect& rect, const QModelIndex& index, bool selected, bool focus,
                   bool enabled) const;

private:
    Kind kind_;
    const ImageStrip* symbols_ = nullptr;
};
