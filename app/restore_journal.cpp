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

std::string StagedPath(const std::string& folder, const StagedMove& move) {
    return folder + kStagingFolderName + "/" + move.staged;
}

// Where the file a move replaces waits until the restore is settled.
std::string AsidePath(const std::string& folder, const StagedMove& move) {
    return StagedPath(folder, move) + ".alt";
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// One move, from whatever step a killed run left it at: the replaced file goes
// aside, then the staged one into place. False with errno in err.
bool MoveInto(const std::string& folder, const StagedMove& move, int& err) {
    std::string from = StagedPath(folder, move), aside = AsidePath(folder, move);
    std::string to = folder + move.relative;
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;  // moved before the kill
        err = errno;
        return false;
    }
    size_t slash = move.relative.rfind('/');
    if (slash != std::string::npos && slash > 0) ::mkdir((folder + move.relative.substr(0, slash)).c_str(), 0755);
    if (::lstat(to.c_str(), &st) == 0) {
        // A folder is never replaced, and a file put aside is never overwritten.
        if (S_ISDIR(st.st_mode) || Exists(aside)) {
            err = S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
            return false;
        }
        if (::rename(to.c_str(), aside.c_str()) != 0) {
            err = errno;
            return false;
        }
    } else if (errno != ENOENT) {
        err = errno;
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        err = errno;
        return false;
    }
    return true;
}

// The exact reverse of MoveInto, from whatever step it reached.
bool Undo(const std::string& folder, const StagedMove& move) {
    std::string from = StagedPath(folder, move), aside = AsidePath(folder, move);
    std::string to = folder + move.relative;
    if (!Exists(from) && Exists(to) && ::rename(to.c_str(), from.c_str()) != 0) return false;
    if (Exists(aside) && ::rename(aside.c_str(), to.c_str()) != 0) return false;
    return true;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// The journal goes only after the moves or their reversal are durable.
void Settle(const std::string& folder, const std::set<std::string>& touched) {
    for (const std::string& f : touched) SyncFolder(f);
    ::unlink((folder + kRestoreJournalName).c_str());
    SyncFolder(FolderOf(folder));
    DiscardStaging(folder);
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

JournalResult ApplyRestoreJournal(const std::string& programFolder) {
    std::string folder = WithSeparator(programFolder);
    std::string text;
    std::vector<StagedMove> moves;
    JournalResult result;
    std::set<std::string> touched = {folder + kStagingFolderName};
    // A journal that cannot be read was never written whole: nothing was moved.
    if (!ReadWholeFile(folder + kRestoreJournalName, text) || !ParseJournal(text, moves)) {
        Settle(folder, {});
        return result;
    }
    size_t made = 0;
    for (; made < moves.size(); ++made) {
        touched.insert(FolderOf(folder + moves[made].relative));
        if (!MoveInto(folder, moves[made], result.err)) break;
    }
    if (made == moves.size()) {
        Settle(folder, touched);
        return result;
    }
    result.failed = moves[made].relative;
    // Undone in reverse, the failed move too (it may have put its file aside).
    bool undone = true;
    for (size_t i = made + 1; i-- > 0;) undone = Undo(folder, moves[i]) && undone;
    if (undone) {
        result.outcome = JournalResult::Undone;
        Settle(folder, touched);
    } else {
        result.outcome = JournalResult::Stuck;
        for (const std::string& f : touched) SyncFolder(f);
    }
    return result;
}

void DiscardStaging(const std::string& programFolder) {
    std::error_code ec;
    fs::remove_all(WithSeparator(programFolder) + kStagingFolderName, ec);
}

JournalResult RecoverProgramFolder(const std::string& programFolder) {
    std::string folder = WithSeparator(programFolder);
    JournalResult result;
    if (Exists(folder + kRestoreJournalName))
        result = ApplyRestoreJournal(folder);
    else
        DiscardStaging(folder);
    // A journal killed while being written is a temporary beside it.
    std::error_code ec;
    std::string unfinished = std::string(kRestoreJournalName) + ".tmp";
    for (auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().rfind(unfinished, 0) == 0) fs::remove(e.path(), ec);
    for (const char* sub : {"", "daten", "bilder", "xxl"}) RemoveStaleTemporaries(folder + sub);
    return result;
}
