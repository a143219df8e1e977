// From creating the application object to the first painted main window, on a
// generated collection of 10 000 films, 20 000 cast members and 2 000 real JPEG
// covers (the first page's thumbnails are part of the first paint), with the resident
// memory at that point. A QApplication exists once per process, so each run of this
// program measures one cold start (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/generated_collection.h"
#include "bench/real_covers.h"
#include "ui/cinaro_app.h"
#include "ui/main_child_dlg.h"
#include "ui/main_frame.h"

namespace {

// Resident memory of this process in megabytes.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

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
        state.counters["resident_MB"] = ResidentMegabytes();
        view->removeEventFilter(&watch);
        app.ExitInstance();
    }
    std::filesystem::current_path(folder.parent_path());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartupToFirstPaintedWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
