/*
 * A flat table model behind the lists: rows hold cell strings, an item image, per-column
 * sub-images, item data and a check flag, under columns that each have a heading and a format.
 * Rows can wait unmade: SetPendingRows stores rows whose pending field holds a source index,
 * together with a maker, and the first read of a row's text or images through Made runs the maker
 * once. Item data and the check flag read the stored row directly and never run the maker. Cell
 * text is cut to kCellTextLimit on every path in, and Clear, ClearColumns and SetRows all drop the
 * maker.
 */
#include "print/list_model.h"

// A valid parent has no children, which keeps the model a flat list.
int ListRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int ListRowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

bool ListRowModel::Valid(int row, int column) const {
    // Column 0 counts as valid even with no columns, so rows can be inserted and read before any
    // column exists.
    return row >= 0 && row < rows_.size() && column >= 0 && column < qMax<qsizetype>(1, columns_.size());
}

// Made is const but fills the row in place. pending is cleared before the maker runs, so a read of
// the same row during the maker does not make it again.
const ListRowModel::Row& ListRowModel::Made(int row) const {
    Row& r = rows_[row];
    if (r.pending >= 0) {
        const int source = r.pending;
        r.pending = -1;
        // Without a maker, a pending row simply keeps the cells it was stored with.
        if (make_) make_(source, r);
        for (QString& c : r.cells)
            if (c.size() > kCellTextLimit) c.truncate(kCellTextLimit);
    }
    return r;
}

// A write makes the row first; otherwise a later read would run the maker and overwrite what was
// written.
ListRowModel::Row& ListRowModel::MadeForWrite(int row) {
    Made(row);
    return rows_[row];
}

