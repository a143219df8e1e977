#pragma once
// A new file that has no name until it is committed, so a killed process
// leaves nothing behind: O_TMPFILE in the target's folder, then a link and a
// rename over the target. File systems without O_TMPFILE get a named
// temporary ".cinaro-tmp-XXXXXX" that its creator keeps locked, so that
// RemoveStaleTemporaries can tell a dead creator's file from a live one.
#include <memory>
#include <string>

#include "platform/background_sync.h"

class VanishingFile {
public:
    VanishingFile() = default;
    ~VanishingFile();  // discards an uncommitted file
    VanishingFile(const VanishingFile&) = delete;
    VanishingFile& operator=(const VanishingFile&) = delete;

    // Prepares a file that Commit will put at `targetPath`; false with errno set.
    bool Create(const std::string& targetPath, int mode = 0644);
    int fd() const { return fd_; }

    // Starts making the first `upTo` bytes durable without waiting (the
    // caller has handed them to the kernel), so that Commit's sync of a large
    // file has little left to wait for.
    void StartWriteback(long long upTo);
    // Syncs the data and puts the file in place of the target (replacing an
    // existing one), then syncs the folder. False with errno set; the file is
    // then discarded and the target untouched.
    bool Commit();
    void Discard();
    // The fallback temporary's name; empty while the file is unnamed.
    const std::string& TemporaryName() const { return named_; }

private:
    void StopWriteback() { writeback_.reset(); }

    int fd_ = -1;
    std::unique_ptr<BackgroundSync> writeback_;  // started by the first StartWriteback
    std::string target_, named_;  // named_: the fallback temporary, if any
};

// True for the names of this program's temporary files (the fallback above
// and the ".part" downloads), which no backup carries.
bool IsTemporaryName(const std::string& name);

// Removes the fallback temporaries in `folder` whose creator is gone
// (nobody holds their lock). Returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder);

// Makes the renames and links in a folder durable.
void SyncFolder(const std::string& folder);
