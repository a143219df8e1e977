#include "print/jpg_list_ctrl.h"

#include <QHeaderView>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include "app/folders.h"
#include "controls/fonts.h"
#include "controls/palette.h"
#include "print/row_tags.h"

namespace {

QFont CellFont(bool big, bool bold, bool underline) {
    return ProgramFont(QStringLiteral("MS Sans Serif"), big ? 10 : 8, bold, underline);
}

int AlignOf(int format) {
    return format == LVCFMT_RIGHT ? Qt::AlignRight : format == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
}

}  // namespace

CJpgListCtrl2::CJpgListCtrl2(QWidget* parent, ThumbnailCache* cache)
    : CNewListCtrl3(parent),
      cache_(cache),
      stars_(ImageStrip::FromResource(IDB_STARS, 16, 16)),
      selectedRow_(GetColor(33)),
      link_(GetColor(pal::Link)) {
    setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8));
    header()->setFont(font());
}

int CJpgListCtrl2::CoverIndex(const QString& coverFile) {
    if (coverFile.isEmpty()) return -1;
    const QString key = coverFile.toLower();
    auto it = coverIndex_.constFind(key);
    if (it != coverIndex_.constEnd()) return it.value();
    covers_ << coverFile;
    coverIndex_.insert(key, int(covers_.size()) - 1);
    return int(covers_.size()) - 1;
}

int CJpgListCtrl2::InsertItem(int row, const QString& text, const QString& coverFile) {
    return CNewListCtrl3::InsertItem(row, text, CoverIndex(coverFile));
}

void CJpgListCtrl2::SetRows(const QVector<FilmRowData>& rows) {
    covers_.clear();
    coverIndex_.clear();
    if (cache_) cache_->Revalidate();
    QVector<ListRowModel::Row> model;
    model.reserve(rows.size());
    for (const FilmRowData& r : rows) {
        ListRowModel::Row m;
        m.cells = r.cells;
        m.data = r.data;
        m.image = CoverIndex(r.cover);
        model << m;
    }
    Model()->SetRows(std::move(model));
}

void CJpgListCtrl2::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) metricsReady_ = false;
    CNewListCtrl3::changeEvent(e);
}

void CJpgListCtrl2::DeleteAllItems() {
    covers_.clear();
    coverIndex_.clear();
    if (cache_) cache_->Revalidate();
    CNewListCtrl3::DeleteAllItems();
}

QString CJpgListCtrl2::DisplayText(int row, int column) const {
    return FilmCellDisplayText(Model()->Text(row, column));
}

namespace {
constexpr qsizetype kMaxSecondLines = 200000;
}  // namespace

int CJpgListCtrl2::CellWidth(int row, int column) const {
    const QString raw = Model()->Text(row, column);
    // A rating is as wide as its stars (16 pixels each) and the cell's margins.
    if (raw.startsWith(QLatin1String("<stars>"))) return 16 * qMax(1, StarCount(raw.mid(7))) + 8;
    const bool big = raw.contains(QLatin1String("<big>"));
    const bool bold = raw.contains(QLatin1String("<b>"));
    if (!big && !bold && RowKindOf(raw) != RowKind::Data) return 1;
    // Fitting measures every cell of the list: fonts are made once, and a cell without
    // tags or lines is its own display text.
    if (!metricsReady_) {
        metricsReady_ = true;
        secondLines_.clear();
        plain_ = QFontMetrics(font());
        bold_ = QFontMetrics(CellFont(false, true, false));
        big_ = QFontMetrics(CellFont(true, false, false));
        bigBold_ = QFontMetrics(CellFont(true, true, false));
    }
    const QFontMetrics& first = big ? (bold ? bigBold_ : big_) : bold ? bold_ : plain_;
    const bool tagged = raw.contains(QLatin1Char('<')) || raw.contains(QLatin1Char('\n'));
    int w = first.horizontalAdvance(tagged ? FilmCellDisplayText(raw) : raw);
    // A two-line cell (title and director) is as wide as its wider line.
    const int lineBreak = int(raw.indexOf(QLatin1Char('\n')));
    if (lineBreak >= 0) {
        const QString second = raw.mid(lineBreak + 1);
        auto known = secondLines_.constFind(second);
        if (known == secondLines_.constEnd()) {
            // Bounded: a list of ever new directors starts afresh now and then.
            if (secondLines_.size() >= kMaxSecondLines) secondLines_.clear();
            known = secondLines_.insert(second, plain_.horizontalAdvance(FilmCellDisplayText(second)));
        }
        w = qMax(w, *known);
    }
    // Column 0's text starts after the thumbnail.
    if (column == 0) return w + 36;
    return big || bold ? w : w + 1;
}

