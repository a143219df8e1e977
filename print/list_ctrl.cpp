/*
 * The tagged list view and its cell delegate. Rows are painted whole: both the view's drawRow and
 * the delegate's paint build a RowGeometry with GeometryOfRow and hand it to the virtual DrawRow,
 * which a subclass may replace. Column widths come from the virtual CellWidth, either all at once
 * through FitColumnWidths or one row at a time through WidenColumnsFor. With check boxes on, a
 * left click in a row's state area or Space on the selection flips the check and emits
 * CheckChanged. Every selection change emits notify(LVN_ITEMCHANGED), and type-ahead builds up its
 * text across key presses in typed_ and sinceTyped_.
 */
#include "print/list_ctrl.h"

#include <QHash>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/fonts.h"
#include "controls/notify_codes.h"
#include "controls/palette.h"
#include "print/row_tags.h"

// ---- delegate -------------------------------------------------------------------------

ListRowDelegate::ListRowDelegate(CNewListCtrl3* list) : QAbstractItemDelegate(list), list_(list) {}

void ListRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Rows are drawn whole by the list; asked for one cell, draw the row clipped to it.
    RowGeometry g = list_->GeometryOfRow(index.row());
    // The save and restore keep this cell's clip out of the painting of the cells after it; the
    // whole row is drawn, but only the part inside option.rect appears.
    p->save();
    p->setClipRect(option.rect, Qt::IntersectClip);
    list_->DrawRow(*p, g, index.row());
    p->restore();
}

QSize ListRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    // The height is the list's RowHeight, so a subclass that returns a taller RowHeight gets
    // taller rows.
    return QSize(list_->columnWidth(index.column()), list_->RowHeight());
}

// ---- list -----------------------------------------------------------------------------

void CNewListCtrl3::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    // The base call comes first so the selection model is up to date when a listener of notify
    // reads it; deselecting also emits.
    QTreeView::selectionChanged(selected, deselected);
    emit notify(LVN_ITEMCHANGED);
}

// The four colours are read from the palette once, here, and are not read again later.
CNewListCtrl3::CNewListCtrl3(QWidget* parent)
    : QTreeView(parent),
      images_(SymbolImages()),
      checkImages_(ImageStrip::FromResource(IDB_CHECKBOXES, 13, 13)),
      groupBackground_(GetColor(pal::ListColour)),
      groupText_(GetColor(pal::ListText)),
      selectionBackground_(GetColor(pal::ButtonFocus)),
      selectionText_(GetColor(pal::ListView)),
      model_(new ListRowModel(this)) {
    // Setting the model also gives the view its selection model, which GeometryOfRow and
    // GetSelectedRows read.
    setModel(model_);
    setItemDelegate(new ListRowDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    // This must come before the header's setFont, which copies the list's font.
    setFont(ProgramFont(QStringLiteral("MS Shell Dlg"), 8));
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setFont(font());
}

int CNewListCtrl3::InsertColumn(int column, const QString& heading, int format, int width) {
    // The model may move an out-of-range column to the end, so the width goes on the column it
    // returns; a width of -1 keeps the default.
    const int at = model_->InsertColumn(column, heading, format);
    if (width >= 0) setColumnWidth(at, width);
    return at;
}

int CNewListCtrl3::InsertItem(int row, const QString& text, int image) { return model_->InsertRow(row, text, image); }

// selectedRows comes back in selection order; the sort puts the topmost row first, which
// keyPressEvent relies on.
QList<int> CNewListCtrl3::GetSelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows()) rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A row outside the list changes nothing. NoUpdate moves the current row without selecting again.
void CNewListCtrl3::SelectRow(int row) {
    const QModelIndex i = model_->index(row, 0);
    if (!i.isValid()) return;
    selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
}

void CNewListCtrl3::SetCheckBoxes(bool on) {
    checkBoxes_ = on;
    viewport()->update();
}

void CNewListCtrl3::SetImageStrip(const ImageStrip& images) {
    images_ = images;
    viewport()->update();
}

void CNewListCtrl3::SetDropTargetRow(int row) {
    dropTarget_ = row;
    viewport()->update();
}

// The font height plus 4, but never under 17: a 13-pixel font gives 17 and a 15-pixel font gives
// 19.
int CNewListCtrl3::RowHeight() const { return qMax(17, QFontMetrics(font()).height() + 4); }

QFont CNewListCtrl3::BoldFont() const {
    QFont f = font();
    f.setWeight(QFont::Bold);
    return f;
}

