#pragma once
// The tagged report list: rows of tagged cell strings (print/row_tags.h) drawn row by
// row: group headings, sub-headings, separators and data rows whose cells may be bold,
// indented, coloured, a row of icons or a percentage bar.
#include <QAbstractItemDelegate>
#include <QColor>
#include <QElapsedTimer>
#include <QTreeView>

#include "controls/bitmaps.h"
#include "print/list_model.h"

class CNewListCtrl3;

// Where one row is drawn: the item rectangle, every column's cell and the client's
// right edge, in viewport coordinates.
struct RowGeometry {
    QRect row;
    QVector<QRect> cells;
    int clientRight = 0;
    bool selected = false;
    bool dropTarget = false;
};

// The list's delegate: row height, and a cell's part of the row drawing.
class ListRowDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    explicit ListRowDelegate(CNewListCtrl3* list);
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CNewListCtrl3* list_;
};

class CNewListCtrl3 : public QTreeView {
    Q_OBJECT
public:
    explicit CNewListCtrl3(QWidget* parent = nullptr);

    // Columns and rows, in the list control's terms.
    int InsertColumn(int column, const QString& heading, int format = LVCFMT_LEFT, int width = -1);
    int GetColumnCount() const { return Model()->columnCount(); }
    void SetColumnWidth(int column, int width) { setColumnWidth(column, width); }
    int GetColumnWidth(int column) const { return columnWidth(column); }
    int InsertItem(int row, const QString& text, int image = -1);
    bool SetItemText(int row, int column, const QString& text) { return Model()->SetText(row, column, text); }
    QString GetItemText(int row, int column) const { return Model()->Text(row, column); }
    bool SetItemData(int row, qint64 data) { return Model()->SetItemData(row, data); }
    qint64 GetItemData(int row) const { return Model()->ItemData(row); }
    bool SetItemImage(int row, int image) { return Model()->SetImage(row, image); }
    bool SetSubItemImage(int row, int column, int image) { return Model()->SetSubImage(row, column, image); }
    bool DeleteItem(int row) { return Model()->RemoveRow(row); }
    virtual void DeleteAllItems() { Model()->Clear(); }
    int GetItemCount() const { return Model()->rowCount(); }
    QList<int> GetSelectedRows() const;
    void SelectRow(int row);
    // Check boxes before the rows (the list control's check-box style).
    void SetCheckBoxes(bool on);
    bool HasCheckBoxes() const { return checkBoxes_; }
    bool GetCheck(int row) const { return Model()->Check(row); }
    void SetCheck(int row, bool checked) { Model()->SetCheck(row, checked); }
    // The small image list: item images and sub-item images (default: the 38 symbols).
    void SetImageStrip(const ImageStrip& images);
    const ImageStrip& Images() const { return images_; }
    // The row a drag would drop onto (-1: none): a dotted line along its top.
    void SetDropTargetRow(int row);

    ListRowModel* Model() const { return model_; }

    // The operations the two list classes define for themselves.
    virtual void DrawRow(QPainter& p, const RowGeometry& g, int row);
    virtual QString DisplayText(int row, int column) const;
    // Whether the row's first column as shown begins with what was typed into the
    // list (blanks around it and case ignored).
    virtual bool TypeAheadMatches(int row, const QString& typed) const {
        return DisplayText(row, 0).trimmed().startsWith(typed, Qt::CaseInsensitive);
    }
    virtual int MeasuredWidth(const QFontMetrics& fm, const QString& text) const;
    virtual int CellWidth(int row, int column) const;
    // Every column as wide as the widest of its heading and its cells, plus 20.
    virtual void FitColumnWidths();
    // Widens the columns that `row` does not fit in, by the same rule; never narrows one
    // (for a row added or rewritten after the fit).
    void WidenColumnsFor(int row);

    virtual int RowHeight() const;
    RowGeometry GeometryOfRow(int row) const;
    // Column 0's areas of a row: check box, item image, label.
    QRect StateArea(const RowGeometry& g) const;
    QRect IconArea(const RowGeometry& g) const;
    QRect LabelArea(const RowGeometry& g, int column) const;
    QFont BoldFont() const;

signals:
    void CheckChanged(int row);
    // LVN_ITEMCHANGED when the selection changes, for the dialog's OnCommand.
    void notify(int notification);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void drawRow(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

public:
    // Type-ahead on the shown text of column 0 (tags removed), case ignored, from the
    // row after the current one, wrapping round.
    void keyboardSearch(const QString& search) override;

protected:
    static constexpr int kColumnPadding = 20;  // beside the widest text of a column

    ImageStrip images_;
    ImageStrip checkImages_;
    QColor groupBackground_, groupText_, selectionBackground_, selectionText_;

private:
    ListRowModel* model_;
    bool checkBoxes_ = false;
    int dropTarget_ = -1;
    QElapsedTimer sinceTyped_;
    QString typed_;
};
