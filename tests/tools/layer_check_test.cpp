/*
 * Tests the include layer checker. CheckIncludeLayers scans a source tree and returns violations,
 * and Describe turns each one into a line such as "file:line: \"include\": reason". The real tree
 * must produce none. Two fixture trees written into temporary folders pin down the exact list:
 * forbidden layer includes, Qt headers in layers without Qt, files outside every layer, and
 * include cycles between pieces.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_program_folder.h"
#include "tools/layer_check/include_layers.h"

namespace {

namespace fs = std::filesystem;

// Keeps the checker's order, so the comparisons below also fix the order of the reported lines.
std::vector<std::string> Described(const std::vector<IncludeViolation>& violations) {
    std::vector<std::string> out;
    for (const IncludeViolation& v : violations) out.push_back(Describe(v));
    return out;
}

// One fixture entry: a path relative to the tree root and the file's full text.
struct FixtureFile {
    const char* file;
    const char* text;
};

// Takes the array by reference so its length N is known without a separate count.
template <std::size_t N>
void WriteFixture(const fs::path& root, const FixtureFile (&files)[N]) {
    for (const FixtureFile& f : files) {
        // ofstream creates no directories, so nested paths such as scanner/ui/scan_glue.cpp need
        // their parents first.
        fs::create_directories((root / f.file).parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the check reads it.
        std::ofstream(root / f.file) << f.text;
    }
}

TEST(IncludeLayers, TheTreeKeepsItsLayers) {
    // Compared with an empty vector rather than tested for emptiness, so a failure prints every
    // described violation.
    EXPECT_EQ(Described(CheckIncludeLayers(CINARO_SOURCE_DIR)), std::vector<std::string>{});
}

// A small tree of fixture files, each line an include as a source would write it.
TEST(IncludeLayers, WrongIncludesInAFixtureTreeAreFound) {
    TempProgramFolder folder(false);
    const fs::path root = folder.Path();
    const FixtureFile fixture[] = {
        {"storage/record_file.cpp", "#include \"storage/record_file.h\"\n#include \"app/ui_port.h\"\n"
                                    "#include \"ui/main_frame.h\"\n"},
        {"app/date.cpp", "#include <string>\n  #  include <QString>\n"},
        {"online/client.cpp", "#include \"../controls/html_ctrl.h\"\n#include \"exchange/backup.h\"\n"},
        {"exchange/backup.cpp", "#include \"online/client.h\"\n#include \"catalogue/film.h\"\n"},
        {"scanner/reader.cpp", "#include <QObject>\n"},
        {"scanner/ui/scan_glue.cpp", "#include <QWidget>\n#include \"ui/main_frame.h\"\n#include \"scanner/reader.h\"\n"},
        {"print/list_ctrl.cpp", "#include \"controls/palette.h\"\n#include \"print/list_ctrl.h\"\n"},
        {"fuzz/fuzz_lz77.cpp", "#include \"tests/support/lz77_reference.h\"\n#include <QByteArray>\n"},
        {"tests/storage/fault_test.cpp", "#include \"local_fixture.h\"\n#include \"catalogue/film.h\"\n"},
        {"tests/storage/local_fixture.h", "#include \"storage/records.h\"\n"},
        {"tools/gallery/gallery.cpp", "#include \"ui/main_frame.h\"\n#include <QImage>\n"},
        {"cli/main.cpp", "#include \"controls/html_ctrl.h\"\n"},
        {"misc/helper.cpp", "#include <vector>\n"},
        {"build/storage/moc_x.cpp", "#include \"ui/main_frame.h\"\n"},
    };
    WriteFixture(root, fixture);
    // Per-file violations come sorted by path, and the cycle found across files comes last.
    EXPECT_EQ(Described(CheckIncludeLayers(root)),
              (std::vector<std::string>{
                  "app/date.cpp:2: \"QString\": app may not include Qt headers",
                  "cli/main.cpp:1: \"controls/html_ctrl.h\": cli may not include controls",
                  "fuzz/fuzz_lz77.cpp:2: \"QByteArray\": fuzz may not include Qt headers",
                  "misc/helper.cpp: the file belongs to no layer",
                  "online/client.cpp:1: \"../controls/html_ctrl.h\": online may not include controls",
                  "online/client.cpp:2: \"exchange/backup.h\": online may not include exchange",
                  "scanner/reader.cpp:1: \"QObject\": scanner may not include Qt headers",
                  "storage/record_file.cpp:3: \"ui/main_frame.h\": storage may not include ui",
                  "tests/storage/fault_test.cpp:2: \"catalogue/film.h\": tests/storage may not include catalogue",
                  // the two wrong includes of online/ and exchange/ close a circle
                  "exchange/backup.cpp:1: \"online/client.h\": include cycle exchange/backup -> online/client -> "
                  "exchange/backup",
              }));
}

// Pieces (a source with its header) that reach themselves again through includes: each
// knot is named once, at the include that starts its shortest way round.
TEST(IncludeLayers, IncludeCyclesInAFixtureTreeAreFound) {
    TempProgramFolder folder(false);
    const fs::path root = folder.Path();
    // ui/app reaches frame; frame reaches view and router; view reaches frame through the bare
    // "frame.h"; router reaches app. These four form one knot, whose shortest way round from app
    // is app, frame, router. dialog only includes view and stays outside. storage/a.h and b.h
    // include each other, and c.cpp is outside their cycle. app/date.inc brings no entry.
    // ui/frame.h may include Qt.
    const FixtureFile fixture[] = {
        {"ui/app.h", ""},
        {"ui/app.cpp", "#include \"ui/frame.h\"\n"},
        {"ui/frame.h", "#include <QMainWindow>\n"},
        {"ui/frame.cpp", "#include \"ui/frame.h\"\n#include \"ui/view.h\"\n#include \"ui/router.h\"\n"},
        {"ui/router.cpp", "#include \"ui/router.h\"\n#include \"ui/app.h\"\n"},
        {"ui/router.h", ""},
        {"ui/view.h", ""},
        {"ui/dialog.h", ""},
        {"app/date.h", ""},
        {"ui/view.cpp", "#include \"view.h\"\n#include \"frame.h\"\n"},
        {"ui/dialog.cpp", "#include \"ui/view.h\"\n#include \"ui/dialog.h\"\n"},
        {"storage/a.h", "#include \"storage/b.h\"\n"},
        {"storage/b.h", "#include \"storage/a.h\"\n"},
        {"storage/c.cpp", "#include \"storage/a.h\"\n#include \"storage/b.h\"\n"},
        {"app/date.inc", "#include \"app/date.h\"\n"},
        {"app/date.cpp", "#include \"app/date.h\"\n#include \"app/date.inc\"\n"},
    };
    WriteFixture(root, fixture);
    // A two-file cycle gets no count. A knot larger than its shortest cycle adds "(N files in one
    // knot: ...)".
    EXPECT_EQ(Described(CheckIncludeLayers(root)),
              (std::vector<std::string>{
                  "storage/a.h:1: \"storage/b.h\": include cycle storage/a -> storage/b -> storage/a",
                  "ui/app.cpp:1: \"ui/frame.h\": include cycle ui/app -> ui/frame -> ui/router -> ui/app "
                  "(4 files in one knot: ui/app ui/frame ui/router ui/view)",
              }));
}

}  // namespace
