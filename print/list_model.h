#pragma once
// The rows of a report list: each row is a list of cell strings with their tags
// (column 0 is the item text), an item image index, per-cell sub-item images, a data
// word and a check state. Cells are kept as a list control reads them back: at most
// 1023 characters; column headings at most 79.
#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

#include <functional>

#include "catalogue/display_text.h"

constexpr int kHeadingTextMax = 79;

enum ListColumnFormat { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };

// Extra roles of the model.
enum ListRole {
    ItemImageRole = Qt::UserRole + 10,  // int, column 0: item image index (negative: none)
    SubImageRole,                       // int, any column: sub-item image index
    ItemDataRole,                       // qint64: the row's data word
};

class ListRowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        QStringList cells;
        int image = -1;
        QVector<int> subImages;  // per column, -1: none
        qint64 data = 0;
        bool checked = false;
        // A row of SetPendingRows: its source index until its cells and image are made.
        int pending = -1;
    };
    // Makes a pending row's cells and image from its source index (its data word is set).
    using RowMaker = std::function<void(int source, Row& row)>;
    struct Column {
        QString heading;
        int format = LVCFMT_LEFT;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int InsertColumn(int column, const QString& heading, int format);
    // Removes every column and row (a list that changes its columns).
    void ClearColumns();
    int InsertRow(int row, const QString& text, int image);
    bool RemoveRow(int row);
    void Clear();
    // Replaces every row at once (fast refill of large lists).
    void SetRows(QVector<Row> rows);
    // Replaces every row at once by rows whose cells and image are made when the row is
    // first read (owner data): a refill of a long list converts only the rows shown.
    void SetPendingRows(QVector<Row> rows, RowMaker make);
    bool IsPending(int row) const { return row >= 0 && row < rows_.size() && rows_[row].pending >= 0; }
    int PendingSource(int row) const { return IsPending(row) ? rows_[row].pending : -1; }

    bool SetText(int row, int column, const QString& text);
    QString Text(int row, int column) const;  // empty outside the rows or columns
    bool SetImage(int row, int image);
    int Image(int row) const;
    bool SetSubImage(int row, int column, int image);
    int SubImage(int row, int column) const;
    bool SetItemData(int row, qint64 data);
    qint64 ItemData(int row) const;
    bool SetCheck(int row, bool checked);
    bool Check(int row) const;
    const Column& ColumnAt(int column) const { return columns_.at(column); }

private:
    bool Valid(int row, int column = 0) const;
    // The row with its cells made (pending rows are made here, once).
    const Row& Made(int row) const;
    Row& MadeForWrite(int row);
    mutable QVector<Row> rows_;
    RowMaker make_;
    QVector<Column> columns_;
};
