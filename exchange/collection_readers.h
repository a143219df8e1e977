#pragma once
// The readers of other collection programs' files and of spreadsheets. Each
// reads the whole file before it hands over the first film, so that a file
// that turns out to be malformed hands over nothing; it then leaves the
// reason in report.error (Windows-1252) and gives false. Fields a reader does
// not understand are named in report.unknownFields.
#include <functional>
#include <string>

#include "exchange/collection_film.h"

// Takes one film; false stops the reader (a failed write).
using CollectionSink = std::function<bool(CollectionFilm&&)>;

enum class CollectionFormat { Unknown, Tellico, GCstar, Griffith, DataCrow, MovieXml, Csv };

bool ReadTellicoCollection(const std::string& path, const CollectionSink& sink, CollectionReport& report);
bool ReadGcstarCollection(const std::string& path, const CollectionSink& sink, CollectionReport& report);
bool ReadGriffithCollection(const std::string& path, const CollectionSink& sink, CollectionReport& report);
bool ReadDataCrowCollection(const std::string& path, const CollectionSink& sink, CollectionReport& report);
bool ReadMovieXmlCollection(const std::string& path, const CollectionSink& sink, CollectionReport& report);
bool ReadCsvCollection(const std::string& path, const CollectionSink& sink, CollectionReport& report);
