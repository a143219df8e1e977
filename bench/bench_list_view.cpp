// The film list view on a generated collection of 10 000 films, 20 000 cast members
// and 2 000 covers (real JPEG pictures): showing a new view (refill and first paint),
// switching tabs, sorting by year and by every column, scrolling one page, and the
// search dialog's cast name proposals per keystroke, and lending a selection of films
// spread over the list, all offscreen. The counter
// "decodes_in_paint" counts cover decodes that happened inside painting.
// CINARO_BENCH_FILMS=100000 runs it on 100 000 films and 200 000 people.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <random>

#include "bench/generated_collection.h"
#include "bench/real_covers.h"
#include "app/global_daten.h"
#include "catalogue/cast.h"
#include "catalogue/film_columns.h"
#include "controls/fonts.h"
#include "controls/palette.h"
#include "print/jpg_list_ctrl.h"
#include "print/list_control_classes.h"
#include "print/thumbnail_cache.h"
#include "ui/liste_dlg.h"
#include "resources/commands.h"
#include "resources/dialogs/search_lend.h"
#include "ui/lend_dialog.h"
#include "ui/search_dialog.h"

namespace {

struct Collection {
    std::filesystem::path root = bench::MakeTempFolder("cinaro-bench-list-");
    QImage target{1000, 700, QImage::Format_RGB32};

    Collection() {
        bench::MakeProgramFolder(root);
        std::filesystem::current_path(root);
        std::mt19937 rng(42);
        bench::WriteGeneratedCollection(root, rng);
        bench::WriteRealCovers(root);
        InstallProgramFonts();
        ApplyColorScheme(0);
        CastCache();
    }
    ~Collection() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Collection& TheCollection() {
    static int argc = 1;
    static char name[] = "bench_list_view";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        RegisterListControlClasses();
        return new QApplication(argc, argv);
    }();
    (void)app;
    static Collection collection;
    return collection;
}

// Paints the list's visible rows; gives the cover decodes the paint needed.
int Paint(CListeDlg& view, QImage& target) {
    const int before = ThumbnailCache::Shared().Decodes();
    view.List()->viewport()->render(&target);
    return ThumbnailCache::Shared().Decodes() - before;
}

std::unique_ptr<CListeDlg> NewView(ListViewState& state) {
    auto view = std::make_unique<CListeDlg>(state);
    view->resize(1000, 700);
    view->show();
    return view;
}

// The frame shows the list: a new view, refilled and painted once; with the argument 1
// no thumbnail is decoded yet (the first showing after start).
void BM_ShowListView(benchmark::State& s) {
    Collection& c = TheCollection();
    const bool cold = s.range(0) != 0;
    ListViewState state;
    int decodes = 0;
    for (auto _ : s) {
        if (cold) {
            s.PauseTiming();
            ThumbnailCache::Shared().Clear();
            s.ResumeTiming();
        }
        auto view = NewView(state);
        view->BecomeCurrent();
        decodes += Paint(*view, c.target);
        if (view->List()->GetItemCount() != bench::BenchScale().films) s.SkipWithError("wrong row count");
        s.PauseTiming();
        view.reset();
        s.ResumeTiming();
    }
    s.counters["decodes_in_paint"] = decodes;
}
BENCHMARK(BM_ShowListView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The parts of showing the list: reading the films into rows (sorted by the first
// column) and fitting the columns to the rows shown.
void BM_FillFilmList(benchmark::State& s) {
    TheCollection();
    FilmList films;
    films.columns = ShownColumnsFromSettings(kModeAll);
    for (auto _ : s) benchmark::DoNotOptimize(films.FillList());
}
BENCHMARK(BM_FillFilmList)->Unit(benchmark::kMillisecond);

void BM_FitColumns(benchmark::State& s) {
    Collection& c = TheCollection();
    ListViewState state;
    auto view = NewView(state);
    view->BecomeCurrent();
    Paint(*view, c.target);
    // Rows not shown stay unread, as after a refill.
    for (auto _ : s) {
        s.PauseTiming();
        view->SortByColumn(0);
        s.ResumeTiming();
        view->List()->FitColumnWidths();
    }
}
BENCHMARK(BM_FitColumns)->Unit(benchmark::kMillisecond);

// Mode 0 -> genre tab -> mode 0, each painted.
void BM_SwitchTabs(benchmark::State& s) {
    Collection& c = TheCollection();
    ListViewState state;
    auto view = NewView(state);
    view->BecomeCurrent();
    int decodes = 0;
    for (auto _ : s) {
        view->SetMode(kModeGenre);
        decodes += Paint(*view, c.target);
        view->SetMode(kModeAll);
        decodes += Paint(*view, c.target);
    }
    s.counters["decodes_in_paint"] = decodes;
}
BENCHMARK(BM_SwitchTabs)->Unit(benchmark::kMillisecond);

// A click on the "Jahrgang" heading, from the list sorted by title; painted.
void BM_SortByYear(benchmark::State& s) {
    Collection& c = TheCollection();
    ListViewState state;
    auto view = NewView(state);
    view->BecomeCurrent();
    const auto& columns = view->Films().columns;
    const int year = int(std::find(columns.begin(), columns.end(), 5) - columns.begin());
    for (auto _ : s) {
        view->SortByColumn(year);
        Paint(*view, c.target);
        s.PauseTiming();
        view->SortByColumn(0);
        s.ResumeTiming();
    }
}
BENCHMARK(BM_SortByYear)->Unit(benchmark::kMillisecond);

// One page down (wrapping to the top at the end), painted.
void BM_ScrollOnePage(benchmark::State& s) {
    Collection& c = TheCollection();
    ListViewState state;
    auto view = NewView(state);
    view->BecomeCurrent();
    QScrollBar* bar = view->List()->verticalScrollBar();
    int decodes = 0;
    for (auto _ : s) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        decodes += Paint(*view, c.target);
    }
    s.counters["decodes_in_paint"] = decodes;
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMicrosecond);

// A click on a column heading, from the list sorted by title; painted. The
// argument is the column (0-15); every column is shown for this benchmark.
void BM_SortByColumn(benchmark::State& s) {
    Collection& c = TheCollection();
    {
        CGlobalDaten settings;
        for (int column = 0; column < kListColumnCount; ++column) SetColumnShownSetting(settings, column, true);
    }
    ListViewState state;
    auto view = NewView(state);
    view->BecomeCurrent();
    const auto& columns = view->Films().columns;
    const int at = int(std::find(columns.begin(), columns.end(), int(s.range(0))) - columns.begin());
    if (at >= int(columns.size())) s.SkipWithError("column not shown");
    for (auto _ : s) {
        view->SortByColumn(at);
        Paint(*view, c.target);
        s.PauseTiming();
        view->SortByColumn(0);
        s.ResumeTiming();
    }
}
BENCHMARK(BM_SortByColumn)->DenseRange(0, 15)->Unit(benchmark::kMillisecond);

// The search dialog's cast name field: the keystroke that makes the typed text
// the first `range(0)` letters of "Sturm" (every name begins with one of twelve
// words), with the proposals listed.
void BM_SearchCompletionKeystroke(benchmark::State& s) {
    TheCollection();
    CSuchenDlg dlg;
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    auto* field = dlg.Item<QLineEdit>(SearchDlg::CastName);
    field->setFocus();
    const QString word = "Sturm";
    const int letters = int(s.range(0));
    int proposals = 0;
    for (auto _ : s) {
        s.PauseTiming();
        field->setText(word.left(letters - 1));
        s.ResumeTiming();
        QTest::keyClick(field, word.at(letters - 1).toLatin1());
        s.PauseTiming();
        proposals = int(dlg.Proposals().size());
        s.ResumeTiming();
    }
    s.counters["proposals"] = proposals;
}
BENCHMARK(BM_SearchCompletionKeystroke)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// Opening the search dialog (the register's names put in order once) and its first
// keystroke in the cast name field.
void BM_SearchDialogOpenAndFirstKeystroke(benchmark::State& s) {
    TheCollection();
    int proposals = 0;
    for (auto _ : s) {
        CSuchenDlg dlg;
        dlg.show();
        auto* field = dlg.Item<QLineEdit>(SearchDlg::CastName);
        field->setFocus();
        QTest::keyClick(field, 'S');
        proposals = int(dlg.Proposals().size());
    }
    s.counters["proposals"] = proposals;
}
BENCHMARK(BM_SearchDialogOpenAndFirstKeystroke)->Unit(benchmark::kMillisecond);

// Answers the lend dialog with a borrower as soon as it runs.
void AnswerLendDialog(const QString& borrower) {
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, borrower] {
        if (auto* dlg = qobject_cast<CVerleihDlg*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            dlg->SetDlgItemText(LendDlg::Borrower, borrower);
            dlg->accept();
        }
    });
    timer->start();
}

