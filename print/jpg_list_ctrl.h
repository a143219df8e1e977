#pragma once
// The film list: 40-pixel rows with a cover thumbnail, one or two lines of text per cell
// with inline tags anywhere ("<b>", "<link>", "<gray>", "<stars>" ...), even and odd
// stripes that go on below the last row.
#include <QFontMetrics>
#include <QHash>
#include <QStringList>

#include "print/list_ctrl.h"
#include "print/thumbnail_cache.h"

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
    void DeleteAllItems() override;

    void DrawRow(QPainter& p, const RowGeometry& g, int row) override;
    QString DisplayText(int row, int column) const override;
    int CellWidth(int row, int column) const override;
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
    void DrawCellText(QPainter& p, const QString& line, QRect r, int align, bool wrap);
    mutable bool metricsReady_ = false;  // cleared when the font changes
    mutable QFontMetrics plain_{QFont()}, bold_{QFont()}, big_{QFont()}, bigBold_{QFont()};
    // Widths of second lines (the directors, which many films share) in plain_.
    mutable QHash<QString, int> secondLines_;
    QStringList covers_;
    QHash<QString, int> coverIndex_;  // lower-case name → index in covers_
    ThumbnailCache* cache_;
    ImageStrip stars_;
    QColor selectedRow_, link_;
};