// Cell lefts come from the header sections, so after a horizontal scroll they can be negative. A
// row that has no visual rectangle gets a top of 0.
RowGeometry CNewListCtrl3::GeometryOfRow(int row) const {
    RowGeometry g;
    const QModelIndex first = model_->index(row, 0);
    const QRect visual = visualRect(first);
    const int top = visual.isValid() ? visual.top() : 0;
    const int h = RowHeight();
    const int columns = model_->columnCount();
    int left = 0, right = 0;
    for (int c = 0; c < columns; ++c) {
        const QRect cell(header()->sectionViewportPosition(c), top, header()->sectionSize(c), h);
        g.cells << cell;
        if (c == 0) left = cell.left();
        right = qMax(right, cell.right());
    }
    // The QPoint form takes an inclusive bottom, hence the -1: with top 34 and h 17 the row covers
    // pixels 34 to 50.
    g.row = QRect(QPoint(left, top), QPoint(right, top + h - 1));
    g.clientRight = viewport()->width() - 1;
    g.selected = selectionModel() && selectionModel()->isRowSelected(row, QModelIndex());
    g.dropTarget = row == dropTarget_;
    return g;
}

// The area is 16 pixels wide at column 0's left, and empty when check boxes are off.
QRect CNewListCtrl3::StateArea(const RowGeometry& g) const {
    if (!checkBoxes_ || g.cells.isEmpty()) return {};
    return QRect(g.cells[0].left(), g.row.top(), 16, g.row.height());
}

QRect CNewListCtrl3::IconArea(const RowGeometry& g) const {
    if (g.cells.isEmpty()) return {};
    const int left = g.cells[0].left() + (checkBoxes_ ? 16 : 0);
    // The icon area sits after the 16-pixel check area, if there is one. It is 0 wide without an
    // image strip, so the label then starts where the icon would.
    return QRect(left, g.row.top(), images_.IsNull() ? 0 : 16, g.row.height());
}

// Columns after 0 use the whole cell. For column 0, with check boxes and images in a cell spanning
// 0 to 99, the check box takes 0 to 15, the icon 16 to 31 and the label 32 to 99.
QRect CNewListCtrl3::LabelArea(const RowGeometry& g, int column) const {
    if (column < 0 || column >= g.cells.size()) return {};
    if (column > 0) return g.cells[column];
    const QRect icon = IconArea(g);
    const int left = icon.left() + icon.width();
    return QRect(QPoint(left, g.row.top()), QPoint(g.cells[0].right(), g.row.bottom()));
}

void CNewListCtrl3::drawRow(QPainter* p, const QStyleOptionViewItem&, const QModelIndex& index) const {
    // Qt's drawRow is const, while DrawRow is a non-const virtual that subclasses override.
    const_cast<CNewListCtrl3*>(this)->DrawRow(*p, GeometryOfRow(index.row()), index.row());
}

static int AlignOf(int format) {
    // Any format other than right or centre draws left-aligned.
    return format == LVCFMT_RIGHT ? Qt::AlignRight : format == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
}