// Lending `range(0)` films spread over the list: the dialog answered at once, each
// film read, changed and written, then the rows rewritten in place.
void BM_LendSelection(benchmark::State& s) {
    TheCollection();
    ListViewState state;
    auto view = NewView(state);
    view->BecomeCurrent();
    CJpgListCtrl2* list = view->List();
    const int rows = list->GetItemCount(), films = int(s.range(0));
    QItemSelection selection;
    for (int i = 0; i < films; ++i) {
        const int row = int(int64_t(i) * rows / films);
        selection.select(list->Model()->index(row, 0), list->Model()->index(row, list->GetColumnCount() - 1));
    }
    for (auto _ : s) {
        s.PauseTiming();
        list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (int(list->GetSelectedRows().size()) != films) s.SkipWithError("selection not made");
        AnswerLendDialog("Paul");
        s.ResumeTiming();
        view->ExecuteCommand(cmd::LendFilms);
    }
    s.counters["films"] = films;
}
BENCHMARK(BM_LendSelection)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A letter typed into the list that no title begins with: the type-ahead looks at
// every row once, on a list just filled (no row read yet beyond the first page).
void BM_TypeAheadWithoutMatch(benchmark::State& s) {
    Collection& c = TheCollection();
    ListViewState state;
    for (auto _ : s) {
        s.PauseTiming();
        auto view = NewView(state);
        view->BecomeCurrent();
        Paint(*view, c.target);
        view->List()->setFocus();
        s.ResumeTiming();
        QTest::keyClick(view->List(), Qt::Key_Q);
        s.PauseTiming();
        view.reset();
        s.ResumeTiming();
    }
}
BENCHMARK(BM_TypeAheadWithoutMatch)->Unit(benchmark::kMillisecond);

}  // namespace
