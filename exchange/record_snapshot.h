#pragma once
// The record files as one consistent state for a backup. Another instance's
// import adds people and then the films naming them; read one after the other
// while that goes on, the two files could hold films without their people.
// So both are copied while their append locks and a lock over all their slots
// are held: other instances wait only for the copy, never for the compression.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/folder_walk.h"
#include "platform/file.h"
#include "platform/vanishing_file.h"

class RecordSnapshot {
public:
    // Copies the record files of `dataFolder` (ending with a separator) that
    // exist, into files without a name in that folder (else in the system's
    // temporary folder). False with the path and the storage error cause of
    // what failed; a lock that stays refused for 5 s counts as a failure.
    bool Take(const std::string& dataFolder, std::string* failedPath, int* cause);
    // What to read for a walked file: its copy, or the file itself. Nothing
    // for a record file that was missing or empty at the copy: what another
    // instance wrote there since would not match the other copy.
    std::optional<WalkedFile> Substitute(const WalkedFile& file) const;

private:
    struct Copy {
        std::string original;
        std::string readPath;
        uint64_t size = 0;
        std::unique_ptr<VanishingFile> file;
    };
    bool CopyInto(File& from, Copy& copy, int* cause);
    std::vector<Copy> copies_;
};
