#include "tools/layer_check/include_layers.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

struct Unit {
    std::string name;
    int rank = 0;   // layers: their place from the bottom (1 = platform); others 0
    int below = 0;  // may include every layer of a lower rank than this
    bool qt = false;
    std::vector<std::string> also;  // further units it may include
};

constexpr int kCore = 8;  // everything below controls
constexpr int kAll = 12;  // every layer

struct Place {
    std::string prefix;  // a folder ending in "/" or a single file
    std::string unit;
};

struct Rules {
    std::vector<Unit> units;
    std::vector<Place> places;

    const Unit* Find(const std::string& name) const {
        for (const Unit& u : units)
            if (u.name == name) return &u;
        return nullptr;
    }
    // The unit of a path relative to the top; the longest matching prefix wins.
    const Unit* UnitOf(const std::string& path) const {
        const Place* best = nullptr;
        for (const Place& p : places)
            if (path.compare(0, p.prefix.size(), p.prefix) == 0 && (!best || p.prefix.size() > best->prefix.size()))
                best = &p;
        return best ? Find(best->unit) : nullptr;
    }
};

const Rules& TheRules() {
    static const Rules rules = [] {
        Rules r;
        const struct {
            const char* name;
            int rank;
            bool qt;
        } layers[] = {
            {"platform", 1, false}, {"resources", 2, false}, {"app", 3, false},     {"storage", 4, false},
            {"catalogue", 5, false}, {"online", 6, false},    {"exchange", 7, false}, {"scanner", 7, false}, {"web", 7, false},
            {"controls", 8, true},   {"framework", 9, true},  {"print", 10, true},     {"ui", 11, true},
        };
        for (const auto& l : layers) {
            r.units.push_back({l.name, l.rank, l.rank, l.qt, {}});
            r.places.push_back({std::string(l.name) + "/", l.name});
            // Tests sit on the layer they test, with the test support and the sample server.
            std::vector<std::string> testAlso = {l.name, "test-support", "tools"};
            if (l.qt) testAlso.push_back("gui-test-support");
            // The dialogs that print read their PDF back with the print tests' reader.
            if (std::string(l.name) == "ui") testAlso.push_back("tests/print");
            // The dialogs that ask film databases use the online tests' fake databases.
            if (std::string(l.name) == "ui") testAlso.push_back("tests/online");
            r.units.push_back({std::string("tests/") + l.name, 0, l.rank, l.qt, testAlso});
            r.places.push_back({std::string("tests/") + l.name + "/", std::string("tests/") + l.name});
        }
        r.places.push_back({"scanner/ui/", "ui"});  // the scanner's UI glue lives with the ui layer

        r.units.push_back({"cli", 0, kCore, false, {}});
        // The tool's print commands: on the print layer (Qt), beside the core tool they extend.
        r.units.push_back({"cli-print", 0, 11, true, {"cli"}});
        r.units.push_back({"tools", 0, kCore, false, {}});
        r.units.push_back({"qt-tools", 0, kCore, true, {"tools"}});
        // The gallery feeds the online dialogs from the sample server it starts itself.
        r.units.push_back({"gallery", 0, kAll, true, {"tools"}});
        // Benchmarks may serve their films from the sample film database.
        r.units.push_back({"bench", 0, kAll, true, {"tools"}});
        r.units.push_back({"fuzz", 0, kCore, false, {"test-support"}});
        r.units.push_back({"test-support", 0, kCore, false, {}});
        r.units.push_back({"gui-test-support", 0, kCore, true, {"test-support"}});
        // The tool tests reuse the online tests' loopback helper and check JSON output with Qt.
        r.units.push_back({"tests/cli", 0, kCore, true, {"cli", "test-support", "tools", "tests/online"}});
        r.units.push_back({"tests/tools", 0, kCore, false, {"cli", "tools", "test-support"}});
        r.units.push_back({"tests/app/gui", 0, kAll, true, {"test-support", "gui-test-support"}});
        r.places.insert(r.places.end(), {
                                            {"cli/", "cli"},
                                            {"cli/print/", "cli-print"},
                                            {"tools/", "tools"},
                                            {"tools/artwork/", "qt-tools"},
                                            {"tools/sample_server/make_covers.cpp", "qt-tools"},
                                            {"tools/gallery/", "gallery"},
                                            {"bench/", "bench"},
                                            {"fuzz/", "fuzz"},
                                            {"tests/support/", "test-support"},
                                            {"tests/support/gui_test_main.cpp", "gui-test-support"},
                                            {"tests/support/qt_fonts.h", "gui-test-support"},
                                            {"tests/support/turned_photo.h", "gui-test-support"},
                                            {"tests/support/pdf_reader.h", "gui-test-support"},
                                            {"tests/cli/", "tests/cli"},
                                            {"tests/tools/", "tests/tools"},
                                            {"tests/app/gui/", "tests/app/gui"},
                                        });
        return r;
    }();
    return rules;
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inc";
}

