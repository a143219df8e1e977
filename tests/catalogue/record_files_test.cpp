/*
 * Checks how a record file sets its record length: the length of a record class is taken once, on
 * its first GetFile. When it differs from the file's control size of 3600, one system message box
 * with MB_OK warns about it, and the file keeps the measured length for later appends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "catalogue/record_files.h"
#include "platform/codepage.h"
#include "storage/records.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"

namespace {

// A film record class whose fields come to one byte more than the control size.
class LongFilm : public CDataSet {
public:
    // Sized so that the record comes to 3601 bytes, as the expected Size=3601 shows, with
    // CDataSet's own part taking the 53 bytes subtracted here.
    char Rest[3600 - 53 + 1];
    LongFilm() { Clear(); }
    void Clear() override {
        CDataSet::Clear();
        std::memset(Rest, 0, sizeof Rest);
    }
    void Serialize(CArchive& ar) override {
        CDataSet::Serialize(ar);
        ar.Bytes(Rest, sizeof Rest);
    }
    // Uses the film file, so the measured length is compared with the film control size.
    CBase* GetFile() const override { return &CFilmBase::For<LongFilm>(); }
};

TEST(StorageFiles, ControlSizeMismatchWarnsAndKeepsTheMeasuredLength) {
    TempProgramFolder folder;
    RecordingPort port;
    LongFilm film;
    CBase* base = film.GetFile();
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_TRUE(port.boxes[0].system);
    EXPECT_EQ(port.boxes[0].style, unsigned(MB_OK));
    EXPECT_EQ(port.LastText(), Utf8ToCp1252("WARNUNG!!\nControlSize stimmt nicht überein.\n"
                                            "Size=3601 ControlSize=3600\n"
                                            "Daten können beschädigt werden!!Datei film.dat"));
    EXPECT_EQ(base->RecordLength(), 3601);
    // A second GetFile returns the same base and shows no further box.
    EXPECT_EQ(base, film.GetFile());  // measured once
    EXPECT_EQ(port.boxes.size(), 1u);
    ASSERT_TRUE(film.Append());
    EXPECT_EQ(std::filesystem::file_size(folder.Data("film.dat")), 3601u);
}

}  // namespace
