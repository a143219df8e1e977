// Restores arbitrary backup bytes into a scratch program folder. Whatever the
// bytes say, nothing may be written outside that folder, and the restore must
// end without a crash or an out-of-bounds access.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ui_port.h"
#include "exchange/backup_format.h"
#include "exchange/restore.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder tree per input, removed afterwards, so nothing is left behind
// when the fuzzer stops.
struct Scratch {
    fs::path root, program, backup, outside;
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    Scratch() {
        std::string tmpl = (fs::temp_directory_path() / "cinaro-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        root = tmpl;
        // The program folder sits two levels down so ".." has somewhere to go.
        outside = root / "aussen";
        program = outside / "programm";
        backup = root / "eingabe.bkp";
        fs::create_directories(program);
    }
};

size_t CountBelow(const fs::path& p) {
    size_t n = 0;
    for (auto it = fs::recursive_directory_iterator(p); it != fs::recursive_directory_iterator(); ++it) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietUiPort port;
    SetUiPort(&port);
    Scratch scratch;
    for (const char* d : {"daten", "bilder", "xxl", "handbuch"}) fs::create_directory(scratch.program / d);
    {
        std::ofstream out(scratch.backup, std::ios::binary | std::ios::trunc);
        // Inputs without a head get a valid one, so the entries are reached.
        if (size < kBackupHeadSize || data[0] != kBackupHeadSize) {
            auto head = EncodeBackupHead(BackupHead{});
            out.write(reinterpret_cast<const char*>(head.data()), head.size());
        }
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Restore(scratch.backup.string(), scratch.program.string() + "/", ChecksumPolicy::Accept);

    // Outside the program folder only the input and the two folders exist.
    if (CountBelow(scratch.root) != 3 + CountBelow(scratch.program) ||
        !fs::exists(scratch.backup) || !fs::is_directory(scratch.program))
        std::abort();
    // The memory-side helpers on the same bytes.
    if (size >= kEntryHeadSize) {
        EntryHead e = DecodeEntryHead(data);
        std::string rel = RestoreTargetRelative(e.path);
        if (!rel.empty() && rel[0] == '/') std::abort();
        for (size_t start = 0;;) {
            size_t end = rel.find('/', start);
            if (rel.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0)
                std::abort();
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    return 0;
}
