#include "app/restore_journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/vanishing_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kJournalMagic = "cinaro-restore 1\n";
constexpr const char* kJournalEnd = "end\n";

std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Lines "<length of staged> <length of relative> <staged><relative>\n": names
// may hold any byte, so they are counted rather than delimited.
bool ParseJournal(const std::string& text, std::vector<StagedMove>& moves) {
    std::string magic = kJournalMagic, end = kJournalEnd;
    if (text.compare(0, magic.size(), magic) != 0) return false;
    size_t at = magic.size();
    while (at < text.size()) {
        if (text.compare(at, std::string::npos, end) == 0) return true;
        size_t a = 0, b = 0;
        int used = 0;
        if (std::sscanf(text.c_str() + at, "%zu %zu %n", &a, &b, &used) != 2 || used <= 0) return false;
        at += static_cast<size_t>(used);
        if (a == 0 || b == 0 || at + a + b + 1 > text.size() || text[at + a + b] != '\n') return false;
        moves.push_back({text.substr(at, a), text.substr(at + a, b)});
        at += a + b + 1;
    }
    return false;  // no end line: never written whole
}

bool MoveInto(const std::string& folder, const StagedMove& move) {
    std::string from = folder + kStagingFolderName + "/" + move.staged;
    std::string to = folder + move.relative;
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0) return errno == ENOENT;  // moved before the kill
    size_t slash = move.relative.rfind('/');
    if (slash != std::string::npos && slash > 0) ::mkdir((folder + move.relative.substr(0, slash)).c_str(), 0755);
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool WriteRestoreJournal(const std::string& programFolder, const std::vector<StagedMove>& moves, int* err) {
    std::string text = kJournalMagic;
    for (const StagedMove& m : moves) {
        text += std::to_string(m.staged.size()) + " " + std::to_string(m.relative.size()) + " " + m.staged +
                m.relative + "\n";
    }
    text += kJournalEnd;
    return WriteFileAtomically(WithSeparator(programFolder) + kRestoreJournalName, text, err);
}

bool ApplyRestoreJournal(const std::string& programFolder) {
    std::string folder = WithSeparator(programFolder);
    std::string journal = folder + kRestoreJournalName;
    std::string text;
    std::vector<StagedMove> moves;
    bool ok = true;
    std::set<std::string> folders;
    if (ReadWholeFile(journal, text) && ParseJournal(text, moves)) {
        for (const StagedMove& m : moves) {
            ok = MoveInto(folder, m) && ok;
            folders.insert((folder + m.relative).substr(0, (folder + m.relative).rfind('/')));
        }
    }
    // The moves are durable before the journal goes.
    for (const std::string& f : folders) SyncFolder(f);
    ::unlink(journal.c_str());
    DiscardStaging(folder);
    return ok;
}

void DiscardStaging(const std::string& programFolder) {
    std::error_code ec;
    fs::remove_all(WithSeparator(programFolder) + kStagingFolderName, ec);
}

void RecoverProgramFolder(const std::string& programFolder) {
    std::string folder = WithSeparator(programFolder);
    struct stat st;
    if (::stat((folder + kRestoreJournalName).c_str(), &st) == 0)
        ApplyRestoreJournal(folder);
    else
        DiscardStaging(folder);
    // A journal killed while being written is a temporary beside it.
    std::error_code ec;
    std::string unfinished = std::string(kRestoreJournalName) + ".tmp";
    for (auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().rfind(unfinished, 0) == 0) fs::remove(e.path(), ec);
    for (const char* sub : {"", "daten", "bilder", "xxl"}) RemoveStaleTemporaries(folder + sub);
}
