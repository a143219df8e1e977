// serve and export-web: the collection for the phone, served or as files.
#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <thread>

#include "cli/cli.h"
#include "cli/exit_codes.h"
#include "cli/help_text.h"
#include "web/web_export.h"
#include "web/web_key.h"
#include "web/web_server.h"

int RunServeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Listens on all IPv4 interfaces unless --bind names an address.
    std::string bind = "0.0.0.0";
    int port = kDefaultWebPort;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A value-taking option given as the last argument is rejected here, before args[++i]
        // would read past the end.
        if ((a == "--port" || a == "--bind") && i + 1 >= args.size()) {
            err << "Fehler: " << a << " braucht einen Wert.\n" << CommandUsage("serve");
            return kExitUsage;
        }
        if (a == "--port") {
            const std::string& v = args[++i];
            // The five-digit limit keeps std::stoi from overflowing before the range check; e.g.
            // "70000" passes the digit checks and fails the range, while "123456" fails on length.
            if (v.empty() || v.size() > 5 || v.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(v) > 65535) {
                err << "Fehler: \"" << v << "\" ist kein Port (0 bis 65535).\n" << CommandUsage("serve");
                return kExitUsage;
            }
            port = std::stoi(v);
        } else if (a == "--bind") {
            bind = args[++i];
        } else {
            err << "Fehler: Unbekannte Option \"" << a << "\".\n" << CommandUsage("serve");
            return kExitUsage;
        }
    }
    // An empty key means it could not be stored, and the server is not started without one.
    std::string key = WebKey();
    if (key.empty()) {
        err << "Fehler: Der Zugriffsschlüssel konnte nicht in daten/cinaro.ini gespeichert werden.\n";
        return kExitFailed;
    }
    // Ctrl+C and SIGTERM end the server through one thread that waits for them;
    // every other thread (the server's pool too) keeps them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // This is done before WebServer exists and before the waiter starts, because new threads
    // inherit the caller's signal mask.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    WebServer server(key);
    if (!server.Bind(bind, port)) {
        err << "Fehler: Der Server kann nicht an " << bind << ":" << port
            << " gebunden werden (Adresse belegt oder ungültig).\n";
        return kExitFailed;
    }
    server.Prepare();
    // std::endl flushes, so a reader of standard output sees the address while the server runs.
    out << WebAddress(bind, server.Port(), key) << std::endl;
    // The waiter captures server and stopSignals by reference; both outlive it because it is
    // joined below.
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    bool served = server.Run();
    pthread_kill(waiter.native_handle(), SIGTERM);  // wakes the waiter if the server ended by itself
    // join must come after the wake-up; a server that ended by itself would otherwise leave the
    // waiter blocked in sigwait.
    waiter.join();
    if (!served) {
        err << "Fehler: Der Server wurde unerwartet beendet.\n";
        return kExitFailed;
    }
    return kExitOk;
}

int RunExportWebCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    // Exactly one argument that does not start with "--"; this command takes no options.
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) {
        err << "Fehler: export-web braucht genau einen Ordner.\n" << CommandUsage("export-web");
        return kExitUsage;
    }
    std::string target = ArgumentPath(args[0]);
    WebExportResult r = ExportWebFolder(target);
    if (!r.ok) {
        err << r.error << "\n";
        return kExitFailed;
    }
    // The summary goes to err, leaving standard output unused.
    err << "Katalog geschrieben: " << target << "/index.html (" << r.films << " Film(e), " << r.pictures
        << " Cover)\n";
    return kExitOk;
}
