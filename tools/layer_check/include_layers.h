#pragma once
// The allowed include edges between the folders of the tree, and a check of
// every source and header file against them. Layers from the bottom up:
// platform, resources, app, storage, catalogue, online, exchange and the
// scanner reader, controls, the window framework, print, ui (with the
// scanner's UI glue in scanner/ui/); a layer includes only layers below it,
// and Qt headers only from controls up. Programs, tests, benchmarks and fuzz
// targets sit on the layers they use. Within and across layers no file may
// reach itself again through includes, a source and its header counting as
// one file.
#include <filesystem>
#include <string>
#include <vector>

struct IncludeViolation {
    std::string file;  // relative to the top of the tree
    int line = 0;      // 0: the file itself belongs to no layer
    std::string include;
    std::string reason;
};

// Every file below root that breaks the rules, and one entry per include cycle
// (at the include that starts it); build trees (folders holding a
// CMakeCache.txt, or top-level folders named build*) and hidden folders are
// left out.
std::vector<IncludeViolation> CheckIncludeLayers(const std::filesystem::path& root);

// "storage/x.cpp:3: \"ui/y.h\": storage may not include ui"
std::string Describe(const IncludeViolation& v);