QVariant ListRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !Valid(index.row(), index.column())) return {};
    // Item data and the check state are read without making the row, so looking up a row's data
    // does not convert it; every other role makes it first.
    const Row& r = role == ItemDataRole || role == Qt::CheckStateRole ? rows_[index.row()] : Made(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // A row with fewer cells than the model has columns shows empty text in the missing ones.
        return index.column() < r.cells.size() ? r.cells[index.column()] : QString();
    case Qt::CheckStateRole:
        return index.column() == 0 ? QVariant(r.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case ItemImageRole:
        return r.image;
    case SubImageRole:
        return index.column() < r.subImages.size() ? r.subImages[index.column()] : -1;
    case ItemDataRole:
        return r.data;
    case Qt::TextAlignmentRole: {
        // The alignment follows the column format, always centred vertically.
        const int f = columns_[index.column()].format;
        return int(Qt::AlignVCenter | (f == LVCFMT_RIGHT ? Qt::AlignRight
                                       : f == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

QVariant ListRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
    if (role == Qt::DisplayRole) return columns_[section].heading;
    if (role == Qt::TextAlignmentRole) {
        const int f = columns_[section].format;
        return int(Qt::AlignVCenter | (f == LVCFMT_RIGHT ? Qt::AlignRight
                                       : f == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft));
    }
    return {};
}

bool ListRowModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    if (role == Qt::EditRole || role == Qt::DisplayRole) return SetText(index.row(), index.column(), value.toString());
    // Only column 0 carries a check state; other roles and columns are refused.
    if (role == Qt::CheckStateRole && index.column() == 0)
        return SetCheck(index.row(), value.toInt() == Qt::Checked);
    return false;
}

Qt::ItemFlags ListRowModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // No edit flag is given, so the view never opens an editor.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

int ListRowModel::InsertColumn(int column, const QString& heading, int format) {
    // An out-of-range position appends. The heading is cut to kHeadingTextMax.
    if (column < 0 || column > columns_.size()) column = int(columns_.size());
    beginInsertColumns({}, column, column);
    columns_.insert(column, Column{heading.left(kHeadingTextMax), format});
    // Only rows that already have cells or sub-images past the insert point get a blank one;
    // shorter rows stay short, since missing cells read as empty.
    for (Row& r : rows_) {
        if (column < r.cells.size()) r.cells.insert(column, QString());
        if (column < r.subImages.size()) r.subImages.insert(column, -1);
    }
    endInsertColumns();
    return column;
}

void ListRowModel::ClearColumns() {
    beginResetModel();
    rows_.clear();
    make_ = nullptr;
    columns_.clear();
    endResetModel();
}

int ListRowModel::InsertRow(int row, const QString& text, int image) {
    // An out-of-range row appends. The new row holds only its column 0 text.
    if (row < 0 || row > rows_.size()) row = int(rows_.size());
    beginInsertRows({}, row, row);
    Row r;
    r.cells << text.left(kCellTextLimit);
    r.image = image;
    rows_.insert(row, r);
    endInsertRows();
    return row;
}

bool ListRowModel::RemoveRow(int row) {
    if (!Valid(row)) return false;
    beginRemoveRows({}, row, row);
    rows_.remove(row);
    endRemoveRows();
    return true;
}

void ListRowModel::Clear() {
    // An empty model is left alone, with no reset signal and the maker kept.
    if (rows_.isEmpty()) return;
    beginResetModel();
    rows_.clear();
    make_ = nullptr;
    endResetModel();
}

void ListRowModel::SetPendingRows(QVector<Row> rows, RowMaker make) {
    beginResetModel();
    // Rows are kept as given; their text is cut only when each one is made.
    rows_ = std::move(rows);
    make_ = std::move(make);
    endResetModel();
}

void ListRowModel::SetRows(QVector<Row> rows) {
    beginResetModel();
    // The maker goes first, so none of these rows is ever made.
    make_ = nullptr;
    rows_ = std::move(rows);
    for (Row& r : rows_)
        for (QString& c : r.cells)
            if (c.size() > kCellTextLimit) c.truncate(kCellTextLimit);
    endResetModel();
}

bool ListRowModel::SetText(int row, int column, const QString& text) {
    if (!Valid(row, column)) return false;
    Row& r = MadeForWrite(row);
    while (r.cells.size() <= column) r.cells << QString();
    r.cells[column] = text.left(kCellTextLimit);
    // The index is clamped to the last column. With no columns it is index(row, -1), which is
    // invalid, so no signal goes out.
    const QModelIndex i = index(row, qMin(column, columnCount() - 1));
    if (i.isValid()) emit dataChanged(i, i, {Qt::DisplayRole});
    return true;
}

QString ListRowModel::Text(int row, int column) const {
    if (!Valid(row, column)) return {};
    const Row& r = Made(row);
    return column < r.cells.size() ? r.cells[column] : QString();
}

bool ListRowModel::SetImage(int row, int image) {
    if (!Valid(row)) return false;
    MadeForWrite(row).image = image;
    if (columnCount() > 0) emit dataChanged(index(row, 0), index(row, 0), {ItemImageRole});
    return true;
}

int ListRowModel::Image(int row) const { return Valid(row) ? Made(row).image : -1; }

bool ListRowModel::SetSubImage(int row, int column, int image) {
    if (!Valid(row, column)) return false;
    Row& r = MadeForWrite(row);
    while (r.subImages.size() <= column) r.subImages << -1;
    r.subImages[column] = image;
    const QModelIndex i = index(row, qMin(column, columnCount() - 1));
    if (i.isValid()) emit dataChanged(i, i, {SubImageRole});
    return true;
}

int ListRowModel::SubImage(int row, int column) const {
    if (!Valid(row, column)) return -1;
    const Row& r = Made(row);
    return column < r.subImages.size() ? r.subImages[column] : -1;
}

bool ListRowModel::SetItemData(int row, qint64 data) {
    if (!Valid(row)) return false;
    // Item data is written without making the row, matching how it is read.
    rows_[row].data = data;
    return true;
}

qint64 ListRowModel::ItemData(int row) const { return Valid(row) ? rows_[row].data : 0; }

bool ListRowModel::SetCheck(int row, bool checked) {
    if (!Valid(row)) return false;
    // The check flag is also written straight to the stored row, without making it.
    rows_[row].checked = checked;
    if (columnCount() > 0) emit dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
    return true;
}

bool ListRowModel::Check(int row) const { return Valid(row) && rows_[row].checked; }
