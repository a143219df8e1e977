#pragma once
// The film list: 40-pixel rows with a cover thumbnail, one or two lines of text per cell
// with inline tags anywhere ("<b>", "<link>", "<gray>", "<stars>" ...), even and odd
// stripes that go on below the last row.
#include <QFontMetrics>
#include <QHash>
#include <QStringList>

#include <string_view>
#include <unordered_map>
#include <vector>

#include "print/list_ctrl.h"
#include "print/text_width_bound.h"
#include "print/thumbnail_cache.h"

struct FilmRow;

class CJpgListCtrl2 : public CNewListCtrl3 {
    Q_OBJECT
public:
    explicit CJpgListCtrl2(QWidget* parent = nullptr, ThumbnailCache* cache = &ThumbnailCache::Shared());

    // Adds a row whose item image is the cover file's place in the cover list.
    int InsertItem(int row, const QString& text, const QString& coverFile);
    using CNewListCtrl3::InsertItem;
    // Index of a cover file name in the list (case ignored), appended when new; -1 for "".
    int CoverIndex(const QString& coverFile);
    QString CoverName(int index) const { return index >= 0 && index < covers_.size() ? covers_[index] : QString(); }
    // One row of a bulk refill.
    struct FilmRowData {
        QStringList cells;
        qint64 data = 0;
        QString cover;
    };
    void SetRows(const QVector<FilmRowData>& rows);
    // Owner data: the list shows the catalogue's rows, each converted when it is first
    // read (shown, printed, exported). `rows` must outlive the list's rows; rows it drops
    // or inserts later are found again by the film number (the item data).
    void ShowFilmRows(const std::vector<FilmRow>& rows);
    void DeleteAllItems() override;
    // Exact, like the base class, but rows not yet read are measured only when an upper
    // bound of their width could beat the widest cell found.
    void FitColumnWidths() override;

    void DrawRow(QPainter& p, const RowGeometry& g, int row) override;
    QString DisplayText(int row, int column) const override;
    bool TypeAheadMatches(int row, const QString& typed) const override;
    int CellWidth(int row, int column) const override;
    // The width CellWidth gives a cell of this raw text in this column.
    int CellWidthOf(const QString& raw, int column) const;
    int RowHeight() const override { return 40; }

    // The stars of a "<stars>" cell: how many filled stars, or -1 for the no-rating mark.
    static int StarCount(const QString& text);
    // Where the thumbnail of a picture of the given size goes in a row at (left, top).
    static QRect ThumbnailRect(QSize thumbnail, int rowLeft, int rowTop);

    static constexpr QColor kOddRow{245, 245, 245};
    static constexpr QColor kRowLine{196, 196, 196};
    static constexpr QColor kStripeLine{192, 192, 192};

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void MakeFilmRow(int source, ListRowModel::Row& row);
    const FilmRow* SourceRow(int source, qint64 nummer) const;
    // Never less than CellWidthOf(FromCp1252(raw), column); TextWidthBound::kNone when
    // the cell must be measured.
    int CellWidthBound(std::string_view raw, int column) const;
    void EnsureMetrics() const;
    void DrawCellText(QPainter& p, const QString& line, QRect r, int align, bool wrap);
    mutable bool metricsReady_ = false;  // cleared when the font changes
    mutable QFontMetrics plain_{QFont()}, bold_{QFont()}, big_{QFont()}, bigBold_{QFont()};
    mutable std::vector<TextWidthBound> bounds_;  // plain, bold, big, big bold
    mutable std::string shownScratch_;            // a cell's display text while it is bounded or searched
    // Widths of second lines (the directors, which many films share) in plain_.
    mutable QHash<QString, int> secondLines_;
    const std::vector<FilmRow>* source_ = nullptr;
    mutable std::unordered_map<int, size_t> sourceAt_;  // film number → index in source_
    QStringList covers_;
    QHash<QString, int> coverIndex_;  // lower-case name → index in covers_
    ThumbnailCache* cache_;
    ImageStrip stars_;
    QColor selectedRow_, link_;
};
