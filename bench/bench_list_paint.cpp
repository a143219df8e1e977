// Lays out and paints a film list of 10 000 rows with cover thumbnails (offscreen):
// a full repaint of the visible rows, scrolling one page, and a refill with cold
// thumbnails.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <filesystem>

#include "app/folders.h"
#include "controls/fonts.h"
#include "print/jpg_list_ctrl.h"

namespace {

// Rows reuse the covers: row i points at cover i % kCovers.
constexpr int kRows = 10000;
constexpr int kCovers = 2000;

struct Fixture {
    QTemporaryDir dir;
    QVector<CJpgListCtrl2::FilmRowData> rows;
    ThumbnailCache cache{4096};
    CJpgListCtrl2* list = nullptr;
    // The list is resized to this image's size, so a paint covers every row that fits in 1000 by
    // 700.
    QImage target{1000, 700, QImage::Format_RGB32};

    Fixture() {
        // The temporary folder becomes the current directory before the bilder folder is created
        // and the covers are saved into it.
        std::filesystem::current_path(dir.path().toStdString());
        QDir(dir.path()).mkpath("bilder");
        InstallProgramFonts();
        for (int i = 0; i < kCovers; ++i) {
            QImage cover(120, 170, QImage::Format_RGB32);
            // The hue steps by 7 degrees per cover, wrapping at 360; together with the drawn
            // number, each cover's picture differs.
            cover.fill(QColor::fromHsv(i * 7 % 360, 160, 200));
            QPainter p(&cover);
            p.drawText(cover.rect(), Qt::AlignCenter, QString::number(i));
            p.end();
            cover.save(QString::fromStdString(PicturePath("dvd" + std::to_string(i) + ".jpg")), "JPG", 85);
        }
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            CJpgListCtrl2::FilmRowData r;
            r.cells << QString("<b>Film Nummer %1\n<gray>Regie: Jürgen Müller").arg(i)
                    << QString::number(1950 + i % 70) << QString("<stars>%1").arg(i % 6)
                    << (i % 7 ? QString("<link>Shop") : QString("<red>verliehen"));
            r.data = i;
            // Rows with i % 10 == 0 have no cover. Others share files; for example, rows 1 and
            // 2001 both use dvd1.jpg.
            r.cover = i % 10 ? QString("dvd%1.jpg").arg(i % kCovers) : QString();
            rows << r;
        }
        // The list keeps a pointer to cache, which lives in the same static Fixture for the whole
        // process.
        list = new CJpgListCtrl2(nullptr, &cache);
        list->resize(target.size());
        list->InsertColumn(0, "Filmtitel", LVCFMT_LEFT, 400);
        list->InsertColumn(1, "Jahr", LVCFMT_RIGHT, 80);
        list->InsertColumn(2, "Bewertung", LVCFMT_LEFT, 120);
        list->InsertColumn(3, "Verliehen", LVCFMT_LEFT, 200);
        list->SetRows(rows);
        list->show();
        Paint();
    }
    void Paint() { list->viewport()->render(&target); }
};

Fixture& Shared() {
    static int argc = 1;
    static char name[] = "bench_list_paint";
    static char* argv[] = {name, nullptr};
    // A QApplication must exist before any widget is built. The offscreen platform is chosen only
    // when QT_QPA_PLATFORM is unset.
    static QApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
    static Fixture fixture;
    return fixture;
}

void BM_FullRepaintVisibleRows(benchmark::State& state) {
    Fixture& f = Shared();
    // Starts from the top with one untimed paint, so the timed loop repaints the same visible
    // rows.
    f.list->verticalScrollBar()->setValue(0);
    f.Paint();
    for (auto _ : state) f.Paint();
    // Estimates the rows shown as the viewport height divided by 40.
    state.counters["visible_rows"] = double(f.list->viewport()->height()) / 40.0;
}
BENCHMARK(BM_FullRepaintVisibleRows)->Unit(benchmark::kMicrosecond);

void BM_ScrollOnePage(benchmark::State& state) {
    Fixture& f = Shared();
    QScrollBar* bar = f.list->verticalScrollBar();
    const int decodesBefore = f.cache.Decodes();
    int value = 0;
    for (auto _ : state) {
        value += bar->pageStep();
        // Wraps back to the top after the last page, so long runs keep scrolling.
        if (value > bar->maximum()) value = 0;
        bar->setValue(value);
        f.Paint();
    }
    // Decodes during this run (0 once earlier runs have met every cover).
    state.counters["decodes"] = f.cache.Decodes() - decodesBefore;
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMicrosecond);

void BM_RefillAndPaintColdThumbnails(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        // Emptying the cache each time forces every visible cover to be decoded again during the
        // paint.
        f.cache.Clear();
        f.list->SetRows(f.rows);
        f.list->verticalScrollBar()->setValue(0);
        f.Paint();
    }
}
BENCHMARK(BM_RefillAndPaintColdThumbnails)->Unit(benchmark::kMillisecond);

void BM_FitColumnWidths(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) f.list->FitColumnWidths();
}
BENCHMARK(BM_FitColumnWidths)->Unit(benchmark::kMillisecond);

}  // namespace
