/*
 * Implements the three levels of the record class tree. Each level clears, serialises, checks,
 * repairs and describes its own fields after calling its base, so the byte image and the field
 * list follow the header's field order. CData's record operations look up the record file through
 * GetFile() and forward to it. They give false, or 0, when there is none.
 */
#include "storage/records.h"

#include <algorithm>
#include <cstring>

#include "storage/record_file.h"

// ---- CBasicData

CBasicData::CBasicData() : Belegt(0), Dnr(0) {}

void CBasicData::Clear() {
    Belegt = 0;
    Dnr = 0;
}

// Only Belegt goes into the image. Dnr is the slot position and stays outside it, which is why
// CopyFrom sets it by hand.
void CBasicData::Serialize(CArchive& ar) { ar.Byte(Belegt); }

bool CBasicData::IsValid() const { return Belegt == 0 || Belegt == 1; }

// Any nonzero mark counts as occupied: 7 becomes 1, and 0 stays free.
bool CBasicData::Repair() {
    if (Belegt != 0) Belegt = 1;
    return true;
}

bool CBasicData::CopyFrom(const CBasicData& other) {
    // The image is made in a buffer at least as long as the file's record, so
    // no field of the record is lost; records without a file get a roomy one.
    std::size_t size = 8192;
    if (CBase* file = GetFile()) size = static_cast<std::size_t>(
        std::max({file->ControlSize(), file->RecordLength(), 1}));
    CArchive out(size);
    const_cast<CBasicData&>(other).Serialize(out);
    // Clear runs before loading so nothing of the previous contents survives. In a CData this also
    // drops the stored slot image.
    Clear();
    CArchive in(out.Data(), out.Capacity());
    Serialize(in);
    Dnr = other.Dnr;
    return true;
}

void CBasicData::Describe(std::vector<FieldInfo>& list) const {
    list.push_back({"Belegt", false});
    list.push_back({"Dnr", true});
}

// ---- CData

CData::CData() : Nummer(0), Extern(0) {}

void CData::Clear() {
    CBasicData::Clear();
    Nummer = 0;
    Extern = 0;
    stored_.clear();
}

// The base goes first, so Belegt sits at byte 0, followed by Nummer at 1 and Extern at 5.
void CData::Serialize(CArchive& ar) {
    CBasicData::Serialize(ar);
    ar.Int(Nummer);
    ar.Int(Extern);
}

bool CData::IsValid() const { return CBasicData::IsValid() && Nummer >= 0; }

bool CData::Repair() {
    CBasicData::Repair();
    if (Nummer < -1) Nummer = 0;
    return true;
}

void CData::Describe(std::vector<FieldInfo>& list) const {
    CBasicData::Describe(list);
    list.push_back({"Nummer", false});
    list.push_back({"Extern", false});
}

bool CData::DeleteAll() {
    CBase* f = GetFile();
    return f && f->DeleteAll();
}

bool CData::Compact() {
    CBase* f = GetFile();
    return f && f->Compact(*this);
}

bool CData::Save() {
    CBase* f = GetFile();
    return f && f->WriteRecord(*this);
}

bool CData::Append() {
    CBase* f = GetFile();
    return f && f->AppendRecord(*this);
}

bool CData::OnMove(int, int) { return true; }

bool CData::Delete(int nummer) {
    CBase* f = GetFile();
    bool ok = false;
    if (f) {
        // -1 means this record itself. Its Belegt is cleared before the write, so the image
        // written to slot Dnr is marked free.
        if (nummer == -1) {
            Belegt = 0;
            ok = f->WriteRecord(*this);
        } else {
            // Only the occupancy mark of the other record changes; every other
            // byte of its slot stays as it is.
            int slot = f->FindSlot(nummer, false);
            ok = slot >= 0 && f->MarkFree(slot);
        }
    }
    // Cleared on every path, even without a file or after a failed write.
    Belegt = 0;
    return ok;
}

bool CData::Next() {
    CBase* f = GetFile();
    return f && f->Next(*this, false);
}

void CData::StopIteration() {
    if (CBase* f = GetFile()) f->StopIteration();
}

bool CData::LoadByNummer(int nummer) {
    CBase* f = GetFile();
    return f && f->FindByNummer(nummer, *this);
}

bool CData::LoadByNummer(int nummer, int slotHint) {
    CBase* f = GetFile();
    return f && f->FindByNummerNear(nummer, slotHint, *this);
}

bool CData::LoadByExtern(int externKey) {
    CBase* f = GetFile();
    return f && f->FindByExtern(externKey, *this);
}

int CData::RecordCount() const {
    CBase* f = GetFile();
    return f ? f->RecordCount() : 0;
}

void CData::AssignFreeExtern() {
    // Values below 1 are raised first, e.g. Extern 0 becomes 1 and FreeExtern searches from 1.
    // Without a file the raised value stays.
    if (Extern < 1) Extern = 1;
    if (CBase* f = GetFile()) Extern = f->FreeExtern(Extern);
}

// ---- CDataSet

CDataSet::CDataSet() : Name{}, Typ(0), Symbol(-1) {}

void CDataSet::Clear() {
    CData::Clear();
    std::memset(Name, 0, sizeof Name);
    Typ = 0;
    Symbol = -1;
}

void CDataSet::Serialize(CArchive& ar) {
    CData::Serialize(ar);
    ar.Bytes(Name, kNameSize);
    ar.Short(Typ);
    ar.Short(Symbol);
}

bool CDataSet::IsValid() const {
    // The name must hold a NUL within its 40 bytes, and Symbol must lie in -1..999.
    return CData::IsValid() && std::memchr(Name, 0, kNameSize) != nullptr && Typ >= 0 &&
           Symbol >= -1 && Symbol <= 999;
}

bool CDataSet::Repair() {
    CData::Repair();
    // With no NUL, the last byte is overwritten, cutting the name to 39 characters.
    if (!std::memchr(Name, 0, kNameSize)) Name[kNameSize - 1] = 0;
    if (Typ < 0) Typ = 0;
    if (Symbol < -1 || Symbol > 999) Symbol = -1;
    return true;
}

void CDataSet::Describe(std::vector<FieldInfo>& list) const {
    CData::Describe(list);
    list.push_back({"Name", false});
    list.push_back({"Typ", false});
    list.push_back({"Symbol", false});
}

void CDataSet::SetName(const std::string& text) {
    std::memset(Name, 0, sizeof Name);
    // The buffer is zeroed first, so a 45-character text keeps 39 characters with the NUL at index
    // 39.
    std::memcpy(Name, text.data(), std::min<std::size_t>(text.size(), kNameSize - 1));
}

std::string CDataSet::GetName() const {
    const void* end = std::memchr(Name, 0, kNameSize);
    // Without a NUL, all 40 bytes are returned.
    return std::string(Name, end ? static_cast<const char*>(end) - Name : kNameSize);
}
