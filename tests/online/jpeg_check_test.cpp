// The structure check that decides whether a download is kept as a cover.
#include "catalogue/jpeg_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_program_folder.h"

namespace {

// Builds the bytes from int values so a case can write 0xFF and 0x00 directly; each value is
// narrowed to char, and zero bytes stay in the string, where a string literal would end.
std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

// The smallest shape of a picture: start, a frame header, a scan whose data
// holds a stuffed 0xFF and a restart mark, and the end.
const std::string kSoi = Bytes({0xFF, 0xD8});
// Each length field counts its own two bytes plus what follows: here 0x0006 is 2 + the four
// letters, kSof0's 0x000B is 2 + 9 and kSos's 0x0008 is 2 + 6.
const std::string kApp0 = Bytes({0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F'});
const std::string kSof0 = Bytes({0xFF, 0xC0, 0x00, 0x0B, 8, 0, 1, 0, 1, 1, 1, 0x11, 0});
const std::string kSos = Bytes({0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 0x3F, 0});
const std::string kData = Bytes({0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56});
const std::string kEoi = Bytes({0xFF, 0xD9});

// The cut cases end inside a structure: kSoi.size() + 5 keeps seven bytes, stopping inside the
// APP0 payload, and dropping the last three bytes removes the end mark and the final scan byte,
// leaving the restart mark last.
TEST(JpegStructureCheck, TellsWholePicturesFromOtherBytes) {
    const std::string whole = kSoi + kApp0 + kSof0 + kSos + kData + kEoi;
    struct Case {
        const char* what;
        std::string bytes;
        bool picture;
    } cases[] = {
        {"whole", whole, true},
        {"bytes after the end mark", whole + "trailer", true},
        {"fill bytes before a marker", kSoi + Bytes({0xFF}) + kApp0 + kSof0 + kSos + kData + kEoi, true},
        {"empty", "", false},
        {"an error page", "<html><body>502 Bad Gateway</body></html>", false},
        {"start mark only", kSoi, false},
        {"cut in a segment", whole.substr(0, kSoi.size() + 5), false},
        {"cut in the scan", whole.substr(0, whole.size() - 3), false},
        {"no end mark", kSoi + kApp0 + kSof0 + kSos + kData, false},
        {"scan before a frame header", kSoi + kApp0 + kSos + kData + kEoi, false},
        {"end without a scan", kSoi + kApp0 + kSof0 + kEoi, false},
        {"segment length below 2", kSoi + Bytes({0xFF, 0xE0, 0x00, 0x01}) + kSof0 + kSos + kData + kEoi, false},
        {"garbage between segments", kSoi + kApp0 + "x" + kSof0 + kSos + kData + kEoi, false},
        {"a second start mark", kSoi + kSoi + kSof0 + kSos + kData + kEoi, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWholeJpeg(c.bytes), c.picture) << c.what;
        // The same bytes one at a time, as a slow download delivers them.
        JpegStructureCheck check;
        // Single-byte feeds force the check to carry its state across calls, such as an 0xFF whose
        // following byte only arrives with the next Feed.
        for (char b : c.bytes) check.Feed(reinterpret_cast<const unsigned char*>(&b), 1);
        EXPECT_EQ(check.Complete(), c.picture) << c.what << " (byte by byte)";
    }
}

TEST(JpegStructureCheck, AcceptsEverySampleCoverAndNoneCutShort) {
    int covers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CINARO_SAMPLE_DATA_DIR "/covers")) {
        const std::string bytes = TempProgramFolder::ReadFile(entry.path());
        EXPECT_TRUE(IsWholeJpeg(bytes)) << entry.path();
        // Each sample is also checked as a download cut short, by two bytes and by half, and both
        // must be rejected.
        EXPECT_FALSE(IsWholeJpeg(bytes.substr(0, bytes.size() - 2))) << entry.path();
        EXPECT_FALSE(IsWholeJpeg(bytes.substr(0, bytes.size() / 2))) << entry.path();
        ++covers;
    }
    // Guards against a missing or empty sample folder, which would let the loop pass without
    // checking anything.
    EXPECT_GT(covers, 10);
}

}  // namespace
