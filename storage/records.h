#pragma once
// The record class tree: CBasicData -> CData -> CDataSet -> (CFilm, CDarsteller).
// A record is a plain value that serialises itself into a fixed-size image
// through CArchive and finds its record file through GetFile().
//
// Writing a record class on top of CDataSet:
//   class CFoo : public CDataSet {
//   public:
//       char Titel[80];
//       CFoo() { Clear(); }                    // constructors clear their own level
//       void Clear() override { CDataSet::Clear(); std::memset(Titel, 0, sizeof Titel); }
//       void Serialize(CArchive& ar) override { CDataSet::Serialize(ar); ar.Bytes(Titel, 80); }
//       CBase* GetFile() const override { return &CFooBase::For<CFoo>(); }
//   };
// IsValid()/Repair() may be extended the same way (call the base first).
//
// Image of the common header (53 bytes, little-endian):
//   0 Belegt (1)  1 Nummer (4)  5 Extern (4)  9 Name (40)  49 Typ (2)  51 Symbol (2)
#include <string>
#include <vector>

#include "storage/archive.h"

class CBase;

class CBasicData {
public:
    int Belegt;  // 1 = the slot holds a record, 0 = free; 1 byte on disk
    int Dnr;     // slot number in the file; not stored

    CBasicData();
    virtual ~CBasicData() = default;
    CBasicData(const CBasicData&) = default;
    CBasicData& operator=(const CBasicData&) = default;

    virtual void Clear();
    virtual void Serialize(CArchive& ar);
    virtual bool IsValid() const;
    // Makes the record valid as far as possible; always reports success.
    virtual bool Repair();
    // Engine hook: true forces a rewrite after a read. No class uses it.
    virtual bool NeedsRewrite() const { return false; }
    // The record file of the class; nullptr for the base classes.
    virtual CBase* GetFile() const { return nullptr; }
    // Copies `other` through its byte image (cleared first, then loaded); Dnr is
    // copied too. False when the image cannot be made.
    virtual bool CopyFrom(const CBasicData& other);
    // Lists the fields by name; the "Dnr" entry is the one flagged.
    struct FieldInfo {
        std::string name;
        bool flagged;
    };
    virtual void Describe(std::vector<FieldInfo>& list) const;
};

class CData : public CBasicData {
public:
    int Nummer;  // internal id, unique in the file, given by Append
    int Extern;  // second key proposed by the caller, made unique by Append

    CData();
    void Clear() override;
    void Serialize(CArchive& ar) override;
    bool IsValid() const override;
    bool Repair() override;
    void Describe(std::vector<FieldInfo>& list) const override;

    // Record operations; each forwards to GetFile() and gives false without one.
    virtual bool DeleteAll();
    virtual bool Compact();
    // Writes into slot Dnr.
    virtual bool Save();
    // Assigns Dnr, Nummer and Extern (read them back afterwards), sets Belegt, writes.
    virtual bool Append();
    // Called by Compact before the record moves from slot `from` to `to`.
    virtual bool OnMove(int from, int to);
    // nummer -1: frees this record's own slot (only Belegt changes on disk).
    // Otherwise frees the record with that Nummer; false when there is none.
    // Either way this object's Belegt becomes 0.
    virtual bool Delete(int nummer = -1);

    // Walks the occupied records in slot order, one per call; false at the end.
    bool Next();
    // The next Next() call returns false and ends the walk.
    void StopIteration();
    bool LoadByNummer(int nummer);
    // The same, looking first in slot `slotHint` (where the record was last
    // seen, as its Dnr; -1 for none): only a record that has moved costs a walk.
    bool LoadByNummer(int nummer, int slotHint);
    bool LoadByExtern(int externKey);
    int RecordCount() const;
    // Extern becomes the smallest unused value >= max(Extern, 1).
    void AssignFreeExtern();

    // The slot image this record was last read from (LoadByNummer, LoadByExtern)
    // or written as. While it is known, Save writes only if the slot still
    // holds exactly that image, so an edit of a stale copy never overwrites
    // what another window or program stored meanwhile (CBase::LastWriteStale).
    bool HasStoredImage() const { return !stored_.empty(); }
    void ForgetStoredImage() { stored_.clear(); }

private:
    friend class CBase;
    std::vector<unsigned char> stored_;
};

class CDataSet : public CData {
public:
    static constexpr int kNameSize = 40;
    static constexpr int kHeaderSize = 53;

    char Name[kNameSize];  // Windows-1252, always NUL-terminated
    int Typ;               // 2 bytes on disk
    int Symbol;            // 2 bytes on disk; -1 = none, valid -1..999

    CDataSet();
    void Clear() override;
    void Serialize(CArchive& ar) override;
    bool IsValid() const override;
    bool Repair() override;
    void Describe(std::vector<FieldInfo>& list) const override;
    virtual int GetSymbol() const { return Symbol; }

    // Copies at most 39 characters and terminates.
    void SetName(const std::string& text);
    std::string GetName() const;
};