int CJpgListCtrl2::StarCount(const QString& text) {
    const int n = LeadingNumber(text);
    return n == 0 ? -1 : qMin(n, 5);
}

QRect CJpgListCtrl2::ThumbnailRect(QSize thumbnail, int rowLeft, int rowTop) {
    const int ox = qMax(0, (32 - thumbnail.width()) / 2);
    const int oy = qMax(0, (32 - thumbnail.height()) / 2);
    return QRect(rowLeft + 4 + ox, rowTop + 4 + oy, thumbnail.width(), thumbnail.height());
}

void CJpgListCtrl2::DrawCellText(QPainter& p, const QString& line, QRect r, int align, bool wrap) {
    const InlineCell cell = ParseInlineTags(line, link_);
    QRect textRect = r.adjusted(4, 0, -4, 0);
    if (cell.stars) {
        const int n = StarCount(cell.text);
        if (n < 0)
            stars_.Draw(p, 1, textRect.topLeft());
        else
            for (int i = 0; i < n; ++i) stars_.Draw(p, 0, textRect.topLeft() + QPoint(16 * i, 0));
        return;
    }
    if (!cell.big) textRect.setTop(textRect.top() + 2);
    p.setFont(CellFont(cell.big, cell.bold, cell.underline));
    p.setPen(cell.colour);
    p.drawText(textRect, align | Qt::AlignTop | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine), cell.text);
}

void CJpgListCtrl2::DrawRow(QPainter& p, const RowGeometry& g, int row) {
    const int columns = Model()->columnCount();
    if (columns == 0 || row < 0 || row >= Model()->rowCount()) return;
    p.save();
    const QRect item = g.row;
    const QRect wholeRow(QPoint(item.left(), item.top()), QPoint(qMax(item.right(), g.clientRight), item.bottom()));

    // 1. The thumbnail, then keep it out of the rest of the row's painting.
    const QString cover = CoverName(Model()->Image(row));
    if (!cover.isEmpty() && cache_) {
        const QPixmap thumb = cache_->Get(QString::fromStdString(PicturePath(cover.toStdString())));
        if (!thumb.isNull()) {
            const QRect at = ThumbnailRect(thumb.size(), item.left(), item.top());
            p.drawPixmap(at.topLeft(), thumb);
            QRegion rest = p.hasClipping() ? p.clipRegion() : QRegion(wholeRow);
            p.setClipRegion(rest.subtracted(QRegion(at)));
        }
    }
    // 2. The row background.
    p.fillRect(wholeRow, g.selected ? selectedRow_ : (row % 2 ? kOddRow : QColor(255, 255, 255)));
    // 3. The cells: one line wraps, two lines stand 14 pixels apart.
    for (int c = 0; c < columns && c < g.cells.size(); ++c) {
        QRect r = g.cells[c];
        if (c == 0) r.setLeft(r.left() + 40);
        r.adjust(0, 4, 0, -4);
        const int align = AlignOf(Model()->ColumnAt(c).format);
        const QStringList lines = Model()->Text(row, c).split(QLatin1Char('\n'));
        p.save();
        p.setClipRect(g.cells[c], Qt::IntersectClip);
        if (lines.size() < 2) {
            DrawCellText(p, lines.value(0), r, align, true);
        } else {
            const int lineHeight = QFontMetrics(CellFont(false, false, false)).height() + 2;
            DrawCellText(p, lines[0], QRect(r.left(), r.top(), r.width(), lineHeight), align, false);
            DrawCellText(p, lines[1], QRect(r.left(), r.top() + 14, r.width(), lineHeight), align, false);
        }
        p.restore();
    }
    // 5. A line along the item's bottom pixel row.
    p.setPen(kRowLine);
    p.drawLine(item.left(), item.bottom(), wholeRow.right(), item.bottom());
    p.restore();
}

void CJpgListCtrl2::paintEvent(QPaintEvent* e) {
    CNewListCtrl3::paintEvent(e);
    // Below the last row the stripes go on, 40 pixels each, in the colours they continue.
    const int rows = Model()->rowCount();
    int top = 0;
    int next = 0;
    if (rows > 0) {
        const QRect last = visualRect(Model()->index(rows - 1, 0));
        top = last.bottom() + 1;
        next = rows;
    }
    const int bottom = viewport()->height();
    if (top >= bottom) return;
    QPainter p(viewport());
    const int right = viewport()->width() - 1;
    for (int y = top, i = next; y < bottom; y += 40, ++i) {
        p.fillRect(QRect(0, y, right + 1, 40), i % 2 ? kOddRow : QColor(255, 255, 255));
        p.setPen(kStripeLine);
        p.drawLine(0, y + 39, right, y + 39);
    }
}