bool IsBuildTree(const fs::path& dir, const fs::path& root) {
    if (fs::exists(dir / "CMakeCache.txt")) return true;
    return dir.parent_path() == root && dir.filename().string().rfind("build", 0) == 0;
}

bool IsQtHeader(const std::string& name) {
    return name.size() > 1 && name[0] == 'Q' && (std::isupper(static_cast<unsigned char>(name[1])) || name[1] == 't');
}

// The include of a line ('"' or '<' and the name), if it is one.
std::optional<std::pair<char, std::string>> IncludeOf(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return std::nullopt;
    const char close = line[i] == '"' ? '"' : '>';
    size_t end = line.find(close, i + 1);
    if (end == std::string::npos) return std::nullopt;
    return std::make_pair(line[i], line.substr(i + 1, end - i - 1));
}

// The tree path an include names, or nothing for a header from outside the tree.
std::optional<std::string> ProjectPath(const fs::path& root, const std::string& from, char kind,
                                       const std::string& name) {
    const std::string first = name.substr(0, name.find('/'));
    const bool known = std::any_of(TheRules().places.begin(), TheRules().places.end(),
                                   [&](const Place& p) { return p.prefix.rfind(first + "/", 0) == 0; });
    const bool topFolder = name.find('/') != std::string::npos && first != "." && first != ".." &&
                           (known || fs::is_directory(root / first));
    if (kind == '"' && !topFolder) {
        // Relative to the including file; a path that leaves the tree is not ours.
        fs::path local = (fs::path(from).parent_path() / name).lexically_normal();
        if (local.empty() || *local.begin() == "..") return std::nullopt;
        if (first == "." || first == ".." || fs::exists(root / local)) return local.generic_string();
    }
    if (topFolder) return name;
    return std::nullopt;
}


// Knots that were there when the cycle check came, each exactly as it stands (sorted); one
// that grows, shrinks or is new fails the check. Untangle them and take them out.
const std::vector<std::string> kKnownKnots[] = {
    {"cli/cli", "cli/import_collection_command", "cli/import_command"},
    {"exchange/restore", "exchange/restore_safety"},
    {"storage/record_file", "storage/records", "storage/sync_batch"},
};

// A file and its header are one piece: "ui/main_frame.cpp" and "ui/main_frame.h" are
// both "ui/main_frame".
std::string PieceOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

// Where one piece first includes another.
struct IncludeEdge {
    std::string file;
    int line = 0;
    std::string include;
};
using PieceGraph = std::map<std::string, std::map<std::string, IncludeEdge>>;

// The groups of pieces that reach each other through their includes (Tarjan), each with
// two or more pieces, in the order of their smallest member.
std::vector<std::vector<std::string>> Knots(const PieceGraph& graph) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> knots;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (auto it = graph.find(v); it != graph.end())
            for (const auto& [w, edge] : it->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        if (low[v] != index[v]) return;
        std::vector<std::string> knot;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            knot.push_back(w);
        } while (w != v);
        if (knot.size() > 1) {
            std::sort(knot.begin(), knot.end());
            knots.push_back(std::move(knot));
        }
    };
    for (const auto& [v, edges] : graph)
        if (!index.count(v)) visit(v);
    std::sort(knots.begin(), knots.end());
    return knots;
}

