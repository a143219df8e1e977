#pragma once
// The cover files of the picture folder as the cover choice works on them:
// listing them, taking a picture file in under its cover name (replacing one of
// that name) and deleting one. A copy is written through a nameless temporary
// and renamed over its target, so a killed copy leaves the old file or the new
// one and nothing a backup would take. Every failure is told to the user.
#include <functional>
#include <string>
#include <vector>

#include "platform/file_path.h"

// The name a picture gets in the picture folder: its own name, or its first 120
// characters and ".jpg" when it is longer than 128.
std::string CoverTargetName(const std::string& fileName);

// The names of the ".jpg" files (either case) in the picture folder, in the
// order the file system lists them. Restored backups write names in lower case.
std::vector<std::string> CoverFileNames();

// Whether the bytes of a chosen file are a picture; judged by whoever can decode them.
using PictureCheck = std::function<bool(const std::string& bytes)>;

struct CoverAdded {
    bool ok = false;      // the picture is in the picture folder under `name`
    bool copied = false;  // it was copied there (false: it lay there already)
    std::string name;     // its cover name (a bare file name, the system's bytes)
};

// Takes the picture file at `source` into the picture folder under its cover
// name, replacing a file of that name, unless it is that very file. A file that
// cannot be read, that `isPicture` refuses or that cannot be written is
// reported and leaves the picture folder as it was.
CoverAdded AddCoverFile(const FilePath& source, const PictureCheck& isPicture);

// Deletes the cover file `name` (a bare file name) from the picture folder.
// A file that is gone already counts as deleted; any other failure is reported.
bool DeleteCoverFile(const std::string& name);
