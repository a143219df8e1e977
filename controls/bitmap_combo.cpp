/*
 * Implements a combo box and list boxes whose items carry a symbol index and a value packed into
 * one data word under SymbolDataRole, drawn by a SymbolItemDelegate. LoadSymbols cuts a resource
 * bitmap into 16 × 16 symbols and gives the delegate a pointer to the control's own strip, or null
 * when loading failed. AddItem picks the place (the end, or the sorted place when sorting is on),
 * and InsertItem stores the text and packed data there. The list keeps the index of one marked
 * item in step with insertions and deletions, and the check list gives each inserted item a check
 * box.
 */
#include "controls/bitmap_combo.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "controls/fonts.h"
#include "controls/symbol_item_delegate.h"

namespace {

// Place of a new item in a sorted control: after every item whose shown text is not
// greater, ignoring case.
template <class TextAt>
int SortedPlace(int count, const QString& text, TextAt textAt) {
    int i = 0;
    while (i < count && QString::localeAwareCompare(textAt(i).toLower(), text.toLower()) <= 0) ++i;
    return i;
}

}  // namespace

// ---------------------------------------------------------------------------------------

CBitmapCombo::CBitmapCombo(QWidget* parent) : QComboBox(parent) {
    // The delegate is parented to the combo, so Qt deletes it with the control.
    delegate_ = new SymbolItemDelegate(SymbolItemDelegate::Kind::Combo, this);
    setItemDelegate(delegate_);
    setFont(ProgramFont(QStringLiteral("MS Shell Dlg"), 8));
}

bool CBitmapCombo::LoadSymbols(int bitmapId) {
    symbols_ = ImageStrip::FromResource(bitmapId, 16, 16);
    // The delegate keeps a pointer to symbols_, which lives as long as the control; null makes it
    // draw the texts only.
    delegate_->SetSymbols(symbols_.IsNull() ? nullptr : &symbols_);
    update();
    return !symbols_.IsNull();
}

int CBitmapCombo::AddItem(const QString& text, int symbol, qint64 value) {
    // Sorting compares shown texts, so tags inside item texts do not affect the order.
    const int at = sorted_ ? SortedPlace(count(), ParseComboItemText(text).text,
                                         [this](int i) { return ShownText(i); })
                           : count();
    return InsertItem(at, text, symbol, value);
}

int CBitmapCombo::InsertItem(int index, const QString& text, int symbol, qint64 value) {
    // Out-of-range indexes, including -1, append at the end.
    if (index < 0 || index > count()) index = count();
    insertItem(index, text);
    setItemData(index, SymbolItemData(value, symbol), SymbolDataRole);
    return index;
}

qint64 CBitmapCombo::GetItemData(int index) const { return itemData(index, SymbolDataRole).toLongLong(); }
qint64 CBitmapCombo::GetItemValue(int index) const { return SymbolItemValue(GetItemData(index)); }
int CBitmapCombo::GetItemSymbol(int index) const { return SymbolItemSymbol(GetItemData(index)); }
QString CBitmapCombo::ShownText(int index) const { return ParseComboItemText(itemText(index)).text; }

void CBitmapCombo::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    // Plain letter keys jump to items; with Ctrl or Alt held, the base class handles the key.
    if (key >= Qt::Key_A && key <= Qt::Key_Z && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar letter = QChar('A' + (key - Qt::Key_A));
        const int n = count();
        const int current = currentIndex();
        // From the item after the current one to the end, then from the top up to it.
        for (int step = 1; step <= n; ++step) {
            // The search wraps around: with 5 items and current 3 the order is 4, 0, 1, 2, 3, and
            // with no current item (-1) it starts at 0. An empty box gives n 0, so the loop never
            // runs and no modulo by zero happens.
            const int i = ((current < 0 ? -1 : current) + step) % n;
            const QString shown = ShownText(i);
            if (!shown.isEmpty() && shown.at(0).toUpper() == letter) {
                // A match on the current item itself, when no other item has that letter, changes
                // nothing and emits nothing.
                if (i != current) {
                    setCurrentIndex(i);
                    // As the arrow keys do: the owner hears of the user's choice.
                    emit activated(i);
                    emit textActivated(itemText(i));
                }
                break;
            }
        }
        // The letter key is consumed even when no item matched.
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void CBitmapCombo::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // Text and icon are cleared so the style draws only the frame and button; the delegate then
    // paints the current item, symbol included, into the edit field.
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    const int current = currentIndex();
    if (current >= 0) {
        const QModelIndex index = model()->index(current, modelColumn(), rootModelIndex());
        delegate_->PaintItem(p, field, index, hasFocus(), hasFocus(), isEnabled());
    }
}