// The shortest way round from the knot's first piece back to itself.
std::vector<std::string> ShortestCycle(const PieceGraph& graph, const std::vector<std::string>& knot) {
    const std::set<std::string> members(knot.begin(), knot.end());
    const std::string& start = knot.front();
    std::map<std::string, std::string> cameFrom;
    std::deque<std::string> queue = {start};
    while (!queue.empty()) {
        const std::string v = queue.front();
        queue.pop_front();
        for (const auto& [w, edge] : graph.at(v)) {
            if (!members.count(w) || cameFrom.count(w)) continue;
            cameFrom[w] = v;
            if (w == start) {
                std::vector<std::string> cycle = {start};
                for (std::string at = v; at != start; at = cameFrom[at]) cycle.push_back(at);
                cycle.push_back(start);
                std::reverse(cycle.begin(), cycle.end());
                return cycle;
            }
            queue.push_back(w);
        }
    }
    return {start, start};  // not reached: the members of a knot reach each other
}

}  // namespace

std::vector<IncludeViolation> CheckIncludeLayers(const fs::path& root) {
    const Rules& rules = TheRules();
    std::vector<IncludeViolation> out;
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& p = it->path();
        if (it->is_directory()) {
            if (p.filename().string().rfind('.', 0) == 0 || IsBuildTree(p, root)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && IsSource(p)) files.push_back(fs::relative(p, root).generic_string());
    }
    std::sort(files.begin(), files.end());
    PieceGraph pieces;
    for (const std::string& file : files) {
        const Unit* from = rules.UnitOf(file);
        if (!from) {
            out.push_back({file, 0, "", "the file belongs to no layer"});
            continue;
        }
        std::ifstream in(root / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            auto include = IncludeOf(line);
            if (!include) continue;
            const auto& [kind, name] = *include;
            std::optional<std::string> target = ProjectPath(root, file, kind, name);
            if (!target) {
                if (IsQtHeader(name) && !from->qt)
                    out.push_back({file, number, name, from->name + " may not include Qt headers"});
                continue;
            }
            if (PieceOf(*target) != PieceOf(file))
                pieces[PieceOf(file)].emplace(PieceOf(*target), IncludeEdge{file, number, name});
            const Unit* to = rules.UnitOf(*target);
            if (!to) {
                out.push_back({file, number, name, "the included file belongs to no layer"});
                continue;
            }
            const bool allowed = to == from || (to->rank > 0 && to->rank < from->below) ||
                                 std::find(from->also.begin(), from->also.end(), to->name) != from->also.end();
            if (!allowed) out.push_back({file, number, name, from->name + " may not include " + to->name});
        }
    }
    // A cycle is named at its first include, with the way round; a larger knot by its size.
    for (const std::vector<std::string>& knot : Knots(pieces)) {
        if (std::find(std::begin(kKnownKnots), std::end(kKnownKnots), knot) != std::end(kKnownKnots)) continue;
        const std::vector<std::string> cycle = ShortestCycle(pieces, knot);
        std::string way;
        for (const std::string& piece : cycle) way += (way.empty() ? "" : " -> ") + piece;
        if (knot.size() > cycle.size() - 1) {
            way += " (" + std::to_string(knot.size()) + " files in one knot:";
            for (const std::string& piece : knot) way += " " + piece;
            way += ")";
        }
        const IncludeEdge& first = pieces.at(cycle[0]).at(cycle[1]);
        out.push_back({first.file, first.line, first.include, "include cycle " + way});
    }
    return out;
}

std::string Describe(const IncludeViolation& v) {
    if (v.line == 0) return v.file + ": " + v.reason;
    return v.file + ":" + std::to_string(v.line) + ": \"" + v.include + "\": " + v.reason;
}