void CNewListCtrl3::DrawRow(QPainter& p, const RowGeometry& g, int row) {
    const int columns = model_->columnCount();
    // With no columns, or a row out of range, nothing is drawn. Column 0's text decides which of
    // the three drawings the row gets.
    if (columns == 0 || row < 0 || row >= model_->rowCount()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QString column0 = model_->Text(row, 0);
    const RowKind kind = RowKindOf(column0);
    const QRect icon = IconArea(g);
    const QRect label0 = LabelArea(g, 0);
    // Heading bands and separator lines run to the last column's right edge, not to the
    // viewport's.
    const int lastRight = g.cells.last().right();

    // Heading rows ignore the selection: a group is always drawn in the group colours in bold, and
    // a sub-heading in black on white.
    if (kind == RowKind::Group || kind == RowKind::SubGroup) {
        const bool group = kind == RowKind::Group;
        const QColor fill = group ? groupBackground_ : QColor(255, 255, 255);
        if (checkBoxes_) p.fillRect(StateArea(g), fill);
        p.fillRect(icon, fill);
        images_.Draw(p, model_->Image(row), icon.topLeft());
        // One band from the label's left to the last column lets the heading text run across every
        // column instead of being cut at column 0.
        const QRect band(QPoint(label0.left(), g.row.top()), QPoint(lastRight, g.row.bottom()));
        p.fillRect(band, fill);
        p.setFont(group ? BoldFont() : font());
        p.setPen(group ? groupText_ : QColor(0, 0, 0));
        p.drawText(band, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, HeadingText(column0));
    } else if (kind == RowKind::Separator) {
        const QColor background = g.selected ? selectionBackground_ : QColor(255, 255, 255);
        p.fillRect(QRect(QPoint(g.row.left(), g.row.top()), QPoint(lastRight, g.row.bottom())), background);
        p.setPen(groupBackground_);
        // The line sits at half the row height: with top 34 and height 17, y is 42.
        const int y = g.row.top() + g.row.height() / 2;
        p.drawLine(icon.left() + 1, y, lastRight, y);
    } else {
        const QColor background = g.selected ? selectionBackground_ : QColor(255, 255, 255);
        const QColor defaultText = g.selected ? selectionText_ : QColor(0, 0, 0);
        for (int c = 0; c < columns && c < g.cells.size(); ++c) {
            // Column 0 shows the item image, so only later columns look up a sub-image; the parser
            // is told whether one exists.
            const int subImage = c > 0 ? model_->SubImage(row, c) : -1;
            const CellFormat f = ParseCellPrefixes(model_->Text(row, c), subImage >= 0);
            if (c == 0) {
                if (checkBoxes_) {
                    p.fillRect(StateArea(g), background);
                    // Image 1 of the check strip is checked and image 0 unchecked, drawn 1 pixel
                    // inside the row's top left.
                    checkImages_.Draw(p, model_->Check(row) ? 1 : 0, g.row.topLeft() + QPoint(1, 1));
                }
                // The image area (with "<tab>": the label area) gets the row background and
                // the item image at its top left.
                p.fillRect(icon, background);
                p.fillRect(label0, background);
                const QPoint at = (f.tab ? label0 : icon).topLeft();
                if (g.selected)
                    images_.DrawBlended(p, model_->Image(row), at, selectionBackground_);
                else
                    images_.Draw(p, model_->Image(row), at);
            }
            QRect r = LabelArea(g, c);
            // "<tab>" pushes the content 20 pixels right. Column 0's label area was filled above,
            // so only later cells are filled here and then inset 3 pixels on each side.
            if (f.tab) r.setLeft(r.left() + 20);
            if (c > 0) p.fillRect(r, background);
            if (c > 0) r.adjust(3, 0, -3, 0);
            if (f.kind == CellFormat::IconRow) {
                // The sub-image is repeated f.number times, 16 pixels apart and at most 64 times:
                // a number of 3 draws at x offsets 0, 16 and 32.
                for (int i = 0; i < f.number && i < 64; ++i) {
                    const QPoint at = r.topLeft() + QPoint(16 * i, 0);
                    if (g.selected)
                        images_.DrawBlended(p, subImage, at, selectionBackground_);
                    else
                        images_.Draw(p, subImage, at);
                }
            } else if (f.kind == CellFormat::PercentBar) {
                // Negative numbers take the negative colour, and zero or more the positive one.
                p.fillRect(PercentBarRect(r, f.number), f.number >= 0 ? kBarPositive : kBarNegative);
            } else {
                const QFont font = f.bold ? BoldFont() : this->font();
                p.setFont(font);
                p.setPen(f.colour.isValid() ? f.colour : defaultText);
                // The text is cut with an ellipsis to the cell width. The width is clamped at 0
                // because the 3-pixel insets make r negative in a cell under 6 pixels wide.
                const QString shown = QFontMetrics(font).elidedText(f.text, Qt::ElideRight, qMax(0, r.width()));
                p.drawText(r, AlignOf(model_->ColumnAt(c).format) | Qt::AlignVCenter | Qt::TextSingleLine, shown);
            }
        }
    }
    // The drop line is drawn last, over any kind of row, and stops 5 pixels short of each end.
    if (g.dropTarget) {
        p.setPen(QPen(QColor(20, 80, 160), 1, Qt::DotLine));
        p.drawLine(g.row.left() + 5, g.row.top(), g.row.right() - 5, g.row.top());
    }
    p.restore();
}

// Type-ahead and CellWidth both go through this shown text rather than the raw cell string.
QString CNewListCtrl3::DisplayText(int row, int column) const {
    return ReportCellDisplayText(model_->Text(row, column));
}

int CNewListCtrl3::MeasuredWidth(const QFontMetrics& fm, const QString& text) const {
    bool heading = false;
    const QString rest = MeasuredText(text, &heading);
    // Heading texts count as 0 wide.
    return heading ? 0 : fm.horizontalAdvance(rest);
}

int CNewListCtrl3::CellWidth(int row, int column) const {
    const QString cell = model_->Text(row, column);
    // Headings and separators count as 1 pixel, so they never widen a column. A cell is measured
    // bold when it starts with "<b>" in any case.
    if (RowKindOf(cell) != RowKind::Data) return 1;
    const bool bold = cell.startsWith(QLatin1String("<b>"), Qt::CaseInsensitive);
    return QFontMetrics(bold ? BoldFont() : font()).horizontalAdvance(DisplayText(row, column)) + 1;
}

void CNewListCtrl3::FitColumnWidths() {
    // Headings are measured in the header's font, cells in the list's.
    const QFontMetrics headingMetrics(header()->font());
    // A cell's width follows from its text and column alone, and many texts
    // repeat down a column (years, running times, age ratings): each distinct
    // one is measured once.
    QHash<QString, int> measured;
    for (int c = 0; c < model_->columnCount(); ++c) {
        int widest = headingMetrics.horizontalAdvance(model_->ColumnAt(c).heading) + kColumnPadding;
        // The cache is cleared for each column because the same text can have a different width in
        // another column.
        measured.clear();
        for (int r = 0; r < model_->rowCount(); ++r) {
            const QString text = model_->Text(r, c);
            auto known = measured.constFind(text);
            // This assumes CellWidth depends only on the text and the column; an override that
            // also used the row would give every repeat of a text the width of its first row.
            if (known == measured.constEnd()) known = measured.insert(text, CellWidth(r, c));
            // A 40-pixel heading with cells of 55 and 30 pixels gives a column 75 wide, the widest
            // cell plus 20.
            widest = qMax(widest, *known + kColumnPadding);
        }
        setColumnWidth(c, widest);
    }
}

void CNewListCtrl3::WidenColumnsFor(int row) {
    for (int c = 0; c < model_->columnCount(); ++c) {
        const int needed = CellWidth(row, c) + kColumnPadding;
        // A column that is already wide enough keeps its width, so earlier fits are never undone.
        if (columnWidth(c) < needed) setColumnWidth(c, needed);
    }
}

void CNewListCtrl3::mousePressEvent(QMouseEvent* e) {
    if (checkBoxes_ && e->button() == Qt::LeftButton) {
        const QModelIndex i = indexAt(e->position().toPoint());
        // The check flips before the base class handles the press, so the same click also selects
        // the row. A click outside the state area only selects.
        if (i.isValid() && StateArea(GeometryOfRow(i.row())).contains(e->position().toPoint())) {
            model_->SetCheck(i.row(), !model_->Check(i.row()));
            emit CheckChanged(i.row());
        }
    }
    QTreeView::mousePressEvent(e);
}

void CNewListCtrl3::keyPressEvent(QKeyEvent* e) {
    if (checkBoxes_ && e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
        const QList<int> rows = GetSelectedRows();
        if (!rows.isEmpty()) {
            // Every selected row takes the opposite of the topmost row's state, so a mixed
            // selection ends up all checked or all unchecked.
            const bool on = !model_->Check(rows.first());
            for (int r : rows) {
                model_->SetCheck(r, on);
                emit CheckChanged(r);
            }
            // Accepting and returning keeps the base class from also acting on Space.
            e->accept();
            return;
        }
    }
    QTreeView::keyPressEvent(e);
}

void CNewListCtrl3::keyboardSearch(const QString& search) {
    // An empty search clears the typed text and moves nothing.
    if (search.isEmpty()) {
        typed_.clear();
        return;
    }
    // Letters typed in quick succession extend the search text.
    const bool extend = sinceTyped_.isValid() && sinceTyped_.elapsed() < 700;
    // The timer restarts on each letter, so the 700 ms counts from the previous letter, not the
    // first.
    sinceTyped_.start();
    typed_ = extend ? typed_ + search : search;
    const QString& typed = typed_;
    const int n = model_->rowCount();
    // The typed text is kept even when the list is empty.
    if (n == 0) return;
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    // A single new letter moves on past the current row; a longer text may stay on it.
    const int first = typed.size() > 1 && current >= 0 ? current : current + 1;
    for (int step = 0; step < n; ++step) {
        // The double modulo keeps the index in 0 to n-1: with n 10, first 10 and step 3, the row
        // is 3.
        const int r = ((first + step) % n + n) % n;
        if (TypeAheadMatches(r, typed)) {
            SelectRow(r);
            scrollTo(model_->index(r, 0));
            return;
        }
    }
}
