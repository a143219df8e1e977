#pragma once
// CMemBase: records held in memory as their byte images, one after another,
// searched by linear scans. The record length is measured from the first
// record handled (its image in a 1024-byte scratch archive); all later records
// are taken to have that length.
#include <vector>

#include "storage/records.h"

class CMemBase {
public:
    static constexpr int kScratchSize = 1024;

    // Records in the store; 0 while the length is unknown.
    int Count() const;
    int RecordLength() const { return length_; }
    // Appends the image; the record gets Belegt = 1 and Dnr = its position.
    bool Add(CData& record);
    // Like Add, but the caller's object keeps its own Dnr and Belegt.
    bool AddCopy(CData& record);
    // Loads record i (Dnr = i); false when fewer than a record's bytes remain.
    bool ReadAt(CData& record, int i);
    // Stores the object's image at position Dnr (0..Count()).
    bool WriteAt(CData& record);
    // First occupied record with that Nummer and Extern (-1 = any).
    bool Find(int nummer, int externKey, CData& record);
    bool FindByNummer(int nummer, CData& record) { return Find(nummer, -1, record); }
    // Walks the occupied records; false at the end (the walk starts over).
    bool Next(CData& record);
    // The next Next() returns false and resets the walk.
    void Stop() { stop_ = true; }
    // Drops every record; the measured length stays.
    void Empty();

private:
    bool Measure(CData& record);

    std::vector<unsigned char> data_;
    int length_ = 0;
    int pos_ = 0;
    bool stop_ = false;
};

// The thumbnail store's record: the CData image (9 bytes) and a file name of
// 261 characters, 270 bytes. Nummer is the thumbnail's position in the image list.
class CJPGFilename : public CData {
public:
    static constexpr int kFileNameSize = 261;
    char FileName[kFileNameSize];

    CJPGFilename() { Clear(); }
    void Clear() override;
    void Serialize(CArchive& ar) override;
    bool IsValid() const override;
    bool Repair() override;
    void SetFileName(const std::string& name);
};