// ---------------------------------------------------------------------------------------

CBitmapList::CBitmapList(QWidget* parent, bool checkBoxes) : QListWidget(parent) {
    delegate_ = new SymbolItemDelegate(checkBoxes ? SymbolItemDelegate::Kind::CheckList
                                                  : SymbolItemDelegate::Kind::List,
                                       this);
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setFont(ProgramFont(QStringLiteral("MS Shell Dlg"), 8));
}

bool CBitmapList::LoadSymbols(int bitmapId) {
    symbols_ = ImageStrip::FromResource(bitmapId, 16, 16);
    delegate_->SetSymbols(symbols_.IsNull() ? nullptr : &symbols_);
    doItemsLayout();
    return !symbols_.IsNull();
}

int CBitmapList::AddItem(const QString& text, int symbol, qint64 value) {
    // Unlike the combo, the list sorts on the raw item text.
    const int at = sorted_ ? SortedPlace(count(), text, [this](int i) { return item(i)->text(); }) : count();
    return InsertItem(at, text, symbol, value);
}

int CBitmapList::InsertItem(int index, const QString& text, int symbol, qint64 value) {
    if (index < 0 || index > count()) index = count();
    auto* it = new QListWidgetItem(text);
    it->setData(SymbolDataRole, SymbolItemData(value, symbol));
    // Check boxes are added only when this object is a CBitmapCheckList.
    if (dynamic_cast<CBitmapCheckList*>(this)) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    insertItem(index, it);
    // An insertion at or before the marked item shifts it down, e.g. marked 2 and insert at 1
    // gives marked 3; an unmarked -1 is never shifted.
    if (marked_ >= index) ++marked_;
    return index;
}

qint64 CBitmapList::GetItemData(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->data(SymbolDataRole).toLongLong() : 0;
}
qint64 CBitmapList::GetItemValue(int index) const { return SymbolItemValue(GetItemData(index)); }
int CBitmapList::GetItemSymbol(int index) const { return SymbolItemSymbol(GetItemData(index)); }

void CBitmapList::DeleteItem(int index) {
    if (!item(index)) return;
    // Deleting the marked item clears the mark, and deleting one above it moves the index up by
    // one.
    if (marked_ == index)
        marked_ = -1;
    else if (marked_ > index)
        --marked_;
    delete takeItem(index);
    selectionModel()->clear();
}

void CBitmapList::MarkItem(int index) {
    // item() returns null for -1, so an unmarked list skips the reset.
    if (QListWidgetItem* old = item(marked_)) old->setData(MarkedRole, false);
    // Out-of-range indexes leave no item marked.
    marked_ = (index >= 0 && index < count()) ? index : -1;
    if (QListWidgetItem* now = item(marked_)) now->setData(MarkedRole, true);
}

CBitmapCheckList::CBitmapCheckList(QWidget* parent) : CBitmapList(parent, true) {}

void CBitmapCheckList::SetCheck(int index, bool checked) {
    if (QListWidgetItem* it = item(index)) it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool CBitmapCheckList::GetCheck(int index) const {
    const QListWidgetItem* it = item(index);
    // A missing item reads as unchecked.
    return it && it->checkState() == Qt::Checked;
}
