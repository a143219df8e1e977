/*
 * Draws and sizes a film list on top of CNewListCtrl3 and its ListRowModel, with a cover
 * thumbnail, tagged cell text and star ratings in each row. Rows come either ready through SetRows
 * or pending through ShowFilmRows. A pending row stores only its film number and its index into a
 * caller-owned FilmRow vector, and MakeFilmRow fills the cells when the model asks. Cover names
 * are kept once each in covers_, and rows refer to them by position. Width fitting measures read
 * rows exactly and bounds pending ones from their raw strings. Cached metrics, the second-line
 * cache and one scratch buffer are mutable state shared by const methods.
 */
#include "print/jpg_list_ctrl.h"

#include <QHeaderView>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>

#include "app/folders.h"
#include "catalogue/film_list.h"
#include "controls/fonts.h"
#include "controls/palette.h"
#include "controls/text_1252.h"
#include "print/row_tags.h"
#include "print/text_width_bound.h"

namespace {

// 10 points for big cells, 8 otherwise; bold and underline come from the cell's tags.
QFont CellFont(bool big, bool bold, bool underline) {
    return ProgramFont(QStringLiteral("MS Sans Serif"), big ? 10 : 8, bold, underline);
}

// Maps a column's LVCFMT format to a Qt horizontal alignment; any other value aligns left.
int AlignOf(int format) {
    return format == LVCFMT_RIGHT ? Qt::AlignRight : format == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
}

}  // namespace

// stars_ is cut into 16 by 16 frames; DrawCellText draws frame 0 per star and frame 1 for a rating
// without a number.
CJpgListCtrl2::CJpgListCtrl2(QWidget* parent, ThumbnailCache* cache)
    : CNewListCtrl3(parent),
      cache_(cache),
      stars_(ImageStrip::FromResource(IDB_STARS, 16, 16)),
      selectedRow_(GetColor(33)),
      link_(GetColor(pal::Link)) {
    setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8));
    header()->setFont(font());
}

// Returns the position of a cover name in covers_, adding it on first sight. Lookup ignores letter
// case and keeps the first spelling: "A.jpg" then "a.JPG" both give 0. An empty name gives -1
// without being stored.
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

// Builds every row at once. The cover list starts afresh, and clearing source_ sends later lookups
// and fitting down the non-lazy paths.
void CJpgListCtrl2::SetRows(const QVector<FilmRowData>& rows) {
    covers_.clear();
    coverIndex_.clear();
    source_ = nullptr;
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

// Only a pointer to rows is kept, so the vector must stay alive until the next SetRows,
// ShowFilmRows or DeleteAllItems. Films added or dropped in it meanwhile are found by number in
// SourceRow.
void CJpgListCtrl2::ShowFilmRows(const std::vector<FilmRow>& rows) {
    covers_.clear();
    coverIndex_.clear();
    if (cache_) cache_->Revalidate();
    source_ = &rows;
    sourceAt_.clear();
    QVector<ListRowModel::Row> model(qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        model[qsizetype(i)].data = rows[i].nummer;
        model[qsizetype(i)].pending = int(i);
    }
    Model()->SetPendingRows(std::move(model), [this](int source, ListRowModel::Row& row) { MakeFilmRow(source, row); });
}

// Tries the row's original index first, checked by number. On a mismatch it looks in sourceAt_,
// which is rebuilt from the whole vector whenever it misses or points at a wrong entry. Example:
// row 5 was made for number 42, and a film before it was removed, so rows[5] is another film; the
// rebuild finds 42 at index 4. Null without a source or when the number is gone.
const FilmRow* CJpgListCtrl2::SourceRow(int source, qint64 nummer) const {
    if (!source_) return nullptr;
    const std::vector<FilmRow>& rows = *source_;
    if (source >= 0 && size_t(source) < rows.size() && rows[size_t(source)].nummer == nummer) return &rows[size_t(source)];
    // The film list has dropped or added rows since: the film by its number.
    auto at = sourceAt_.find(int(nummer));
    if (at == sourceAt_.end() || at->second >= rows.size() || rows[at->second].nummer != nummer) {
        sourceAt_.clear();
        for (size_t i = 0; i < rows.size(); ++i) sourceAt_[rows[i].nummer] = i;
        at = sourceAt_.find(int(nummer));
        if (at == sourceAt_.end()) return nullptr;
    }
    return &rows[at->second];
}

// A film no longer in the source leaves the row with only its number.
void CJpgListCtrl2::MakeFilmRow(int source, ListRowModel::Row& row) {
    const FilmRow* film = SourceRow(source, row.data);
    if (!film) return;
    row.cells.reserve(qsizetype(film->cells.size()));
    for (const std::string& cell : film->cells) row.cells << FromCp1252(cell);
    row.image = CoverIndex(FromCp1252(film->cover));
}

// Widths depend on the font, so a font change makes EnsureMetrics rebuild metrics and drop the
// second-line cache.
void CJpgListCtrl2::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) metricsReady_ = false;
    CNewListCtrl3::changeEvent(e);
}

