/*
 * Finds the separate print program and replaces the current process with it, passing the same
 * arguments. OwnFolder reads the running binary's path from /proc/self/exe, and RunPrintProgram
 * tries two places relative to that folder in turn, executing the first executable one. It returns
 * only with an error status, either when execv fails or when no candidate exists.
 */
#include "cli/print_program.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "cli/exit_codes.h"

namespace {

// The folder of the running binary, with a trailing "/"; empty if unknown.
std::string OwnFolder() {
    char path[PATH_MAX];
    // readlink does not add a terminating zero, so the length n is used instead; n <= 0 covers
    // both failure and an empty result.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string();
    std::string self(path, static_cast<size_t>(n));
    // Keeps everything through the last slash, e.g. "/usr/bin/tool" gives "/usr/bin/"; with no
    // slash, rfind gives npos and npos + 1 is 0, so the result is empty.
    return self.substr(0, self.rfind('/') + 1);
}

}  // namespace

int RunPrintProgram(const std::vector<std::string>& args, std::ostream& err) {
    const std::string folder = OwnFolder();
    // Beside the tool in a build folder, in libexec when installed.
    const std::string candidates[] = {folder + kPrintProgramName,
                                      folder + "../libexec/cinaro/" + kPrintProgramName};
    for (const std::string& program : candidates) {
        // An unknown folder would turn the candidates into relative names, so both are skipped.
        if (folder.empty() || access(program.c_str(), X_OK) != 0) continue;
        // argv[0] is the program path, followed by every argument unchanged and a terminating
        // nullptr.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // execv replaces the process and unwritten buffered output would be lost, so err is
        // flushed first.
        err.flush();
        execv(program.c_str(), argv.data());
        // Reached only when execv failed; errno says why.
        err << "Fehler: " << program << " kann nicht gestartet werden (" << std::strerror(errno) << ").\n";
        return kExitFailed;
    }
    err << "Fehler: Diese Ausgabe von cinaro-cli wurde ohne die Druckfunktionen gebaut.\n";
    return kExitFailed;
}
