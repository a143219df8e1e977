// cinaro-sample-server: the sample film database on a loopback port.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "tools/sample_server/sample_server.h"

namespace {
// Installed, the data lie in <prefix>/share/cinaro/sample_data next to
// <prefix>/bin; a binary in the build tree falls back to the source tree.
std::filesystem::path DefaultDataFolder() {
    // read_symlink on /proc/self/exe gives the running binary's path; if it fails, ec is set and
    // the sources' own data folder is used instead.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two parent_path calls climb from the binary to the prefix, e.g.
        // /usr/local/bin/cinaro-sample-server gives /usr/local/share/cinaro/sample_data.
        const std::filesystem::path installed = exe.parent_path().parent_path() / "share/cinaro/sample_data";
        // The installed folder counts only if catalogue.txt is in it, so a binary run from the
        // build tree falls through to the source data.
        if (std::filesystem::is_regular_file(installed / "catalogue.txt", ec)) return installed;
    }
    return sample::SourceDataFolder();
}

// Set only after the catalogue has loaded; until then a signal finds it null and does nothing.
sample::Server* g_server = nullptr;
void OnSignal(int) {
    if (g_server) g_server->Stop();
}

int Usage() {
    std::fprintf(stderr,
                 "Aufruf: cinaro-sample-server [--port N] [--host ADRESSE] [--data ORDNER]\n"
                 "  --port   Port (Vorgabe 8808)\n"
                 "  --host   Adresse, an die der Server bindet (Vorgabe 127.0.0.1)\n"
                 "  --data   Ordner mit catalogue.txt und covers/ (Vorgabe: die mitgelieferten Daten)\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    int port = 8808;
    std::string host = "127.0.0.1";
    std::filesystem::path data = DefaultDataFolder();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Each option needs a following value, else Usage is shown; a non-numeric port becomes 0
        // through atoi and is refused by the range check below.
        if (i + 1 < argc && a == "--port") port = std::atoi(argv[++i]);
        else if (i + 1 < argc && a == "--host") host = argv[++i];
        else if (i + 1 < argc && a == "--data") data = argv[++i];
        else return Usage();
    }
    if (port <= 0 || port > 65535) return Usage();
    sample::Server server(data);
    if (!server.Loaded()) {
        std::fprintf(stderr, "Kein Katalog in %s gefunden.\n", (data / "catalogue.txt").c_str());
        return 1;
    }
    // The handlers are installed before Bind and Serve, so Ctrl+C or SIGTERM during Serve calls
    // Stop and lets Serve return.
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Binding apart from serving lets a taken port be reported with errno from the failed bind
    // before any request loop starts.
    if (!server.Bind(host, port)) {
        std::fprintf(stderr,
                     "Fehler: Port %d auf %s ist nicht verfügbar (%s). Läuft dort schon ein Server? "
                     "Einen anderen Port wählt --port.\n",
                     port, host.c_str(), std::strerror(errno));
        return 1;
    }
    std::fprintf(stderr, "Filmdatenbank mit %zu Filmen aus %s auf http://%s:%d (Beenden mit Strg+C)\n",
                 server.Films().size(), data.c_str(), host.c_str(), port);
    // Serve blocks until a signal stops it; its result becomes the exit status.
    return server.Serve() ? 0 : 1;
}