void CJpgListCtrl2::DeleteAllItems() {
    covers_.clear();
    coverIndex_.clear();
    source_ = nullptr;
    if (cache_) cache_->Revalidate();
    CNewListCtrl3::DeleteAllItems();
}

QString CJpgListCtrl2::DisplayText(int row, int column) const {
    return FilmCellDisplayText(Model()->Text(row, column));
}

// Rows already read use the base comparison. A pending row is tested on its first cell without
// building the row. Leading characters shown as a single space are skipped, and an all-blank title
// never matches. A first character that folds to one character must equal the folded typed one;
// one that folds to several goes straight to the full test. Example: typed "d" fails against
// "Alien" at 'a'.
bool CJpgListCtrl2::TypeAheadMatches(int row, const QString& typed) const {
    const ListRowModel* model = Model();
    const FilmRow* film = model->IsPending(row) ? SourceRow(model->PendingSource(row), model->ItemData(row)) : nullptr;
    if (!film || film->cells.empty() || typed.isEmpty()) return CNewListCtrl3::TypeAheadMatches(row, typed);
    // A row not read yet is searched in its film's own cell, and its first shown
    // character decides most rows alone: a letter that matches no title would
    // otherwise make every row of a long list at once.
    const Cp1252Characters& chars = Cp1252CharacterTable();
    auto shown = [&](char c) -> const QString& { return chars.shown[static_cast<unsigned char>(c)]; };
    shownScratch_.clear();
    AppendFilmListDisplayText(shownScratch_, film->cells[0]);
    size_t first = 0;
    while (first < shownScratch_.size() && shown(shownScratch_[first]).size() == 1 &&
           shown(shownScratch_[first]).at(0).isSpace())
        ++first;
    if (first == shownScratch_.size()) return false;
    const QString& start = chars.folded[static_cast<unsigned char>(shownScratch_[first])];
    if (start.size() == 1 && start.at(0) != typed.at(0).toCaseFolded()) return false;
    return FromCp1252(shownScratch_).trimmed().startsWith(typed, Qt::CaseInsensitive);
}

namespace {
// Upper bound on cached second-line widths; reaching it clears the whole cache.
constexpr qsizetype kMaxSecondLines = 200000;
}  // namespace

// Runs once per font. bounds_ is ordered by index 2 × big + bold, as CellWidthBound reads it. The
// second-line cache is cleared because its widths were taken with the old plain font.
void CJpgListCtrl2::EnsureMetrics() const {
    if (metricsReady_) return;
    metricsReady_ = true;
    secondLines_.clear();
    plain_ = QFontMetrics(font());
    bold_ = QFontMetrics(CellFont(false, true, false));
    big_ = QFontMetrics(CellFont(true, false, false));
    bigBold_ = QFontMetrics(CellFont(true, true, false));
    bounds_ = {TextWidthBound(font()), TextWidthBound(CellFont(false, true, false)),
               TextWidthBound(CellFont(true, false, false)), TextWidthBound(CellFont(true, true, false))};
}

int CJpgListCtrl2::CellWidth(int row, int column) const { return CellWidthOf(Model()->Text(row, column), column); }

// A stars cell is 16 pixels per star plus 8, with at least one star: "<stars>3" gives 56, and a
// rating without a number gives 24. A non-data row without big or bold tags gives 1, so it never
// widens a column.
int CJpgListCtrl2::CellWidthOf(const QString& raw, int column) const {
    // A rating is as wide as its stars (16 pixels each) and the cell's margins.
    if (raw.startsWith(QLatin1String("<stars>"))) return 16 * qMax(1, StarCount(raw.mid(7))) + 8;
    const bool big = raw.contains(QLatin1String("<big>"));
    const bool bold = raw.contains(QLatin1String("<b>"));
    if (!big && !bold && RowKindOf(raw) != RowKind::Data) return 1;
    // Fitting measures many cells: fonts are made once, and a cell without tags or
    // lines is its own display text.
    EnsureMetrics();
    const QFontMetrics& first = big ? (bold ? bigBold_ : big_) : bold ? bold_ : plain_;
    // Display text is built only when the cell has a tag or a line break; otherwise the raw text
    // is measured as it is.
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

namespace {

// Only text is lower-cased, so start must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != start[i]) return false;
    return true;
}

}  // namespace

