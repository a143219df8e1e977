#pragma once
// Combo box and list boxes whose items show a 16-pixel symbol before their text.
// Item data word: value × 256 + symbol (controls/symbol_item_delegate.h).
#include <QComboBox>
#include <QListWidget>

#include "controls/bitmaps.h"

class SymbolItemDelegate;

class CBitmapCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CBitmapCombo(QWidget* parent = nullptr);
    // Cuts the bitmap into 16 × 16 symbols (rows become 18 pixels high); false when it
    // cannot be loaded: the texts are then drawn without symbols.
    bool LoadSymbols(int bitmapId);
    bool HasSymbols() const { return !symbols_.IsNull(); }
    const ImageStrip& Symbols() const { return symbols_; }
    // Adds at the end, or in sorted place when the box sorts. Returns the index.
    int AddItem(const QString& text, int symbol, qint64 value);
    int InsertItem(int index, const QString& text, int symbol, qint64 value);
    void SetSorted(bool sorted) { sorted_ = sorted; }
    qint64 GetItemValue(int index) const;  // item data ÷ 256
    int GetItemSymbol(int index) const;    // the data's low byte
    qint64 GetItemData(int index) const;
    // The item text as shown: tags removed.
    QString ShownText(int index) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    ImageStrip symbols_;
    SymbolItemDelegate* delegate_;
    bool sorted_ = false;
};

class CBitmapList : public QListWidget {
    Q_OBJECT
public:
    explicit CBitmapList(QWidget* parent = nullptr, bool checkBoxes = false);
    bool LoadSymbols(int bitmapId);
    int AddItem(const QString& text, int symbol, qint64 value);
    int InsertItem(int index, const QString& text, int symbol, qint64 value);
    void SetSorted(bool sorted) { sorted_ = sorted; }
    qint64 GetItemValue(int index) const;
    int GetItemSymbol(int index) const;
    qint64 GetItemData(int index) const;
    // Removes an item and leaves no item selected or current, as the system's list box
    // does: a following "Ändern" or "Löschen" must not act on a neighbour never chosen.
    void DeleteItem(int index);
    // The marked item is drawn bold with "*" after its text; -1: none.
    void MarkItem(int index);
    int MarkedItem() const { return marked_; }

protected:
    ImageStrip symbols_;
    SymbolItemDelegate* delegate_;
    bool sorted_ = false;
    int marked_ = -1;
};

// A symbol list with a check box before each item.
class CBitmapCheckList : public CBitmapList {
    Q_OBJECT
public:
    explicit CBitmapCheckList(QWidget* parent = nullptr);
    void SetCheck(int index, bool checked);
    bool GetCheck(int index) const;
};
