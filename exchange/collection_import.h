#pragma once
// Moving in a whole collection: the file's format is recognised from its
// content, its reader hands film after film to the mapping step
// (exchange/collection_takeover.h), and the report says what happened.
#include <functional>
#include <string>

#include "exchange/collection_readers.h"
#include "exchange/collection_takeover.h"

// From the first bytes of the file: a zip archive (Tellico .tc), the root
// element of an XML document, else a table with a header line.
CollectionFormat DetectCollectionFormat(const std::string& path);
// "tellico", "gcstar", "griffith", "datacrow", "xml", "csv"; false for others.
bool CollectionFormatFromName(const std::string& name, CollectionFormat& format);
// The name shown in reports ("Tellico", ..., "Tabelle").
std::string CollectionFormatTitle(CollectionFormat format);

struct CollectionImportOptions {
    CollectionFormat format = CollectionFormat::Unknown;  // Unknown: recognised from the content
    std::string imagesFolder;
    bool keepDuplicates = false;
    bool dryRun = false;
};

// Reads the file and takes its films over. False when nothing could be read
// (report.error says why) or a write failed (report.storageFailed).
// `film` (optional) sees every film read, before it is mapped (the preview);
// `progress` gets the number of films stored so far.
bool ImportCollection(const std::string& path, const CollectionImportOptions& options, CollectionReport& report,
                      const std::function<void(int done)>& progress = {},
                      const std::function<void(const CollectionFilm&)>& film = {});

// The report as lines of text (Windows-1252, lines end in "\n").
std::string CollectionReportText(const CollectionReport& report, bool dryRun);
