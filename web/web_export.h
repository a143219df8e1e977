#pragma once
// The catalogue as a folder of static files that a browser opens without a
// server (index.html, one page per film, thumbnails and covers); search and
// filters work offline in the page.
#include <string>

struct WebExportResult {
    bool ok = false;
    int films = 0;
    int pictures = 0;
    std::string error;  // UTF-8, for the user
};

// Writes the folder beside `target` and then puts it in place of `target`;
// a folder that is there already is replaced only when an earlier export
// wrote it (or it is empty), so no other folder is ever deleted.
WebExportResult ExportWebFolder(const std::string& target);

// The file that marks a folder as written by the export.
inline constexpr const char* kWebExportMark = ".cinaro-web";