// An upper bound of CellWidthOf taken from the raw bytes, cut to kCellTextLimit. A stars cell is
// bounded at five stars, 88 pixels, the most StarCount allows. kNone means no bound is known; it
// is passed through so the caller measures that cell exactly.
int CJpgListCtrl2::CellWidthBound(std::string_view raw, int column) const {
    // CellWidthOf step by step, with widths bounded rather than measured.
    raw = raw.substr(0, kCellTextLimit);
    if (raw.substr(0, 7) == "<stars>") return 16 * 5 + 8;
    // Every tag begins at a "<": a cell without one (most of them) is searched once.
    const size_t less = raw.find('<');
    // Tags are searched only from the first '<' onward; a cell without one skips both searches.
    const bool big = less != std::string_view::npos && raw.find("<big>", less) != std::string_view::npos;
    const bool bold = less != std::string_view::npos && raw.find("<b>", less) != std::string_view::npos;
    if (!big && !bold &&
        (StartsWithNoCase(raw, "<group>") || StartsWithNoCase(raw, "<subgroup>") || StartsWithNoCase(raw, "<line>")))
        return 1;
    EnsureMetrics();
    // Index 0 is plain, 1 bold, 2 big and 3 big bold.
    const TextWidthBound& first = bounds_[(big ? 2 : 0) + (bold ? 1 : 0)];
    // Display texts go through one kept buffer: a refill bounds every row's cells.
    auto shown = [this](std::string_view cell) -> std::string_view {
        shownScratch_.clear();
        AppendFilmListDisplayText(shownScratch_, cell);
        return shownScratch_;
    };
    const size_t lineBreak = raw.find('\n');
    const bool tagged = less != std::string_view::npos || lineBreak != std::string_view::npos;
    int w = tagged ? first.Of(shown(raw)) : first.Of(raw);
    if (lineBreak != std::string_view::npos && w != TextWidthBound::kNone)
        w = std::max(w, bounds_[0].Of(shown(raw.substr(lineBreak + 1))));
    if (w == TextWidthBound::kNone) return w;
    if (column == 0) return w + 36;
    return big || bold ? w : w + 1;
}

// The base class fits lists without a source. Pass one visits every row. Read rows are measured
// exactly, each distinct text once per column. Pending rows get a bound per column, and the row
// with the greatest bound is remembered, the first one on a tie. Pass two measures, per column,
// that row, every row without a bound, and then rows in falling bound order while a bound could
// still beat the width so far.
void CJpgListCtrl2::FitColumnWidths() {
    if (!source_) {
        CNewListCtrl3::FitColumnWidths();
        return;
    }
    ListRowModel* model = Model();
    const QFontMetrics headingMetrics(header()->font());
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    // One pass over the rows gives every column's bounds (a row's cells lie together).
    // Rows read already are measured as they are now; the others are bounded.
    std::vector<int> widest(static_cast<size_t>(columns), 0);
    // One int per column and row; films keeps each pending row's source so pass two does not look
    // it up again.
    std::vector<std::vector<int>> bounds(size_t(columns), std::vector<int>(size_t(rows), 0));
    std::vector<int> top(static_cast<size_t>(columns), -1);
    std::vector<const FilmRow*> films(size_t(rows), nullptr);
    std::vector<QHash<QString, int>> measuredRead(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c)
        widest[size_t(c)] = headingMetrics.horizontalAdvance(model->ColumnAt(c).heading) + kColumnPadding;
    for (int r = 0; r < rows; ++r) {
        if (!model->IsPending(r)) {
            for (int c = 0; c < columns; ++c) {
                // Each distinct text is measured once, as in the base class.
                QHash<QString, int>& measured = measuredRead[size_t(c)];
                const QString text = model->Text(r, c);
                auto known = measured.constFind(text);
                if (known == measured.constEnd()) known = measured.insert(text, CellWidth(r, c));
                widest[size_t(c)] = std::max(widest[size_t(c)], *known + kColumnPadding);
            }
            continue;
        }
        const FilmRow* film = SourceRow(model->PendingSource(r), model->ItemData(r));
        films[size_t(r)] = film;
        for (int c = 0; c < columns; ++c) {
            const std::string_view cell =
                film && size_t(c) < film->cells.size() ? std::string_view(film->cells[size_t(c)]) : std::string_view();
            int& b = bounds[size_t(c)][size_t(r)];
            b = CellWidthBound(cell, c);
            int& best = top[size_t(c)];
            if (best < 0 || b > bounds[size_t(c)][size_t(best)]) best = r;
        }
    }
    std::vector<int> candidates;
    for (int c = 0; c < columns; ++c) {
        const std::vector<int>& bound = bounds[size_t(c)];
        int& wide = widest[size_t(c)];
        std::unordered_map<std::string_view, int> measured;
        // Cut to kCellTextLimit, as the bound was. Keys view the film's own strings, so equal
        // cells are measured once per column.
        auto exact = [&](int r) {
            const FilmRow* film = films[size_t(r)];
            const std::string_view cell =
                (film && size_t(c) < film->cells.size() ? std::string_view(film->cells[size_t(c)]) : std::string_view())
                    .substr(0, kCellTextLimit);
            auto known = measured.find(cell);
            if (known == measured.end()) known = measured.emplace(cell, CellWidthOf(FromCp1252(cell), c)).first;
            return known->second;
        };
        // The greatest bound first; then only a cell whose bound beats the widest can
        // widen the column: those are measured, greatest bound first, until none is left
        // that could.
        if (top[size_t(c)] >= 0) wide = std::max(wide, exact(top[size_t(c)]) + kColumnPadding);
        // Example with padding P and the heading narrower: bounds 150, 130 and 90 with exact
        // widths 110, 125 and 80. The 150 row gives 110 + P, so the rows with bounds 150 and 130
        // are candidates. The first comes from the cache, the second widens the column to 125 + P,
        // and the 90 row is never measured.
        candidates.clear();
        for (int r = 0; r < rows; ++r) {
            if (!model->IsPending(r)) continue;
            if (bound[size_t(r)] == TextWidthBound::kNone)
                wide = std::max(wide, exact(r) + kColumnPadding);
            else if (bound[size_t(r)] + kColumnPadding > wide)
                candidates.push_back(r);
        }
        std::sort(candidates.begin(), candidates.end(),
                  [&](int a, int b) { return bound[size_t(a)] > bound[size_t(b)]; });
        for (int r : candidates) {
            // Bounds are sorted in descending order, so once one cannot widen the column, no later
            // one can.
            if (bound[size_t(r)] + kColumnPadding <= wide) break;
            wide = std::max(wide, exact(r) + kColumnPadding);
        }
        setColumnWidth(c, wide);
    }
}

