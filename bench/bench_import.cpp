// The film import as the import dialog and `cinaro-cli import` run it (the
// worker of CImportRun), each run into an emptied program folder:
//   BM_ImportUnreachable/N   N titles with the online database unreachable (a
//                            closed loopback port): every title is stored with
//                            its title only, so this is the storage path alone.
//   BM_ImportFromServer/N    N titles of a generated catalogue of 10 000 films
//                            served by the sample film database on loopback:
//                            search, get, cover (every tenth film) and take-over.
//   BM_ServerAnswersOnly/N   the same searches and gets without storing: the
//                            server's and the connection's share of the above.
// Counters: films per second, the CPU seconds of all the importing process's
// threads (cpu_s) and of the server, which runs in a process of its own
// (server_cpu_s), and the peak resident memory of the importing process so far
// (run one benchmark per process to read it for that one alone).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/generated_collection.h"
#include "catalogue/cast.h"
#include "catalogue/film.h"
#include "exchange/import_engine.h"
#include "online/online_client.h"
#include "tools/sample_server/sample_server.h"

namespace {

constexpr int kServerFilms = 10000;

std::string ServerTitle(int i) {
    char title[40];
    std::snprintf(title, sizeof title, "Film %05d am Fluss", i);
    return title;
}

// A catalogue file of kServerFilms films for the sample server: 1 director and
// 4 actors from a pool of 40 000 people, every tenth film with a cover.
void WriteServerData(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "covers");
    std::mt19937 rng(7);
    static const char* const kFirst[] = {"Anna", "Jonas", "Mira", "Paul", "Lena", "Karl", "Ida", "Otto"};
    static const char* const kGenres[] = {"Drama", "Komödie", "Kriminalfilm", "Abenteuer", "Thriller"};
    auto person = [&] { return std::string(kFirst[rng() % 8]) + " Mustermann" + std::to_string(rng() % 5000); };
    std::string text;
    for (int i = 1; i <= kServerFilms; ++i) {
        const int uid = 100000 + i;
        text += "UID: " + std::to_string(uid) + "\nTitel: " + ServerTitle(i) + "\nJahr: " +
                std::to_string(1950 + rng() % 70) + "\nLaufzeit: " + std::to_string(80 + rng() % 100) +
                "\nFSK: 12\nGenre: " + kGenres[rng() % 5] + ", " + kGenres[rng() % 5] + "\nRegie: " + person() +
                "\nDarsteller: " + person() + ", " + person() + ", " + person() + ", " + person() +
                "\nTon: Deutsch: Dolby Digital 5.1\nEAN: 40066800" + std::to_string(10000 + i) +
                "\nMedium: 0\nCover: " + (i % 10 == 0 ? "ja" : "nein") +
                "\nInhalt: Eine Geschichte am Fluss, erzählt in vielen Bildern.\n\n";
        if (i % 10 == 0)
            bench::WriteWholeFile(folder / "covers" / ("dvd" + std::to_string(uid) + ".jpg"),
                                  bench::JpegLike(rng, 20000 + rng() % 40001));
    }
    bench::WriteWholeFile(folder / "catalogue.txt", text);
}

// The sample server in a child process, so that its CPU time is told apart
// from the import's.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& data) {
        int ready[2];
        if (pipe(ready) != 0) std::abort();
        pid_ = fork();
        if (pid_ < 0) std::abort();
        if (pid_ == 0) {
            close(ready[0]);
            sample::Server server(data);
            int port = server.Start();
            if (write(ready[1], &port, sizeof port) != sizeof port) _exit(1);
            for (;;) pause();  // until the benchmark ends it
        }
        close(ready[1]);
        if (read(ready[0], &port_, sizeof port_) != sizeof port_ || port_ <= 0) std::abort();
        close(ready[0]);
    }
    ~ServerProcess() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // User and system time of the server so far.
    double CpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Fields after the command name, which may hold blanks: state is the 3rd, utime the 14th.
        std::istringstream fields(all.substr(all.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i >= 14) ticks += std::stod(field);
        return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

struct Folders {
    std::filesystem::path program = bench::MakeTempFolder("cinaro-bench-import-");
    std::filesystem::path serverData = bench::MakeTempFolder("cinaro-bench-server-");
    std::unique_ptr<ServerProcess> server;

    Folders() {
        bench::MakeProgramFolder(program);
        std::filesystem::current_path(program);
    }
    ~Folders() {
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(program, ec);
        std::filesystem::remove_all(serverData, ec);
    }
    ServerProcess& Server() {
        if (!server) {
            WriteServerData(serverData);
            server = std::make_unique<ServerProcess>(serverData);
        }
        return *server;
    }
    // Empties the catalogue between runs (the program folder is fixed at first use).
    void Empty() {
        CFilm film;
        film.DeleteAll();
        CDarsteller person;
        person.DeleteAll();
        ResetCastCache();
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(program / "bilder", ec))
            std::filesystem::remove(entry.path(), ec);
    }
};

