// From creating the application object to the first painted main window, on a
// generated collection of 10 000 films, 20 000 cast members and 2 000 real JPEG
// covers (the first page's thumbnails are part of the first paint), with the resident
// memory at that point. Then the event loop runs until the program is idle (no CPU
// used for a second): the CPU time from the start to then, the resident memory then
// and the longest single pass of the event loop after the first paint (input waits
// that long at most). A QApplication exists once per process, so each run of this
// program measures one cold start (offscreen). CINARO_BENCH_FILMS=100000 measures the
// start on 100 000 films and 200 000 people.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "bench/generated_collection.h"
#include "bench/real_covers.h"
#include "ui/cinaro_app.h"
#include "framework/main_child_dlg.h"
#include "ui/main_frame.h"

namespace {

// Notes the first paint of the current view.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
};

void BM_StartupToFirstPaintedWindow(benchmark::State& state) {
    const std::filesystem::path folder = bench::MakeTempFolder("cinaro-bench-startup-");
    bench::MakeProgramFolder(folder);
    std::mt19937 rng(20240611);
    bench::WriteGeneratedCollection(folder, rng);
    bench::WriteRealCovers(folder);
    std::filesystem::current_path(folder);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    for (auto _ : state) {
        static char name[] = "cinaro-program";
        static char* argv[] = {name, nullptr};
        static int argc = 1;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = bench::ProcessCpuSeconds();
        CCinaroApp app(argc, argv);
        if (!app.InitInstance()) {
            state.SkipWithError("no main window");
            break;
        }
        PaintWatch watch;
        CMainChildDlg* view = app.MainFrame()->CurrentView();
        view->installEventFilter(&watch);
        QElapsedTimer limit;
        limit.start();
        while (!watch.painted && limit.elapsed() < 10000) QApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        state.counters["resident_MB"] = bench::StatusMegabytes("VmRSS");
        view->removeEventFilter(&watch);
        // On until a second passes without CPU work. A timer every 5 ms tells
        // how long the loop was kept from it: what input would have waited.
        double longest = 0, cpu = bench::ProcessCpuSeconds();
        qint64 quietSince = 0, lastTick = 0;
        QElapsedTimer wall;
        wall.start();
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = wall.nsecsElapsed();
            if (lastTick) longest = std::max(longest, (now - lastTick) / 1e6 - 5.0);
            lastTick = now;
        });
        ticker.start(5);
        while (wall.elapsed() < 60000) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const double now = bench::ProcessCpuSeconds();
            if (now - cpu > 0.02) {
                cpu = now;
                quietSince = wall.elapsed();
            } else if (wall.elapsed() - quietSince > 1000) {
                break;
            }
        }
        ticker.stop();
        state.counters["cpu_to_idle_s"] = cpu - cpuStart;
        state.counters["idle_resident_MB"] = bench::StatusMegabytes("VmRSS");
        state.counters["longest_block_ms"] = longest;
        app.ExitInstance();
    }
    std::filesystem::current_path(folder.parent_path());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartupToFirstPaintedWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