// A leading 0 gives -1, drawn as the no-rating frame; anything above 5 is cut to 5.
int CJpgListCtrl2::StarCount(const QString& text) {
    const int n = LeadingNumber(text);
    return n == 0 ? -1 : qMin(n, 5);
}

// Centres the thumbnail in a 32 by 32 square inset 4 pixels from the row's corner; a side of 32 or
// more is not offset. Example: 32 by 20 gives x = left + 4 and y = top + 10.
QRect CJpgListCtrl2::ThumbnailRect(QSize thumbnail, int rowLeft, int rowTop) {
    const int ox = qMax(0, (32 - thumbnail.width()) / 2);
    const int oy = qMax(0, (32 - thumbnail.height()) / 2);
    return QRect(rowLeft + 4 + ox, rowTop + 4 + oy, thumbnail.width(), thumbnail.height());
}

// Text is inset 4 pixels on each side. A rating draws n star frames 16 pixels apart, or frame 1
// once for -1, and no text. Cells not marked big are lowered by 2 pixels.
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

// Paints in this order: thumbnail, background, cells, bottom line. wholeRow reaches the client's
// right edge, so the background and the line continue past the last column.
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
            // The thumbnail is cut out of the clip so the background fill does not paint over it;
            // without clipping, the row is the starting region.
            QRegion rest = p.hasClipping() ? p.clipRegion() : QRegion(wholeRow);
            p.setClipRegion(rest.subtracted(QRegion(at)));
        }
    }
    // 2. The row background.
    p.fillRect(wholeRow, g.selected ? selectedRow_ : (row % 2 ? kOddRow : QColor(255, 255, 255)));
    // 3. The cells: one line wraps, two lines stand 14 pixels apart.
    for (int c = 0; c < columns && c < g.cells.size(); ++c) {
        QRect r = g.cells[c];
        // Column 0's text starts 40 pixels in, past the thumbnail.
        if (c == 0) r.setLeft(r.left() + 40);
        r.adjust(0, 4, 0, -4);
        const int align = AlignOf(Model()->ColumnAt(c).format);
        const QStringList lines = Model()->Text(row, c).split(QLatin1Char('\n'));
        p.save();
        // Each cell is clipped to its own rectangle within the row's clip, undone by restore.
        p.setClipRect(g.cells[c], Qt::IntersectClip);
        // Two lines are each a single line of plain font height + 2, the second 14 pixels lower;
        // any lines after the second are not drawn.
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

// Stripe indexes start at the row count, so the colours follow DrawRow's row % 2. Example: with 3
// rows the first stripe is index 3 and gets kOddRow. An empty list is striped from the top,
// starting white.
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
    // Nothing is drawn when the last row already reaches the viewport's bottom.
    if (top >= bottom) return;
    QPainter p(viewport());
    const int right = viewport()->width() - 1;
    for (int y = top, i = next; y < bottom; y += 40, ++i) {
        p.fillRect(QRect(0, y, right + 1, 40), i % 2 ? kOddRow : QColor(255, 255, 255));
        p.setPen(kStripeLine);
        p.drawLine(0, y + 39, right, y + 39);
    }
}