Folders& TheFolders() {
    static Folders folders;
    return folders;
}

// A loopback address where nobody listens: a port bound and closed again.
std::string UnreachableEndpoint() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        std::abort();
    close(s);
    return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
}

void RunImport(benchmark::State& state, std::vector<std::string> titles, const std::string& endpoint,
               int expectFound, const ServerProcess* server = nullptr) {
    const int n = static_cast<int>(titles.size());
    const double cpu = bench::ProcessCpuSeconds();
    const double serverCpu = server ? server->CpuSeconds() : 0;
    CImportRun run;
    if (!run.Start(std::move(titles), {}, {}, endpoint)) {
        state.SkipWithError("import did not start");
        return;
    }
    run.Join();
    state.counters["cpu_s"] = bench::ProcessCpuSeconds() - cpu;
    if (server) state.counters["server_cpu_s"] = server->CpuSeconds() - serverCpu;
    if (run.Added() != n || run.StorageFailed()) state.SkipWithError("not every title was stored");
    if (expectFound >= 0 && run.FoundOnline() != expectFound) state.SkipWithError("titles not found online");
}

void BM_ImportUnreachable(benchmark::State& state) {
    Folders& f = TheFolders();
    const int n = static_cast<int>(state.range(0));
    const std::string endpoint = UnreachableEndpoint();
    for (auto _ : state) {
        state.PauseTiming();
        f.Empty();
        std::vector<std::string> titles;
        for (int i = 1; i <= n; ++i) titles.push_back("Unbekannter Film " + std::to_string(i));
        state.ResumeTiming();
        RunImport(state, std::move(titles), endpoint, 0);
    }
    state.counters["films_per_s"] = benchmark::Counter(double(n) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = bench::StatusMegabytes("VmHWM");
}
BENCHMARK(BM_ImportUnreachable)->Arg(2000)->Arg(8000)->Arg(32000)->Arg(100000)
    ->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<std::string> ServerTitles(int n) {
    std::vector<std::string> titles;
    for (int i = 1; i <= n; ++i) titles.push_back(ServerTitle(1 + (i - 1) % kServerFilms));
    return titles;
}

void BM_ImportFromServer(benchmark::State& state) {
    Folders& f = TheFolders();
    const int n = static_cast<int>(state.range(0));
    const std::string endpoint = f.Server().BaseUrl();
    for (auto _ : state) {
        state.PauseTiming();
        f.Empty();
        state.ResumeTiming();
        RunImport(state, ServerTitles(n), endpoint, n, &f.Server());
    }
    state.counters["films_per_s"] = benchmark::Counter(double(n) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = bench::StatusMegabytes("VmHWM");
}
BENCHMARK(BM_ImportFromServer)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ServerAnswersOnly(benchmark::State& state) {
    Folders& f = TheFolders();
    const int n = static_cast<int>(state.range(0));
    COnlineClient client(f.Server().BaseUrl());
    const std::vector<std::string> titles = ServerTitles(n);
    for (auto _ : state) {
        const double cpu = bench::ProcessCpuSeconds();
        const double serverCpu = f.Server().CpuSeconds();
        int found = 0;
        for (const std::string& title : titles) {
            if (!client.Search(title) || client.Suche.Filme.empty()) continue;
            COnlineFilm record;
            if (client.Get(client.Suche.Filme.front().Uid, record, true)) ++found;
        }
        if (found != n) state.SkipWithError("titles not found online");
        state.counters["cpu_s"] = bench::ProcessCpuSeconds() - cpu;
        state.counters["server_cpu_s"] = f.Server().CpuSeconds() - serverCpu;
    }
    state.counters["films_per_s"] = benchmark::Counter(double(n) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ServerAnswersOnly)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
